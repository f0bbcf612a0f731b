#pragma once
// The runaway citizens and the gun locker. So far only where the gun key
// lies: the desk hands tell of each key they put down, so the locker finds
// the one on the desk. The escapes come with the locker's work.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class EscapeManager : public eng::Behaviour {
    ENG_COMPONENT(EscapeManager)
public:
    eng::Ref<eng::Transform> gunKeyTransform;

    void Start() override;

    static void Reflect(eng::ComponentBuilder<EscapeManager>& b) {
        b.Field("gunKeyTransform", &EscapeManager::gunKeyTransform);
    }
};
