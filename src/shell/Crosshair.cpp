#include "shell/Crosshair.h"

#include "engine/render/Outline.h"
#include "shell/LookedAt.h"

ENG_REGISTER(Crosshair)

void Crosshair::Reflect(eng::ComponentBuilder<Crosshair>& b) {
    b.Field("outline", &Crosshair::outline).Field("deskItem", &Crosshair::deskItem);
}

void Crosshair::Start() {
    if (!outline) outline = GetComponent<eng::Outline>();
    if (eng::Outline* o = outline.get()) o->SetEnabled(false);
    if (!deskItem) return;
    // The desk ray tells what it rests on; it looks at nothing while the
    // officer is away from the desk.
    shell::LookedAt::Desk().Subscribe(this, [this](const shell::LookedAtChanged& e) {
        eng::Outline* o = outline.get();
        if (!o || !isActiveAndEnabled()) return;
        o->SetEnabled(e.now && e.now->name == gameObject()->name);
    });
}
