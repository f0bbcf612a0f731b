#pragma once
// The work permit's field marker: its field buttons move the document's frame
// onto one field and take the kind and text of it for the comparison.
// Its kinds also list a passport number, which it has no field for.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "desk/FieldMarker.h"
#include "engine/core/Codec.h"

class SelectedWorkPermit : public FieldMarker {
    ENG_COMPONENT(SelectedWorkPermit)
public:
    enum class SelectedType : int32_t {
        empty = 0,
        name = 1,
        job = 2,
        validity = 3,
        passportNumber = 4
    };

    // comparasion, then the field labels, then selectedTransform (FieldMarker)
    eng::Ref<eng::RectTransform> nameText, jobText, validityText;
    SelectedType selectType = SelectedType::empty;
    // selectedString (FieldMarker)

    // The field buttons.
    void NAMEBTN();
    void JobBTN();
    void DateOfValidityBTN();

    [[nodiscard]] std::string_view kindName() const override;

    static void Reflect(eng::ComponentBuilder<SelectedWorkPermit>& b);

protected:
    void SetKind(int kind) override { selectType = static_cast<SelectedType>(kind); }
};

template <>
struct eng::EnumNames<SelectedWorkPermit::SelectedType> {
    static constexpr bool kHasNames = true;
    static constexpr std::array<const char*, 5> kNames = {"empty", "name", "job", "validity",
                                                          "passportNumber"};
};
