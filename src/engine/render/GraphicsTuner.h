#pragma once
// Picks the graphics settings on a machine that can't draw the full picture
// in time. It tries settings in turn, each giving up one more thing, and
// times a batch of drawn frames with each: first the way edges are smoothed
// (multisampling, then the one-pass filter, then none: a full-size picture
// with stepped edges is sharper than a half-size smoothed one), then the
// shadows' filter (high to low), and only then the scale of the 3D scene, an
// eighth at a time, not below a half. It keeps the first that meets the
// budget; when none does, the quickest it timed (drawing at a lower scale
// adds a pass that scales the picture up, which on a software driver may
// cost more than the pixels it saves). Used on the first start of a
// software driver; settings that keep the budget are kept.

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
    explicit GraphicsTuner(const GraphicsSettings& start, float budgetMs = 14.0f);

    // One drawn frame's time; true when the settings changed (the frames of
    // the batch before no longer count).
    bool AddFrame(float ms);
    [[nodiscard]] const GraphicsSettings& settings() const { return tries_[at_]; }
    [[nodiscard]] bool settled() const { return settled_; }

private:
    std::vector<GraphicsSettings> tries_;  // in the order they are tried
    std::vector<float> medians_;           // of the tries timed so far
    size_t at_ = 0;
    float budget_;
    bool settled_ = false;
    std::vector<float> batch_;
};

}  // namespace eng
