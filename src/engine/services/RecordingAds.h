#pragma once
// A test's advert service: records every request, in order, and shows nothing.

#include <vector>

#include "engine/services/AdService.h"
#include "engine/services/ServiceRequest.h"

namespace eng {

class RecordingAds : public AdService {
public:
    void ShowBanner() override;
    void HideBanner() override;
    void ShowInterstitial() override;
    [[nodiscard]] bool bannerShown() const override { return banner_; }

    [[nodiscard]] const std::vector<ServiceRequest>& requests() const { return requests_; }
    [[nodiscard]] size_t Count(const char* command) const;
    void Clear() { requests_.clear(); }

private:
    std::vector<ServiceRequest> requests_;
    bool banner_ = false;
};

}  // namespace eng
