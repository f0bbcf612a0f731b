/*
 * Keeps one advert service and one channel service in a function-local static and makes a headless
 * desktop fallback for either on first access. Each access, like UseDesktop, also asks the current
 * world for its ServiceClock, while SetAds and SetChannel leave that to the next access. Tick
 * passes the time on to whichever services exist and creates none.
 */
#include "engine/services/Services.h"

#include "engine/core/World.h"
#include "engine/services/DesktopAds.h"
#include "engine/services/DesktopChannel.h"
#include "engine/services/HeadlessOverlayPresenter.h"
#include "engine/services/OverlayRunner.h"
#include "engine/services/ServiceClock.h"

namespace eng {

namespace {
struct State {
    std::unique_ptr<AdService> ads;
    std::unique_ptr<ChannelService> channel;
};
State& S() {
    static State s;
    return s;
}

// Does nothing without a current world; as each access calls it again, a world made later still
// gets its clock.
void StartClock() {
    if (World* w = World::Current()) w->GetSystem<ServiceClock>();
}

std::shared_ptr<OverlayRunner> HeadlessRunner() {
    return std::make_shared<OverlayRunner>(std::make_unique<HeadlessOverlayPresenter>());
}
}  // namespace

// The reference holds only until SetAds, UseDesktop or Reset destroys the service, so fetch it
// anew rather than keep it.
AdService& Services::Ads() {
    StartClock();
    // A headless run meets the adverts as the desktop does: none come. (Its
    // stand-ins would run on real time, and a script's run must not.)
    if (!S().ads) S().ads = std::make_unique<DesktopAds>(HeadlessRunner(), false);
    return *S().ads;
}

ChannelService& Services::Channel() {
    StartClock();
    if (!S().channel) S().channel = std::make_unique<DesktopChannel>(HeadlessRunner());
    return *S().channel;
}

void Services::SetAds(std::unique_ptr<AdService> ads) {
    S().ads = std::move(ads);
}
void Services::SetChannel(std::unique_ptr<ChannelService> channel) {
    S().channel = std::move(channel);
}

void Services::UseDesktop(std::unique_ptr<OverlayPresenter> presenter, bool simulatedAdverts) {
    auto runner = std::make_shared<OverlayRunner>(std::move(presenter));
    S().ads = std::make_unique<DesktopAds>(runner, simulatedAdverts);
    S().channel = std::make_unique<DesktopChannel>(runner);
    StartClock();
}

void Services::Reset() {
    S().ads.reset();
    S().channel.reset();
}

void Services::Tick(double unscaledNow) {
    if (S().ads) S().ads->Tick(unscaledNow);
    if (S().channel) S().channel->Tick(unscaledNow);
}

}  // namespace eng
