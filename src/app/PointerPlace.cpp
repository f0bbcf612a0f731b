#include "app/PointerPlace.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "desk/Computer.h"
#include "engine/core/World.h"
#include "shell/UIManager.h"
#include "shell/WorldOwned.h"
#include "world/WalkingMotor.h"

namespace app {

namespace {

// The panels that are a scene's own screen rather than something over the
// game: the start and menu screens, and the game's corner pause button.
constexpr std::array<std::string_view, 3> kScreens = {"StartPanel", "MainPanel", "GamePanel"};

bool PanelOverGame(const eng::World& world) {
    // A world that never showed a panel has no panel manager: none is made here.
    const auto* panels = world.FindSystem<shell::WorldOwned<UIManager>>();
    if (!panels) return false;
    for (const std::string& name : panels->value.ShownPanels())
        if (std::find(kScreens.begin(), kScreens.end(), name) == kScreens.end()) return true;
    return false;
}

bool InComputer(const eng::World& world) {
    for (const Computer* pc : world.FindObjectsOfType<Computer>())
        if (pc->InView()) return true;
    return false;
}

bool Walking(const eng::World& world) {
    for (const WalkingMotor* m : world.FindObjectsOfType<WalkingMotor>())
        if (m->isActiveAndEnabled() && !m->stuck) return true;
    return false;
}

}  // namespace

eng::PointerState PointerPlace(const eng::World& world, bool consoleOpen) {
    if (consoleOpen) return eng::PointerState::Console;
    if (PanelOverGame(world) || world.time().timeScale == 0) return eng::PointerState::Panel;
    if (InComputer(world)) return eng::PointerState::Computer;
    if (Walking(world)) return eng::PointerState::Walking;
    return eng::PointerState::Desk;
}

}  // namespace app
