/*
 * Judges whole batches by their median, so a few slow frames can't lower the scale.
 */
#include "engine/render/RenderScaleTuner.h"

#include <algorithm>

namespace eng {

bool RenderScaleTuner::AddFrame(float ms) {
    if (settled_) return false;
    batch_.push_back(ms);
    if (static_cast<int>(batch_.size()) < kBatch) return false;
    // Only the middle element is needed, so the batch is not fully sorted.
    std::nth_element(batch_.begin(), batch_.begin() + kBatch / 2, batch_.end());
    const float median = batch_[kBatch / 2];
    batch_.clear();
    if (median <= budget_ || scale_ <= kLowest + 1e-4f) {
        settled_ = true;
        return false;
    }
    scale_ = std::max(kLowest, scale_ - kStep);
    return true;
}

}  // namespace eng
