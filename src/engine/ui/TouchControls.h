#pragma once
// Whether the on-screen touch controls (the walking stick, the virtual
// buttons) are shown. A phone shows them; the desktop window hides them until
// a finger touches the screen, since the keys and the mouse do their work
// there. Hidden, a control's graphics are off: not drawn, not hit.

#include <vector>

#include "engine/core/Ref.h"

namespace eng {

class GameObject;
class Graphic;

class TouchControls {
public:
    [[nodiscard]] static bool Shown();
    static void SetShown(bool on);

    // One control's graphics following the switch: hidden, those that were
    // on go off; shown again, those come back on. A graphic the content keeps
    // off stays off.
    class Follower {
    public:
        void Follow(GameObject& control);

    private:
        bool shown_ = true;  // as the content has it
        std::vector<Ref<Graphic>> hidden_;
    };
};

}  // namespace eng
