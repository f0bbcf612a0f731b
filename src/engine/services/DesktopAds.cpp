/*
 * Turns advert requests into log lines and, when simulated, into calls on the overlay runner and
 * its presenter. The banner is a flag kept here and passed on when it changes; an interstitial is
 * an id to ask the runner about, and Tick hands the runner the clock.
 */
#include "engine/services/DesktopAds.h"

#include "engine/core/Log.h"
#include "engine/services/OverlayRunner.h"

namespace eng {

DesktopAds::DesktopAds(std::shared_ptr<OverlayRunner> runner, bool simulated)
    : runner_(std::move(runner)), simulated_(simulated) {}

void DesktopAds::ShowBanner() {
    if (!simulated_) {
        Debug::Log("adverts: no banner available");
        return;
    }
    if (banner_) return;
    banner_ = true;
    Debug::Log("adverts: banner shown");
    runner_->presenter().SetBanner(true);
}

void DesktopAds::HideBanner() {
    // Needs no simulated_ check: banner_ turns true only past that check in ShowBanner.
    if (!banner_) return;
    banner_ = false;
    Debug::Log("adverts: banner hidden");
    runner_->presenter().SetBanner(false);
}

void DesktopAds::ShowInterstitial() {
    if (!simulated_) {
        Debug::Log("adverts: no interstitial available");
        return;
    }
    // Asked for again while one is still up (the end of a shift right after
    // its start): one advert is enough.
    if (interstitial_ && runner_->Pending(interstitial_)) {
        Debug::Log("adverts: interstitial already showing");
        return;
    }
    Debug::Log("adverts: interstitial");
    // The id stays set after the advert ends, so the check above must ask the runner too. The
    // callback captures nothing, so it can outlive this object.
    interstitial_ = runner_->Show(
        "Advertisement", "An advert would play here. It closes by itself, or click it.",
        interstitialSeconds, true, [](bool toTheEnd) {
            Debug::Log(toTheEnd ? "adverts: interstitial ended" : "adverts: interstitial closed");
        });
}

void DesktopAds::Tick(double unscaledNow) {
    runner_->Update(unscaledNow);
}

}  // namespace eng
