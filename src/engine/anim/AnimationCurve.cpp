/*
 * Keeps key times in one sorted list and the values packed in another, `width_` numbers per key,
 * and finds the keys around a time by binary search.
 */
#include "engine/anim/AnimationCurve.h"

#include <algorithm>

namespace eng {

void AnimationCurve::AddKey(float time, const float* values) {
    times_.push_back(time);
    // Grows in step with `times_`, so key k starts at k * width_.
    values_.insert(values_.end(), values, values + width_);
}

void AnimationCurve::Evaluate(float time, float* out) const {
    const size_t n = times_.size();
    if (n == 0) {
        std::fill(out, out + width_, 0.0f);
        return;
    }
    const auto w = static_cast<size_t>(width_);
    // First key strictly after `time`: the pair to read lies just before it.
    const size_t hi =
        static_cast<size_t>(std::upper_bound(times_.begin(), times_.end(), time) - times_.begin());
    if (hi == 0) {
        std::copy_n(values_.begin(), w, out);
        return;
    }
    if (hi == n || step_) {
        std::copy_n(values_.begin() + static_cast<std::ptrdiff_t>((hi - 1) * w), w, out);
        return;
    }
    const size_t lo = hi - 1;
    const float span = times_[hi] - times_[lo];
    // Keys at 1.0 and 3.0 read at 1.5 give t = 0.25.
    const float t = span > 0 ? (time - times_[lo]) / span : 1.0f;
    const float* a = values_.data() + lo * w;
    const float* b = values_.data() + hi * w;
    for (size_t i = 0; i < w; ++i) out[i] = a[i] + (b[i] - a[i]) * t;
}

}  // namespace eng
