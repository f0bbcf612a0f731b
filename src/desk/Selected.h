#pragma once
// The passport's field marker: the frame the officer moves onto one field,
// the kind of that field and its text. So far what putting the passport down
// needs (the mark is cleared); the field buttons come with the comparison.

#include <array>
#include <cstdint>
#include <string>

#include "engine/core/Codec.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Comparison;

class Selected : public eng::Behaviour {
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

    eng::Ref<Comparison> comparasion;
    eng::Ref<eng::Transform> selectedTransform;
    SelectedType selectType = SelectedType::empty;
    std::string selectedString;

    // The document leaves the hand: no field stays marked.
    void DropObj();

    static void Reflect(eng::ComponentBuilder<Selected>& b);
};

template <>
struct eng::EnumNames<Selected::SelectedType> {
    static constexpr bool kHasNames = true;
    static constexpr std::array<const char*, 6> kNames = {"empty",   "name",    "gender",
                                                          "expDate", "country", "passportNumber"};
};
