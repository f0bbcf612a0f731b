/*
 * Lays a citizen's documents on the desk, lets him go once none are left to hand back, and shows
 * his label while he is being given one. Awake takes the count and starts listening to the desk
 * ray; Update then joins what the ray sees with the drag script's target.
 */
#include "desk/Papers.h"

#include "desk/DragDropScript.h"
#include "desk/Immigrant.h"
#include "desk/ItemInfo.h"
#include "desk/PlayerDeskController.h"
#include "engine/core/World.h"
#include "engine/render/Outline.h"
#include "shell/Language.h"
#include "shell/LookedAt.h"
#include "shell/Words.h"

ENG_REGISTER(Papers)

void Papers::Reflect(eng::ComponentBuilder<Papers>& b) {
    b.Field("spawnedPapers", &Papers::spawnedPapers)
        .Field("papersSpawnPoint", &Papers::papersSpawnPoint)
        .Field("papersCount", &Papers::papersCount)
        .Field("playerDeskController", &Papers::playerDeskController)
        .Field("dragDropScript", &Papers::dragDropScript)
        .Field("itemInfo", &Papers::itemInfo)
        .Field("outline", &Papers::outline)
        .Field("immigrant", &Papers::immigrant)
        .Method("PapersSpawn", &Papers::PapersSpawn);
}

void Papers::Awake() {
    // A citizen with an empty list starts at 0, so his first update already sets goTime.
    papersCount = static_cast<int>(spawnedPapers.size());
    if (!immigrant) immigrant = GetComponent<Immigrant>();
    // The citizen is looked at by the desk ray (matched by name, as the
    // highlights are).
    shell::LookedAt::Desk().Subscribe(this, [this](const shell::LookedAtChanged& e) {
        lookedAt_ = e.now && e.now->name == gameObject()->name;
    });
}

void Papers::PapersSpawn() {
    eng::Transform* at = papersSpawnPoint.get();
    for (const auto& p : spawnedPapers) {
        eng::GameObject* doc = p.get();
        if (!doc) continue;  // handed back already
        // Detached first, so that the document no longer moves with whatever held it before.
        doc->transform()->SetParent(nullptr);
        if (at) doc->transform()->SetPositionAndRotation(at->position(), at->rotation());
        doc->SetActive(true);
    }
}

void Papers::Update() {
    if (Immigrant* im = immigrant.get(); im && papersCount <= 0 && !im->goTime) im->goTime = true;
    DragDropScript* drag = dragDropScript.get();
    // Both are needed: the ray on this citizen and a target in the drag script. Looking at him
    // alone shows no label.
    const bool giving = lookedAt_ && drag && drag->targetObj;
    if (giving) {
        if (ItemInfo* info = itemInfo.get())
            shell::ApplyChosen(info->itemInfo, shell::WordTexts("desk.papers.give"));
        if (eng::Outline* o = outline.get()) o->SetEnabled(true);
    } else {
        if (ItemInfo* info = itemInfo.get()) info->itemInfo.clear();
        if (eng::Outline* o = outline.get()) o->SetEnabled(false);
    }
}
