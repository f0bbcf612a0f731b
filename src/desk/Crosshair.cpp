/*
 * Switches off a thing's outline when it should no longer be lit. Start fills in the references
 * left empty and begins with the outline off; Update then acts for desk things alone and never
 * turns an outline on, so lighting up is left to other code.
 */
#include "desk/Crosshair.h"

#include "desk/PlayerDeskController.h"
#include "desk/WorkDeskManager.h"
#include "engine/core/World.h"
#include "engine/render/Outline.h"
#include "world/PlayerRaycast.h"

ENG_REGISTER(Crosshair)

void Crosshair::Reflect(eng::ComponentBuilder<Crosshair>& b) {
    b.Field("outline", &Crosshair::outline)
        .Field("deskItem", &Crosshair::deskItem)
        .Field("playerDeskController", &Crosshair::playerDeskController)
        .Field("playerRay", &Crosshair::playerRay)
        .Field("workDeskManager", &Crosshair::workDeskManager);
}

void Crosshair::Start() {
    // References already set are kept. The desk controller is looked up just for desk things, the
    // walking ray just for the others.
    if (!outline) outline = GetComponent<eng::Outline>();
    if (deskItem) {
        if (!playerDeskController)
            playerDeskController = eng::FindObjectOfType<PlayerDeskController>(true);
    } else if (!playerRay) {
        playerRay = eng::FindObjectOfType<PlayerRaycast>(true);
    }
    if (eng::Outline* o = outline.get()) o->SetEnabled(false);
    if (!workDeskManager) workDeskManager = eng::FindObjectOfType<WorkDeskManager>(true);
}

void Crosshair::Update() {
    if (!deskItem) return;
    eng::Outline* o = outline.get();
    if (!o) return;
    WorkDeskManager* work = workDeskManager.get();
    if (work && work->isWork) {
        PlayerDeskController* desk = playerDeskController.get();
        eng::GameObject* looked = desk ? desk->hit.gameObject() : nullptr;
        // During work the outline goes off when the ray rests on nothing or on a differently named
        // object. Outside work it goes off whatever the ray hits.
        if (!looked || looked->name != gameObject()->name) o->SetEnabled(false);
    } else if (o->enabled()) {
        o->SetEnabled(false);
    }
}
