#pragma once
// Runs the outside services' clocks with the world's frames: their overlays
// count down and their answers arrive at the start of a frame, before the
// game's updates, on real time (they go on while the game is paused).

#include "engine/core/System.h"

namespace eng {

class World;

class ServiceClock : public System {
public:
    explicit ServiceClock(World& world) : world_(world) {}
    void FrameBegin() override;

private:
    World& world_;
};

}  // namespace eng
