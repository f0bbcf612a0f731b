/*
 * Holds one sickness counter per family member and hands out the counter itself by tag, so a
 * caller can read or change it in place.
 */
#include "day/SleepPanel.h"

ENG_REGISTER(SleepPanel)

void SleepPanel::Reflect(eng::ComponentBuilder<SleepPanel>& b) {
    b.Field("uncleSickPoint", &SleepPanel::uncleSickPoint)
        .Field("wifeSickPoint", &SleepPanel::wifeSickPoint)
        .Field("sonSickPoint", &SleepPanel::sonSickPoint)
        .Field("motherinLawSickPoint", &SleepPanel::motherinLawSickPoint);
}

// The tag must match exactly, capitals included. The pointer leads into this component, so it must
// not be kept longer than the component lives.
int* SleepPanel::SickPoint(std::string_view memberTag) {
    if (memberTag == "uncle") return &uncleSickPoint;
    if (memberTag == "wife") return &wifeSickPoint;
    if (memberTag == "son") return &sonSickPoint;
    if (memberTag == "mother") return &motherinLawSickPoint;
    return nullptr;
}
