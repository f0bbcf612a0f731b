#pragma once
// Dragging documents back to the citizen. So far: the object being dragged,
// which the citizen's papers read to show "Give"; the drag itself comes with
// the hand-over's work.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class DragDropScript : public eng::Behaviour {
    ENG_COMPONENT(DragDropScript)
public:
    std::string movingObjName;
    eng::Ref<eng::GameObject> targetObj;

    static void Reflect(eng::ComponentBuilder<DragDropScript>& b) {
        b.Field("movingObjName", &DragDropScript::movingObjName)
            .Field("targetObj", &DragDropScript::targetObj);
    }
};
