#pragma once
// The booth computer. So far what the queue and the desk hands reach: the
// announcements of the days, the new-announcement icon and the diplomat
// button, switched on as the days pass; the screen going from dark to lit
// when start-up completes, and its running hum. The screen's own buttons come
// with the computer's work.

#include <array>
#include <memory>
#include <string>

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
    // Day by day, in content "announcement1" to "announcement6".
    std::array<eng::Ref<eng::GameObject>, 6> announcements;

    void Start() override;
    // The screen's dark and lit faces.
    void ComputerBlackRenderer();
    void ComputerBlueRenderer();

    static void Reflect(eng::ComponentBuilder<Computer>& b);
};
