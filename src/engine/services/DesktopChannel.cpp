/*
 * Logs each channel request, then finishes it locally. Reports and icon adverts stop at the log,
 * and quitting goes straight to Application. Videos, alerts and the two requests for data are
 * handed to the shared OverlayRunner, with the caller's answer moved into the closure it is given.
 * Tick passes the frame's clock on to that runner.
 */
#include "engine/services/DesktopChannel.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/services/OverlayRunner.h"
#include "engine/services/ServiceCommands.h"

namespace eng {

namespace {
void Say(const char* command, std::string_view text) {
    Debug::Log(std::string("channel: ") + command + " " + std::string(text));
}
}  // namespace

DesktopChannel::DesktopChannel(std::shared_ptr<OverlayRunner> runner)
    : runner_(std::move(runner)) {}

void DesktopChannel::ReportPlacement(std::string_view name) {
    Say(ChannelCommand::kPlacement, name);
}

void DesktopChannel::ReportOperation(int point) {
    Say(ChannelCommand::kOperationReport, std::to_string(point));
}

void DesktopChannel::RequestQuit() {
    Say(ChannelCommand::kQuit, "");
    Application::Quit();
}

void DesktopChannel::ShowRewardedVideo(std::string_view kind, int count, VideoAnswer answer) {
    Say(ChannelCommand::kRewardedVideo, std::string(kind) + " " + std::to_string(count));
    runner_->Show("Rewarded video",
                  "A video would play here. Wait for the countdown to get the reward; "
                  "closing it now gives nothing.",
                  rewardedSeconds, false, [answer = std::move(answer)](bool toTheEnd) {
                      Debug::Log(toTheEnd ? "channel: rewarded video watched to the end"
                                          : "channel: rewarded video closed early");
                      // The answer checks its owner when called, so if the panel that asked has
                      // gone by now, this does nothing.
                      answer(toTheEnd);
                  });
}

void DesktopChannel::ShowAlert(std::string_view text) {
    Say(ChannelCommand::kAlert, text);
    // The text is copied because the overlay can outlast the buffer behind the caller's view.
    runner_->Show("Message", std::string(text), alertSeconds, true, nullptr);
}

void DesktopChannel::RequestChannelInfo(InfoAnswer answer) {
    Say(ChannelCommand::kChannelInfo, "");
    // The closure holds its own copy of info, taken at the time of asking, so later edits to the
    // field don't change an answer already posted.
    runner_->Post([info = info, answer = std::move(answer)] { answer(info); });
}

void DesktopChannel::RequestCustomPicture(int kind, PictureAnswer answer) {
    Say(ChannelCommand::kCustomPicture, std::to_string(kind));
    runner_->Post([answer = std::move(answer)] { answer(nullptr); });
}

void DesktopChannel::ShowIconAdvert(std::string_view parameter) {
    Say(ChannelCommand::kIconAdvert, parameter);
}

void DesktopChannel::Tick(double unscaledNow) {
    runner_->Update(unscaledNow);
}

}  // namespace eng
