#pragma once
// Picks the graphics settings on a machine that can't draw the full picture
// in time: fed the drawn frames' times, it gives up the costliest thing left
// while the median of a batch of frames stays over the budget, and says when
// it has settled. The order keeps the picture as whole as it can: first the
// way edges are smoothed (multisampling, then the one-pass filter, then
// none: a full-size picture with stepped edges is sharper than a half-size
// smoothed one), then the shadows' filter (high to low), and only then the
// scale of the 3D scene, an eighth at a time, not below a half. Used on the
// first start of a software driver; settings that keep the budget are kept.

#include <vector>

#include "engine/render/GraphicsSettings.h"

namespace eng {

class GraphicsTuner {
public:
    static constexpr float kLowest = 0.5f;
    static constexpr float kStep = 0.125f;
    static constexpr int kBatch = 30;  // frames a median is taken over

    // `budgetMs`: the median drawing time to keep, with room under a 60th of
    // a second for the slower frames of a busy moment.
    explicit GraphicsTuner(const GraphicsSettings& start, float budgetMs = 14.0f)
        : settings_(start), budget_(budgetMs) {}

    // One drawn frame's time; true when the settings changed (the frames of
    // the batch before no longer count).
    bool AddFrame(float ms);
    [[nodiscard]] const GraphicsSettings& settings() const { return settings_; }
    [[nodiscard]] bool settled() const { return settled_; }

private:
    // Gives up the next thing in the order; false when nothing is left.
    bool StepDown();

    GraphicsSettings settings_;
    float budget_;
    bool settled_ = false;
    std::vector<float> batch_;
};

}  // namespace eng
