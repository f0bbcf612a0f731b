/*
 * Builds a ladder of ever cheaper settings, then walks down it one batch of frame times at a time.
 * medians_[i] belongs to tries_[i], which is what lets the index of the smallest median choose the
 * settings at the end.
 */
#include "engine/render/GraphicsTuner.h"

#include <algorithm>

namespace eng {

// Each step changes the same g, so savings add up. The default settings give eight tries: the
// start, two for edges, one for shadows and four scales (0.875 to 0.5).
GraphicsTuner::GraphicsTuner(const GraphicsSettings& start, float budgetMs) : budget_(budgetMs) {
    GraphicsSettings g = start;
    tries_.push_back(g);
    if (g.edges == EdgeSmoothing::Multisample) {
        g.edges = EdgeSmoothing::Filter;
        tries_.push_back(g);
    }
    if (g.edges == EdgeSmoothing::Filter) {
        g.edges = EdgeSmoothing::Off;
        tries_.push_back(g);
    }
    if (g.shadows == ShadowQuality::High) {
        g.shadows = ShadowQuality::Low;
        tries_.push_back(g);
    }
    // The small margin keeps rounding from adding a second try at the lowest scale.
    while (g.renderScale > kLowest + 1e-4f) {
        g.renderScale = std::max(kLowest, g.renderScale - kStep);
        tries_.push_back(g);
    }
}

bool GraphicsTuner::AddFrame(float ms) {
    if (settled_) return false;
    batch_.push_back(ms);
    if (static_cast<int>(batch_.size()) < kBatch) return false;
    std::nth_element(batch_.begin(), batch_.begin() + kBatch / 2, batch_.end());
    medians_.push_back(batch_[kBatch / 2]);
    batch_.clear();
    if (medians_.back() <= budget_) {
        settled_ = true;
        return false;
    }
    if (at_ + 1 < tries_.size()) {
        ++at_;
        return true;
    }
    // Nothing kept the budget: the quickest of them all.
    settled_ = true;
    const auto quickest =
        static_cast<size_t>(std::min_element(medians_.begin(), medians_.end()) - medians_.begin());
    if (quickest == at_) return false;
    at_ = quickest;
    return true;
}

}  // namespace eng
