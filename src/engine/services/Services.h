#pragma once
// Where game code finds the outside services: Services::Ads() and
// Services::Channel(). The program sets them at start (UseDesktop with the
// interface layer's presenter, or the platform's own); tests set the
// recording fakes. Asked for before anything was set, each falls back to its
// desktop form with a headless presenter, so nothing is ever null and
// nothing reaches a network.
//
// Asking for a service also brings a ServiceClock into the current world, so
// the services' timers and answers run with its frames.

#include <memory>

#include "engine/services/AdService.h"
#include "engine/services/ChannelService.h"

namespace eng {

class OverlayPresenter;

class Services {
public:
    [[nodiscard]] static AdService& Ads();
    [[nodiscard]] static ChannelService& Channel();
    static void SetAds(std::unique_ptr<AdService> ads);
    static void SetChannel(std::unique_ptr<ChannelService> channel);
    // The desktop adverts and channel sharing one overlay queue on `presenter`.
    // Adverts are stand-ins drawn by the presenter only with simulatedAdverts;
    // else none is available.
    static void UseDesktop(std::unique_ptr<OverlayPresenter> presenter,
                           bool simulatedAdverts = false);
    // Drops both (the next use falls back again); tests call it between cases.
    static void Reset();
    // Once a frame (ServiceClock), with the world's unscaled time.
    static void Tick(double unscaledNow);
};

}  // namespace eng
