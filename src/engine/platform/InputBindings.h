#pragma once
// The desktop's key table: which keys and mouse buttons hold which named
// buttons, which push which axes, and how the mouse's movement feeds axes.
// It is content (content/input/desktop.json), read when the game starts:
//
//   {
//     "buttons": {"keye": ["e"], "hand": ["f", "e"]},
//     "axes": {"Vertical": {"negative": ["s"], "positive": ["w"],
//                           "value": 0.7, "boost": ["left shift"]}},
//     "mouse": {"MX": {"motion": "x", "scale": 0.1, "while": ["mouse 1"], "rate": true}}
//   }
//
// An axis key pushes its axis to `value` (1 if not given), or all the way
// while a `boost` key is held too. A mouse axis takes the movement along x
// (right), y (up) or the wheel times `scale`, only while one of its `while`
// keys is held if it has any; with `rate` the movement is divided by the
// frame time in sixtieths of a second, for code that multiplies the axis by
// the frame time (turning then feels the same at any frame rate). A table
// that can't be used is an error naming the entry.

#include <string>
#include <vector>

namespace eng {

class Value;

class InputBindings {
public:
    static constexpr const char* kContentPath = "input/desktop.json";

    struct Button {
        std::string name;
        std::vector<std::string> keys;
    };
    struct Axis {
        std::string name;
        std::vector<std::string> negative, positive, boost;
        float value = 1;
    };
    enum class Motion { X, Y, Wheel };
    struct MouseAxis {
        std::string name;
        Motion motion = Motion::X;
        float scale = 1;
        std::vector<std::string> whileHeld;
        bool rate = false;
    };

    std::vector<Button> buttons;
    std::vector<Axis> axes;
    std::vector<MouseAxis> mouse;

    // False with a message naming the entry (`buttons.hand[1]: ...`).
    static bool Parse(const Value& v, InputBindings& out, std::string& err);
    static bool ParseText(const std::string& json, InputBindings& out, std::string& err);
    // The table under the content folder; messages begin with its path.
    static bool Load(InputBindings& out, std::string& err,
                     const std::string& contentPath = kContentPath);
};

}  // namespace eng
