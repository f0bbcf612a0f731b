#pragma once
// The booth computer. So far what the queue and the desk hands reach: the
// announcements of the days, the new-announcement icon and the diplomat
// button, switched on as the days pass; the screen going from dark to lit
// when start-up completes, and its running hum. The screen's own buttons come
// with the computer's work.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class AudioSource;
class MeshRenderer;
struct Material;
}  // namespace eng

class Computer : public eng::Behaviour {
    ENG_COMPONENT(Computer)
public:
    std::shared_ptr<const eng::Material> blue, black;
    eng::Ref<eng::MeshRenderer> computerRenderer;
    eng::Ref<eng::AudioSource> _audio;
    bool isOpen = false;
    eng::Ref<eng::GameObject> notificationIcon;
    eng::Ref<eng::GameObject> diplomatButton;
    eng::Ref<eng::GameObject> announcement1, announcement2, announcement3, announcement4,
        announcement5, announcement6;

    void Start() override;
    // The screen's dark and lit faces.
    void ComputerBlackRenderer();
    void ComputerBlueRenderer();

    static void Reflect(eng::ComponentBuilder<Computer>& b);
};
