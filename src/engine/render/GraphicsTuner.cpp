#include "engine/render/GraphicsTuner.h"

#include <algorithm>

namespace eng {

bool GraphicsTuner::AddFrame(float ms) {
    if (settled_) return false;
    batch_.push_back(ms);
    if (static_cast<int>(batch_.size()) < kBatch) return false;
    std::nth_element(batch_.begin(), batch_.begin() + kBatch / 2, batch_.end());
    const float median = batch_[kBatch / 2];
    batch_.clear();
    if (median <= budget_ || !StepDown()) {
        settled_ = true;
        return false;
    }
    return true;
}

bool GraphicsTuner::StepDown() {
    GraphicsSettings& g = settings_;
    if (g.edges == EdgeSmoothing::Multisample) {
        g.edges = EdgeSmoothing::Filter;
    } else if (g.edges == EdgeSmoothing::Filter) {
        g.edges = EdgeSmoothing::Off;
    } else if (g.shadows == ShadowQuality::High) {
        g.shadows = ShadowQuality::Low;
    } else if (g.renderScale > kLowest + 1e-4f) {
        g.renderScale = std::max(kLowest, g.renderScale - kStep);
    } else {
        return false;
    }
    return true;
}

}  // namespace eng
