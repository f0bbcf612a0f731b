#pragma once
// The family at home. So far the four sickness counters: above 10 a member
// is ill and needs medicine, which the officer gives him in the house. The
// night's accounting comes with the day-end panel.

#include <string_view>

#include "engine/core/Component.h"

class SleepPanel : public eng::Behaviour {
    ENG_COMPONENT(SleepPanel)
public:
    static constexpr int kIll = 10;  // a counter above this needs medicine

    int uncleSickPoint = 0;
    int wifeSickPoint = 0;
    int sonSickPoint = 0;
    int motherinLawSickPoint = 0;

    // The sickness counter of the family member with this tag ("uncle",
    // "wife", "son", "mother"), or null for anyone else.
    [[nodiscard]] int* SickPoint(std::string_view memberTag);

    static void Reflect(eng::ComponentBuilder<SleepPanel>& b);
};
