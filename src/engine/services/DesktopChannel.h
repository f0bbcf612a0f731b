#pragma once
// The distribution channel on the desktop, where there is none: placements,
// operation reports and icon adverts are only logged; alerts are logged and
// shown as an overlay that goes after a moment; a rewarded video is a
// countdown overlay that succeeds when watched to the end and fails when
// closed early; the channel's information is `info` (nothing offered, by
// default) and there are no custom pictures. The quit request ends the
// program. No network, ever.

#include <memory>

#include "engine/services/ChannelService.h"

namespace eng {

class OverlayRunner;

class DesktopChannel : public ChannelService {
public:
    static constexpr float kRewardedSeconds = 6.0f;
    static constexpr float kAlertSeconds = 2.5f;

    explicit DesktopChannel(std::shared_ptr<OverlayRunner> runner);
    void ReportPlacement(std::string_view name) override;
    void ReportOperation(int point) override;
    void RequestQuit() override;
    void ShowRewardedVideo(std::string_view kind, int count, VideoAnswer answer) override;
    void ShowAlert(std::string_view text) override;
    void RequestChannelInfo(InfoAnswer answer) override;
    void RequestCustomPicture(int kind, PictureAnswer answer) override;
    void ShowIconAdvert(std::string_view parameter) override;
    void Tick(double unscaledNow) override;

    float rewardedSeconds = kRewardedSeconds;
    float alertSeconds = kAlertSeconds;
    ChannelInfo info;

private:
    std::shared_ptr<OverlayRunner> runner_;
};

}  // namespace eng
