#pragma once
// Picks the render scale on a machine that can't draw the full picture in
// time: fed the drawn frames' times, it steps the scale of the 3D scene down
// (an eighth at a time, not below a half) while the median of a batch of
// frames stays over the budget, and says when it has settled. Used on the
// first start of a software driver, where shadows and smoothing already take
// their cheap forms; a scale that keeps the budget is never lowered.

#include <vector>

namespace eng {

class RenderScaleTuner {
public:
    static constexpr float kLowest = 0.5f;
    static constexpr float kStep = 0.125f;
    static constexpr int kBatch = 30;  // frames a median is taken over

    // `budgetMs`: the median drawing time to keep, with room under a 60th of
    // a second for the slower frames of a busy moment.
    explicit RenderScaleTuner(float startScale, float budgetMs = 14.0f)
        : scale_(startScale), budget_(budgetMs) {}

    // One drawn frame's time; true when the scale changed (the frames of the
    // batch before it no longer count).
    bool AddFrame(float ms);
    [[nodiscard]] float scale() const { return scale_; }
    [[nodiscard]] bool settled() const { return settled_; }

private:
    float scale_, budget_;
    bool settled_ = false;
    std::vector<float> batch_;
};

}  // namespace eng
