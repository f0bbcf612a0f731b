#pragma once
// The output of worlds with no sound device: it records every play (what,
// from where, how loud, when) and keeps the voices it was told are sounding,
// so a test can say "clip X at volume V, D s later" and "the loop is at half
// level now". Long headless runs keep the latest kMaxRecords plays.

#include <string_view>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace eng {

struct PlayRecord {
    uint32_t voice = 0;
    PlayInfo info;
    VoiceParams params;  // as it started
    double offset = 0;   // seconds into the clip it started at
};

struct HeadlessVoice {
    uint32_t id = 0;
    std::string clip;
    VoiceParams params;  // as it is now
    bool paused = false;
    double seekedTo = -1;  // the last seek, or -1
};

class HeadlessAudio : public AudioBackend {
public:
    static constexpr size_t kMaxRecords = 4096;

    void Start(uint32_t voice, std::shared_ptr<const AudioClip> clip, double offsetSeconds,
               const VoiceParams& params, const PlayInfo& info) override;
    void Change(uint32_t voice, const VoiceParams& params) override;
    void Pause(uint32_t voice, bool paused) override;
    void Seek(uint32_t voice, double seconds) override;
    void Stop(uint32_t voice) override;
    void Ended(uint32_t voice) override;

    [[nodiscard]] const std::vector<PlayRecord>& plays() const { return plays_; }
    // Plays started since the world began, those no longer kept counted too.
    [[nodiscard]] size_t started() const { return started_; }
    // Plays of one clip (by its content path); all plays for an empty name.
    [[nodiscard]] std::vector<PlayRecord> PlaysOf(std::string_view clip) const;
    [[nodiscard]] const std::vector<HeadlessVoice>& voices() const { return voices_; }
    [[nodiscard]] const HeadlessVoice* Voice(uint32_t id) const;
    [[nodiscard]] size_t stops() const { return stops_; }  // cut short
    [[nodiscard]] size_t ends() const { return ends_; }    // played to their end
    void Clear();

private:
    HeadlessVoice* Find(uint32_t id);
    bool Remove(uint32_t id);
    std::vector<PlayRecord> plays_;
    std::vector<HeadlessVoice> voices_;
    size_t started_ = 0;
    size_t stops_ = 0;
    size_t ends_ = 0;
};

}  // namespace eng
