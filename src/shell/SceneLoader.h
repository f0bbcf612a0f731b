#pragma once
// The menu's way into the game scene: a loading overlay with a pulsing
// caption in the chosen language, three seconds, then the scene by its build
// index. It loads at most once; the scene change ends it.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class GameObject;
class Text;
}  // namespace eng

class SceneLoader : public eng::Behaviour {
    ENG_COMPONENT(SceneLoader)
public:
    bool loadScene = false;
    int scene = 0;
    eng::Ref<eng::Text> loadingText;
    eng::Ref<eng::GameObject> loadingGo;

    static constexpr float kWaitSeconds = 3.0f;

    void Start() override;
    void Update() override;
    void GoGame();
    eng::Routine LoadNewScene();

    static void Reflect(eng::ComponentBuilder<SceneLoader>& b);
};
