#pragma once
// The passport's field marker: its field buttons move the document's frame
// onto one field and take the kind and text of it for the comparison.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "desk/FieldMarker.h"
#include "engine/core/Codec.h"

class Selected : public FieldMarker {
    ENG_COMPONENT(Selected)
public:
    enum class SelectedType : int32_t {
        empty = 0,
        name = 1,
        gender = 2,
        expDate = 3,
        country = 4,
        passportNumber = 5
    };

    // comparasion, then the field labels, then selectedTransform (FieldMarker)
    eng::Ref<eng::RectTransform> nameText, genderText, expDateText, countryText, passportNumberText;
    SelectedType selectType = SelectedType::empty;
    // selectedString (FieldMarker)

    // The field buttons.
    void NAMEBTN();
    void GENDERBTN();
    void EXPDATEBTN();
    void COUNTRYBTN();
    void PASAPORTBTN();

    [[nodiscard]] std::string_view kindName() const override;

    static void Reflect(eng::ComponentBuilder<Selected>& b);

protected:
    void SetKind(int kind) override { selectType = static_cast<SelectedType>(kind); }
};

template <>
struct eng::EnumNames<Selected::SelectedType> {
    static constexpr bool kHasNames = true;
    static constexpr std::array<const char*, 6> kNames = {"empty",   "name",    "gender",
                                                          "expDate", "country", "passportNumber"};
};
