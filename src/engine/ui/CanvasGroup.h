#pragma once
// A transparency group: the opacity, tap-taking and interactability of an
// element and everything under it. Nested groups multiply their alpha and AND
// their flags, up to a group that ignores the groups above it.
//
// A group with blocksRaycasts off lets taps through to whatever lies below.
// One that blocks but is not interactable swallows them: its elements are
// hit, but its buttons, toggles and sliders don't respond.

#include "engine/core/Component.h"

namespace eng {

class GameObject;

class CanvasGroup : public Behaviour {
    ENG_COMPONENT(CanvasGroup)
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    static void Reflect(ComponentBuilder<CanvasGroup>& b);

    // What an object gets from every enabled group on it and above it.
    [[nodiscard]] static float EffectiveAlpha(const GameObject* go);
    [[nodiscard]] static bool AllowsInteraction(const GameObject* go);
    [[nodiscard]] static bool BlocksRaycasts(const GameObject* go);
};

}  // namespace eng
