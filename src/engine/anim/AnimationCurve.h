#pragma once
// A keyframed curve of one to four numbers (a float, a position, a colour),
// read by linear interpolation between keys, or held at the last key passed
// when it steps (bools, "active"). Before the first key it reads the first,
// after the last key the last.

#include <cstddef>
#include <vector>

namespace eng {

class AnimationCurve {
public:
    AnimationCurve() = default;
    AnimationCurve(int width, bool step) : width_(width), step_(step) {}

    // Keys must come in time order; `values` holds `width` numbers.
    void AddKey(float time, const float* values);

    // Writes `width()` numbers to `out`.
    void Evaluate(float time, float* out) const;

    [[nodiscard]] int width() const { return width_; }
    [[nodiscard]] bool step() const { return step_; }
    [[nodiscard]] size_t keyCount() const { return times_.size(); }
    [[nodiscard]] float lastTime() const { return times_.empty() ? 0.0f : times_.back(); }

private:
    int width_ = 1;
    bool step_ = false;
    std::vector<float> times_;
    std::vector<float> values_;  // keyCount * width
};

}  // namespace eng
