#pragma once
// Whether the on-screen touch controls (the walking stick, the virtual
// buttons) are shown. A phone shows them; the desktop window hides them until
// a finger touches the screen, since the keys and the mouse do their work
// there. Hidden, a control's graphics are off: not drawn, not hit.

namespace eng {

class GameObject;

struct TouchControls {
    [[nodiscard]] static bool Shown();
    static void SetShown(bool on);

    // Turns every graphic under `control` on or off to match; `applied`
    // keeps what was set last (-1: nothing yet), so a control that matches
    // is left alone.
    static void Follow(GameObject& control, int& applied);
};

}  // namespace eng
