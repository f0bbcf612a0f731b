#pragma once
// Named virtual buttons and axes, keyboard keys and the pointer. Backends
// (the desktop window, the on-screen touch buttons, the console in headless
// runs) report changes at any time; they take effect at the start of the next
// frame, so a button pressed between frames reads "down" for exactly one
// frame, "held" while it stays down, and "up" on the frame it is let go.

#include <array>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/System.h"

namespace eng {

class World;

class InputSystem : public System {
public:
    explicit InputSystem(World& w) : world_(w) {}
    [[nodiscard]] int Order() const override { return -1000; }
    void FrameBegin() override;

    // ---- what backends call -------------------------------------------------
    // Down in the next frame and up in the one after: a tap.
    void PressButton(const std::string& name);
    void HoldButton(const std::string& name);
    void ReleaseButton(const std::string& name);
    void SetAxis(const std::string& name, float value);  // clamped to [-1, 1]
    // Axes such as mouse look that only last for the frame they arrive in.
    void AddAxisDelta(const std::string& name, float delta);
    void PressKey(const std::string& key) { PressButton(KeyName(key)); }
    void HoldKey(const std::string& key) { HoldButton(KeyName(key)); }
    void ReleaseKey(const std::string& key) { ReleaseButton(KeyName(key)); }
    void SetPointer(Vec2 screenPos) { pendingPointer_ = screenPos; }

    // ---- what the game reads ------------------------------------------------
    [[nodiscard]] bool Held(std::string_view name) const;
    [[nodiscard]] bool Down(std::string_view name) const;
    [[nodiscard]] bool Up(std::string_view name) const;
    [[nodiscard]] float Axis(std::string_view name) const;
    [[nodiscard]] Vec2 pointer() const { return pointer_; }
    [[nodiscard]] bool AnyHeld() const;

    // Key names are lower case ("e", "tab", "f10", "left shift", "mouse 0");
    // they live beside the buttons under "key:" so a name can't clash.
    static std::string KeyName(std::string_view key);

private:
    struct Button {
        bool held = false;
        int64_t downFrame = -1;
        int64_t upFrame = -1;
    };
    enum class Op { Down, Up, Axis, AxisDelta };
    struct Event {
        Op op;
        std::string name;
        float value = 0;
        bool tap = false;  // a press: the Up follows a frame later
    };
    void Apply(const Event& e, int64_t frame, std::vector<Event>& next);

    World& world_;
    std::unordered_map<std::string, Button> buttons_;
    std::unordered_map<std::string, float> axes_;
    std::unordered_map<std::string, float> frameAxes_;
    std::vector<Event> pending_;
    Vec2 pointer_{};
    Vec2 pendingPointer_{};
};

// Static reads of the current world's input, as game code does them.
struct Input {
    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);
    static float GetAxis(std::string_view name);
    static bool GetKey(std::string_view key);
    static bool GetKeyDown(std::string_view key);
    static bool GetKeyUp(std::string_view key);
    static bool GetMouseButton(int b);
    static bool GetMouseButtonDown(int b);
    static bool GetMouseButtonUp(int b);
    static Vec2 mousePosition();
    static bool anyKey();
};

// The on-screen buttons and axes the game reads, for backends and the console.
inline constexpr std::array<const char*, 14> kGameButtons = {
    "keye", "hand", "quit",    "stamp",     "drop3", "supervision", "drag",
    "home", "shot", "exitcar", "handbrake", "brake", "esc",         "Jump"};
inline constexpr std::array<const char*, 6> kGameAxes = {"Horizontal", "Vertical", "MX",
                                                         "MY",         "gas",      "carHorizontal"};

}  // namespace eng
