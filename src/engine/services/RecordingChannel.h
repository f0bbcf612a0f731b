#pragma once
// A test's channel service: records every request, in order, and answers as
// the test chooses. Rewarded videos succeed, fail, or are never answered
// until the test says (AnswerVideos); the channel information and custom
// pictures are answered at once with what the test set, or held the same way.
// Answers given at once arrive inside the call that asked.

#include <deque>
#include <memory>
#include <vector>

#include "engine/services/ChannelService.h"
#include "engine/services/ServiceRequest.h"

namespace eng {

class RecordingChannel : public ChannelService {
public:
    enum class Answer { Succeed, Fail, Never };

    void ReportPlacement(std::string_view name) override;
    void ReportOperation(int point) override;
    void RequestQuit() override;
    void ShowRewardedVideo(std::string_view kind, int count, VideoAnswer answer) override;
    void ShowAlert(std::string_view text) override;
    void RequestChannelInfo(InfoAnswer answer) override;
    void RequestCustomPicture(int kind, PictureAnswer answer) override;
    void ShowIconAdvert(std::string_view parameter) override;

    // How videos are answered from now on.
    Answer videoAnswer = Answer::Succeed;
    // Never: information and picture requests wait for AnswerHeld.
    bool holdInfoAndPictures = false;
    ChannelInfo info;
    std::shared_ptr<const ChannelPicture> picture;

    // Answers the videos still waiting, oldest first; returns how many were
    // delivered to someone still there.
    size_t AnswerVideos(bool watchedToTheEnd);
    [[nodiscard]] size_t videosWaiting() const { return videos_.size(); }
    size_t AnswerHeld();

    [[nodiscard]] const std::vector<ServiceRequest>& requests() const { return requests_; }
    // The requests with this command, in order.
    [[nodiscard]] std::vector<ServiceRequest> Of(const char* command) const;
    [[nodiscard]] int quitRequests() const { return quits_; }
    void Clear() { requests_.clear(); }

private:
    std::vector<ServiceRequest> requests_;
    std::deque<VideoAnswer> videos_;
    std::vector<InfoAnswer> heldInfo_;
    std::vector<PictureAnswer> heldPictures_;
    int quits_ = 0;
};

}  // namespace eng
