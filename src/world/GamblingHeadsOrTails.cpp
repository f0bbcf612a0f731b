/*
 * Switches the scene from walking to the coin-toss table by turning objects and components on and
 * off. The use row "heads" gives the prompt and label, and its use reaches PlayHeadsOrTails
 * through the reference held by the ray. Each reference is tested on its own, so one left unset
 * skips only its own step.
 */
#include "world/GamblingHeadsOrTails.h"

#include "engine/render/Outline.h"
#include "shell/Crosshair.h"
#include "shell/UseRows.h"
#include "shell/Words.h"
#include "world/PlayerRaycast.h"

ENG_REGISTER(GamblingHeadsOrTails)

void GamblingHeadsOrTails::Reflect(eng::ComponentBuilder<GamblingHeadsOrTails>& b) {
    b.Field("playerMotor", &GamblingHeadsOrTails::playerMotor)
        .Field("gamblingPanel", &GamblingHeadsOrTails::gamblingPanel)
        .Field("gamblingDeskCrosshair", &GamblingHeadsOrTails::gamblingDeskCrosshair)
        .Field("gamblingDeskOutline", &GamblingHeadsOrTails::gamblingDeskOutline)
        .Field("crosshair", &GamblingHeadsOrTails::crosshair)
        .Field("tableCamera", &GamblingHeadsOrTails::tableCamera)
        .Method("PlayHeadsOrTails", &GamblingHeadsOrTails::PlayHeadsOrTails);
}

void GamblingHeadsOrTails::PlayHeadsOrTails() {
    if (eng::GameObject* g = playerMotor.get()) g->SetActive(false);
    if (eng::GameObject* g = tableCamera.get()) g->SetActive(true);
    if (eng::GameObject* g = gamblingPanel.get()) g->SetActive(true);
    // The desk's mark and outline are disabled as components, so the desk itself stays active.
    if (Crosshair* c = gamblingDeskCrosshair.get()) c->SetEnabled(false);
    if (eng::Outline* o = gamblingDeskOutline.get()) o->SetEnabled(false);
    if (eng::GameObject* g = crosshair.get()) g->SetActive(false);
}

namespace {
// The coin-toss table: "keye" sits the officer down to play.
const shell::UseRow<PlayerRaycast> kHeadsRow{
    "heads",

    [](PlayerRaycast&, eng::GameObject&) {
        return shell::Offer(shell::Word("walk.heads.prompt"), true, shell::Word("walk.heads"));
    },

    [](PlayerRaycast& ray, eng::GameObject&) {
        // Cleared while the ray still runs; once the officer is put away its Update may not come
        // round to do it.
        ray.SetGeneralInfo({});
        if (GamblingHeadsOrTails* g = ray.gamblingHeadsOrTails.get()) g->PlayHeadsOrTails();
    }};
}  // namespace
