#pragma once
// The additional entry permit's field marker: its field buttons move the document's frame
// onto one field and take the kind and text of it for the comparison.
// It has no expiry field, but its kinds list one.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "desk/FieldMarker.h"
#include "engine/core/Codec.h"

class SelectedAdditionalEntryPermit : public FieldMarker {
    ENG_COMPONENT(SelectedAdditionalEntryPermit)
public:
    enum class SelectedType : int32_t {
        empty = 0,
        name = 1,
        expDate = 2,
        country = 3,
        passportNumber = 4
    };

    // comparasion, then the field labels, then selectedTransform (FieldMarker)
    eng::Ref<eng::RectTransform> nameText, passportNumberText, countryText;
    SelectedType selectType = SelectedType::empty;
    // selectedString (FieldMarker)

    // The field buttons.
    void NAMEBTN();
    void CountryBTN();
    void PASAPORTBTN();

    [[nodiscard]] std::string_view kindName() const override;

    static void Reflect(eng::ComponentBuilder<SelectedAdditionalEntryPermit>& b);

protected:
    void SetKind(int kind) override { selectType = static_cast<SelectedType>(kind); }
};

template <>
struct eng::EnumNames<SelectedAdditionalEntryPermit::SelectedType> {
    static constexpr bool kHasNames = true;
    static constexpr std::array<const char*, 5> kNames = {"empty", "name", "expDate", "country",
                                                          "passportNumber"};
};
