#pragma once
// Saves the current store every few seconds of real time while the world
// runs, and once more when the world ends, so progress the game does not
// save itself (the day, the money after a shift) survives a crash with at
// most a few seconds lost. Real time, so a paused game still saves.

#include "engine/core/System.h"

namespace eng {

class World;

class StoreFlusher : public System {
public:
    static constexpr double kInterval = 3.0;  // seconds of unscaled time

    explicit StoreFlusher(World& world);
    ~StoreFlusher() override;
    StoreFlusher(const StoreFlusher&) = delete;
    StoreFlusher& operator=(const StoreFlusher&) = delete;

    void FrameEnd() override;
    // Unscaled time of the last periodic save (or of the flusher's start).
    [[nodiscard]] double lastFlush() const { return last_; }

private:
    World& world_;
    double last_;
};

}  // namespace eng
