/*
 * Takes the officer from walking to the betting counter in one call, with no state of its own to
 * remember that he is there. The use row "horseracing" offers the words, then clears the ray's
 * label and calls OpenHorseRacingPanel through the ray's reference. Unset references are passed
 * over one by one.
 */
#include "world/HorseRacing.h"

#include "engine/render/Outline.h"
#include "shell/Crosshair.h"
#include "shell/UseRows.h"
#include "shell/Words.h"
#include "world/PlayerRaycast.h"

ENG_REGISTER(HorseRacing)

void HorseRacing::Reflect(eng::ComponentBuilder<HorseRacing>& b) {
    b.Field("gamblingCamera", &HorseRacing::gamblingCamera)
        .Field("horseDeskCrosshair", &HorseRacing::horseDeskCrosshair)
        .Field("horseDeskOutline", &HorseRacing::horseDeskOutline)
        .Field("crosshair", &HorseRacing::crosshair)
        .Field("gamlingPanel", &HorseRacing::gamlingPanel)
        .Field("playerMotor", &HorseRacing::playerMotor)
        .Method("OpenHorseRacingPanel", &HorseRacing::OpenHorseRacingPanel);
}

void HorseRacing::OpenHorseRacingPanel() {
    if (eng::GameObject* g = gamblingCamera.get()) g->SetActive(true);
    if (eng::GameObject* g = playerMotor.get()) g->SetActive(false);
    // Only these two components go off, not the desk they mark; the crosshair below is a whole
    // object and is deactivated.
    if (Crosshair* c = horseDeskCrosshair.get()) c->SetEnabled(false);
    if (eng::Outline* o = horseDeskOutline.get()) o->SetEnabled(false);
    if (eng::GameObject* g = crosshair.get()) g->SetActive(false);
    if (eng::GameObject* g = gamlingPanel.get()) g->SetActive(true);
}

namespace {
// The betting office's counter: "keye" opens the races.
const shell::UseRow<PlayerRaycast> kHorseRow{
    "horseracing",

    [](PlayerRaycast&, eng::GameObject&) {
        return shell::Offer(shell::Word("walk.horses.prompt"), true, shell::Word("walk.horses"));
    },

    [](PlayerRaycast& ray, eng::GameObject&) {
        ray.SetGeneralInfo({});
        // With no HorseRacing set on the ray, the press only clears the label.
        if (HorseRacing* h = ray.horseRacing.get()) h->OpenHorseRacingPanel();
    }};
}  // namespace
