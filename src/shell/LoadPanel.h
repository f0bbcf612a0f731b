#pragma once
// The loading panel: a bar that fills on real time, then calls the one who
// ran it (who usually loads a scene) and goes away.

#include <functional>

#include "engine/core/Ref.h"
#include "shell/BasePanel.h"

namespace eng {
class Image;
}

class LoadPanel : public BasePanel {
    ENG_COMPONENT(LoadPanel)
public:
    eng::Ref<eng::Image> bar;
    float seconds = 1.2f;

    // Fills the bar, then calls `done` once; a second run while one is under
    // way is ignored (two taps don't load twice).
    void Run(std::function<void()> done);
    [[nodiscard]] bool running() const { return running_; }

    static void Reflect(eng::ComponentBuilder<LoadPanel>& b);

private:
    bool running_ = false;
    eng::Tween fill_;
};
