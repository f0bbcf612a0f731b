/*
 * Lets the officer go to bed once the day's queue is done. The bed's row asks DayEnd and words its
 * offer to match; using the bed calls Sleep through the ray's sleepManager reference, which swaps
 * the walking officer for the sleeping figure.
 */
#include "day/SleepManager.h"

#include "desk/ImmigrantManager.h"
#include "engine/core/World.h"
#include "shell/AudioManager.h"
#include "shell/UseRows.h"
#include "shell/Words.h"
#include "world/PlayerRaycast.h"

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
    sleep = true;
}

namespace {
// The bed: the officer may sleep once the day's queue is done, not before.
bool DayEnd() {
    // With no ImmigrantManager found this gives false, so the bed then shows the "nosleep" label.
    const ImmigrantManager* m = eng::FindObjectOfType<ImmigrantManager>();
    return m && m->dayEnd;
}

const shell::UseRow<PlayerRaycast> kBedRow{
    "bed",

    [](PlayerRaycast&, eng::GameObject&) {
        shell::UseOffer o;
        o.usable = DayEnd();
        o.label = shell::Word(o.usable ? "walk.bed.sleep" : "walk.bed.nosleep");
        // While the day is still running only the label is set, and the prompt keeps its default.
        if (o.usable) o.prompt = shell::Word("walk.bed.prompt");
        return o;
    },

    [](PlayerRaycast& ray, eng::GameObject&) {
        if (SleepManager* s = ray.sleepManager.get()) s->Sleep();
        ray.SetGeneralInfo({});
        AudioManager::Play(&AudioManager::enterbed, 1.0f, 0.0f);
        ray.SetCrosshairNormal();
    }};
}  // namespace
