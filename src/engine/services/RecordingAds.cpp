/*
 * Keeps adverts as a plain list: a request appends one record, and the banner calls also flip a
 * flag, so Count tells how often and bannerShown how it stands now.
 */
#include "engine/services/RecordingAds.h"

#include <algorithm>

#include "engine/services/ServiceCommands.h"

namespace eng {

void RecordingAds::ShowBanner() {
    banner_ = true;
    requests_.push_back({AdCommand::kShowBanner, "", 0});
}

void RecordingAds::HideBanner() {
    banner_ = false;
    requests_.push_back({AdCommand::kHideBanner, "", 0});
}

void RecordingAds::ShowInterstitial() {
    requests_.push_back({AdCommand::kShowInterstitial, "", 0});
}

// Matches by text, not by pointer, because the recorded command is a std::string.
size_t RecordingAds::Count(const char* command) const {
    return static_cast<size_t>(std::count_if(requests_.begin(), requests_.end(),
                                             [&](const auto& r) { return r.command == command; }));
}

}  // namespace eng
