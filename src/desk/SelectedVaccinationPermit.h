#pragma once
// The vaccination certificate's field marker: its field buttons move the document's frame
// onto one field and take the kind and text of it for the comparison.
// Only the name and the expiry date have buttons; the other kinds are
// listed so the names line up with the entry permit's.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "desk/FieldMarker.h"
#include "engine/core/Codec.h"

class SelectedVaccinationPermit : public FieldMarker {
    ENG_COMPONENT(SelectedVaccinationPermit)
public:
    enum class SelectedType : int32_t {
        empty = 0,
        name = 1,
        expDate = 2,
        purpose = 3,
        passportNumber = 4
    };

    // comparasion, then the field labels, then selectedTransform (FieldMarker)
    eng::Ref<eng::RectTransform> nameText, expDateText;
    SelectedType selectType = SelectedType::empty;
    // selectedString (FieldMarker)

    // The field buttons.
    void NAMEBTN();
    void EXPDATEBTN();

    [[nodiscard]] std::string_view kindName() const override;

    static void Reflect(eng::ComponentBuilder<SelectedVaccinationPermit>& b);

protected:
    void SetKind(int kind) override { selectType = static_cast<SelectedType>(kind); }
};

template <>
struct eng::EnumNames<SelectedVaccinationPermit::SelectedType> {
    static constexpr bool kHasNames = true;
    static constexpr std::array<const char*, 5> kNames = {"empty", "name", "expDate", "purpose",
                                                          "passportNumber"};
};
