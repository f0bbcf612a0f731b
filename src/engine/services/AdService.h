#pragma once
// The advertising service: a banner shown or hidden, and interstitial adverts.
// The game decides when an advert may be asked for (the no-adverts flag);
// the service only serves what it is asked.

namespace eng {

class AdService {
public:
    virtual ~AdService() = default;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    virtual void ShowInterstitial() = 0;
    [[nodiscard]] virtual bool bannerShown() const = 0;
    // Once a frame, from the world's clock (ServiceClock); real seconds.
    virtual void Tick(double /*unscaledNow*/) {}
};

}  // namespace eng
