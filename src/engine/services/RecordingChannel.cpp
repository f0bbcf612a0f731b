/*
 * Plays the channel for a test by writing down each call before doing anything else with it.
 * Requests that carry an answer either get it inside the call or have it parked in a list, as the
 * public settings stand at that moment; AnswerVideos and AnswerHeld empty those lists later. Clear
 * wipes only the record, so parked answers and the quit count outlive it.
 */
#include "engine/services/RecordingChannel.h"

#include <string>

#include "engine/services/ServiceCommands.h"

namespace eng {

void RecordingChannel::ReportPlacement(std::string_view name) {
    requests_.push_back({ChannelCommand::kPlacement, std::string(name), 0});
}

void RecordingChannel::ReportOperation(int point) {
    requests_.push_back({ChannelCommand::kOperationReport, "", point});
}

void RecordingChannel::RequestQuit() {
    requests_.push_back({ChannelCommand::kQuit, "", 0});
    ++quits_;
}

void RecordingChannel::ShowRewardedVideo(std::string_view kind, int count, VideoAnswer answer) {
    // Recorded before the answer runs, so a request made from inside the answer lands after this
    // one in the record.
    requests_.push_back({ChannelCommand::kRewardedVideo, std::string(kind), count});
    switch (videoAnswer) {
        case Answer::Succeed:
            answer(true);
            break;
        case Answer::Fail:
            answer(false);
            break;
        case Answer::Never:
            videos_.push_back(std::move(answer));
            break;
    }
}

void RecordingChannel::ShowAlert(std::string_view text) {
    requests_.push_back({ChannelCommand::kAlert, std::string(text), 0});
}

void RecordingChannel::RequestChannelInfo(InfoAnswer answer) {
    requests_.push_back({ChannelCommand::kChannelInfo, "", 0});
    if (holdInfoAndPictures)
        heldInfo_.push_back(std::move(answer));
    else
        answer(info);
}

void RecordingChannel::RequestCustomPicture(int kind, PictureAnswer answer) {
    requests_.push_back({ChannelCommand::kCustomPicture, "", kind});
    if (holdInfoAndPictures)
        heldPictures_.push_back(std::move(answer));
    else
        answer(picture);
}

void RecordingChannel::ShowIconAdvert(std::string_view parameter) {
    requests_.push_back({ChannelCommand::kIconAdvert, std::string(parameter), 0});
}

size_t RecordingChannel::AnswerVideos(bool watchedToTheEnd) {
    size_t delivered = 0;
    // An answer may ask for another video: that one waits for the next call.
    std::deque<VideoAnswer> due;
    due.swap(videos_);
    for (const VideoAnswer& a : due) delivered += a(watchedToTheEnd);
    return delivered;
}

size_t RecordingChannel::AnswerHeld() {
    size_t delivered = 0;
    auto info = std::move(heldInfo_);
    auto pictures = std::move(heldPictures_);
    // Both lists are empty before any answer runs, so what an answer parks is kept for the next
    // call and does not disturb the loops.
    heldInfo_.clear();
    heldPictures_.clear();
    // this-> picks the channel's info; the bare name is the local list of answers.
    for (const InfoAnswer& a : info) delivered += a(this->info);
    for (const PictureAnswer& a : pictures) delivered += a(picture);
    return delivered;
}

std::vector<ServiceRequest> RecordingChannel::Of(const char* command) const {
    std::vector<ServiceRequest> out;
    for (const auto& r : requests_)
        if (r.command == command) out.push_back(r);
    return out;
}

}  // namespace eng
