/*
 * Swaps the walking figure for the sleeping one when Sleep is called and records it in a flag,
 * which nothing here sets back.
 */
#include "day/SleepManager.h"

ENG_REGISTER(SleepManager)

void SleepManager::Reflect(eng::ComponentBuilder<SleepManager>& b) {
    b.Field("sleepCivil", &SleepManager::sleepCivil)
        .Field("PlayerMotor", &SleepManager::PlayerMotor)
        .Field("sleep", &SleepManager::sleep)
        .Method("Sleep", &SleepManager::Sleep);
}

void SleepManager::Sleep() {
    if (eng::GameObject* g = sleepCivil.get()) g->SetActive(true);
    if (eng::GameObject* g = PlayerMotor.get()) g->SetActive(false);
    // Set even when one or both of the objects are missing.
    sleep = true;
}
