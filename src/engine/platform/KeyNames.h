#pragma once
// The names keys go by in the game and in the key table: SDL's names in
// lower case ("e", "tab", "f10", "left shift", "return", "space", "escape",
// "up"), and "mouse 0" (left), "mouse 1" (right), "mouse 2" (middle),
// "mouse 3" and "mouse 4" for the mouse's buttons. The names don't depend on
// the video system being up, so the table can be checked anywhere.

#include <cstdint>
#include <string>
#include <string_view>

namespace eng {

class KeyNames {
public:
    // The name of an SDL key code; empty for a key with none.
    [[nodiscard]] static std::string OfKey(int32_t sdlKeycode);
    // The name of an SDL mouse button (1 left, 2 middle, 3 right...); empty past the fifth.
    [[nodiscard]] static std::string OfMouseButton(uint8_t sdlButton);
    // Whether some key or button has this name.
    [[nodiscard]] static bool IsKnown(std::string_view name);
};

}  // namespace eng
