#pragma once
// A citizen's documents: laid on the desk under the window, counted back as
// they are handed back, and the citizen's "Give" label while a document is
// dragged over him.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Outline;
}
class PlayerDeskController;
class DragDropScript;
class ItemInfo;
class Immigrant;

class Papers : public eng::Behaviour {
    ENG_COMPONENT(Papers)
public:
    std::vector<eng::Ref<eng::GameObject>> spawnedPapers;
    eng::Ref<eng::Transform> papersSpawnPoint;
    int papersCount = 0;
    eng::Ref<PlayerDeskController> playerDeskController;
    eng::Ref<DragDropScript> dragDropScript;
    eng::Ref<ItemInfo> itemInfo;
    eng::Ref<eng::Outline> outline;
    eng::Ref<Immigrant> immigrant;

    void Awake() override;
    void Update() override;
    void PapersSpawn();

    static void Reflect(eng::ComponentBuilder<Papers>& b);

private:
    bool lookedAt_ = false;
};
