#pragma once
// Adverts on the desktop, honestly: there is no advertising network, so no
// advert is available and nothing is drawn. Asked to (`simulated`), it draws
// stand-ins instead: an interstitial is an overlay labelled as an
// advertisement that closes by itself after a few seconds or on a click, and
// the banner is a labelled strip. Every request is logged.

#include <cstdint>
#include <memory>

#include "engine/services/AdService.h"

namespace eng {

class OverlayRunner;

class DesktopAds : public AdService {
public:
    static constexpr float kInterstitialSeconds = 4.0f;

    DesktopAds(std::shared_ptr<OverlayRunner> runner, bool simulated);
    void ShowBanner() override;
    void HideBanner() override;
    void ShowInterstitial() override;
    [[nodiscard]] bool bannerShown() const override { return banner_; }
    void Tick(double unscaledNow) override;

    // How long an interstitial stays up.
    float interstitialSeconds = kInterstitialSeconds;

private:
    std::shared_ptr<OverlayRunner> runner_;
    bool simulated_;
    bool banner_ = false;
    uint64_t interstitial_ = 0;  // the one up or waiting, 0 for none
};

}  // namespace eng
