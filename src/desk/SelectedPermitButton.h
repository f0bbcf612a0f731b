#pragma once
// The entry permit's field marker: its field buttons move the document's frame
// onto one field and take the kind and text of it for the comparison.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "desk/FieldMarker.h"
#include "engine/core/Codec.h"

class SelectedPermitButton : public FieldMarker {
    ENG_COMPONENT(SelectedPermitButton)
public:
    enum class SelectedType : int32_t {
        empty = 0,
        name = 1,
        expDate = 2,
        purpose = 3,
        passportNumber = 4
    };

    // comparasion, then the field labels, then selectedTransform (FieldMarker)
    eng::Ref<eng::RectTransform> nameText, expDateText, purposeText, passportNumberText;
    SelectedType selectType = SelectedType::empty;
    // selectedString (FieldMarker)

    // The field buttons.
    void NAMEBTN();
    void EXPDATEBTN();
    void PURPOSEBTN();
    void PASAPORTBTN();

    [[nodiscard]] std::string_view kindName() const override;

    static void Reflect(eng::ComponentBuilder<SelectedPermitButton>& b);

protected:
    void SetKind(int kind) override { selectType = static_cast<SelectedType>(kind); }
};

template <>
struct eng::EnumNames<SelectedPermitButton::SelectedType> {
    static constexpr bool kHasNames = true;
    static constexpr std::array<const char*, 5> kNames = {"empty", "name", "expDate", "purpose",
                                                          "passportNumber"};
};
