/*
 * Switches the scene from walking to the betting counter in one call and publishes the references
 * it needs by name. Each reference is tested before use, so an unassigned one skips just its own
 * step.
 */
#include "world/HorseRacing.h"

#include "desk/Crosshair.h"
#include "engine/render/Outline.h"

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
    // The desk's crosshair and outline are disabled as components, while the other steps switch
    // whole objects.
    if (Crosshair* c = horseDeskCrosshair.get()) c->SetEnabled(false);
    if (eng::Outline* o = horseDeskOutline.get()) o->SetEnabled(false);
    if (eng::GameObject* g = crosshair.get()) g->SetActive(false);
    if (eng::GameObject* g = gamlingPanel.get()) g->SetActive(true);
}
