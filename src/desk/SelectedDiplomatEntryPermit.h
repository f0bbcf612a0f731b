#pragma once
// The diplomat permit's field marker: its field buttons move the document's frame
// onto one field and take the kind and text of it for the comparison.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "desk/FieldMarker.h"
#include "engine/core/Codec.h"

class SelectedDiplomatEntryPermit : public FieldMarker {
    ENG_COMPONENT(SelectedDiplomatEntryPermit)
public:
    enum class SelectedType : int32_t {
        empty = 0,
        name = 1,
        expDate = 2,
        country = 3,
        passportNumber = 4
    };

    // comparasion, then the field labels, then selectedTransform (FieldMarker)
    eng::Ref<eng::RectTransform> nameText, passportNumberText, countryText, expdateText;
    SelectedType selectType = SelectedType::empty;
    // selectedString (FieldMarker)
    bool photoIsYours = false;  // authored with the permit; the desk never reads it

    // The field buttons.
    void NAMEBTN();
    void ExpDateBTN();
    void CountryBTN();
    void PASAPORTBTN();

    [[nodiscard]] std::string_view kindName() const override;

    static void Reflect(eng::ComponentBuilder<SelectedDiplomatEntryPermit>& b);

protected:
    void SetKind(int kind) override { selectType = static_cast<SelectedType>(kind); }
};

template <>
struct eng::EnumNames<SelectedDiplomatEntryPermit::SelectedType> {
    static constexpr bool kHasNames = true;
    static constexpr std::array<const char*, 5> kNames = {"empty", "name", "expDate", "country",
                                                          "passportNumber"};
};
