/*
 * Switches the view from the walking player to the gambling table in a single call. It only sets
 * up the view: no bet or toss is decided here, and nothing here switches back.
 */
#include "world/GamblingHeadsOrTails.h"

#include "desk/Crosshair.h"
#include "engine/render/Outline.h"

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
    // Every reference is tested on its own, so an unset one skips its own step and the rest still
    // happen.
    if (eng::GameObject* g = playerMotor.get()) g->SetActive(false);
    if (eng::GameObject* g = tableCamera.get()) g->SetActive(true);
    if (eng::GameObject* g = gamblingPanel.get()) g->SetActive(true);
    // Only the component is disabled and the desk object stays active, whereas the `crosshair`
    // object below is switched off whole.
    if (Crosshair* c = gamblingDeskCrosshair.get()) c->SetEnabled(false);
    if (eng::Outline* o = gamblingDeskOutline.get()) o->SetEnabled(false);
    if (eng::GameObject* g = crosshair.get()) g->SetActive(false);
}
