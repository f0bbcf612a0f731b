#pragma once
// The distribution channel's service: placements reported as panels open and
// close, operation reports, the quit request (the channel owns leaving the
// program), rewarded videos answered with success or failure, alert boxes,
// its own information and custom pictures. Answers come later, on the main
// thread, during a frame; the command strings are in ServiceCommands.h.

#include <memory>
#include <string_view>

#include "engine/services/Callback.h"
#include "engine/services/ChannelInfo.h"
#include "engine/services/ChannelPicture.h"

namespace eng {

class ChannelService {
public:
    using VideoAnswer = Callback<bool>;  // true: watched to the end
    using InfoAnswer = Callback<const ChannelInfo&>;
    using PictureAnswer = Callback<std::shared_ptr<const ChannelPicture>>;  // null: none

    virtual ~ChannelService() = default;
    virtual void ReportPlacement(std::string_view name) = 0;
    virtual void ReportOperation(int point) = 0;
    virtual void RequestQuit() = 0;
    virtual void ShowRewardedVideo(std::string_view kind, int count, VideoAnswer answer) = 0;
    virtual void ShowAlert(std::string_view text) = 0;
    virtual void RequestChannelInfo(InfoAnswer answer) = 0;
    virtual void RequestCustomPicture(int kind, PictureAnswer answer) = 0;
    virtual void ShowIconAdvert(std::string_view parameter) = 0;
    // Once a frame, from the world's clock (ServiceClock); real seconds.
    virtual void Tick(double /*unscaledNow*/) {}
};

}  // namespace eng
