#pragma once
// Our own mixing: a fixed table of voices, each reading a clip at its own rate
// and pitch (linear resampling), with a gain and a pan, summed into an
// interleaved float buffer at the output rate and clamped to [-1, 1] so
// loud overlaps flatten rather than wrap. Gain changes ramp across one
// buffer and a stopped voice fades out over the next one, so neither clicks.
//
// One thread owns a mixer: the device's audio thread in the game, the test
// itself in tests. Clips of voices that end are kept in retired() for the
// owner to release off the audio thread.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace eng {

class AudioClip;

class VoiceMixer {
public:
    static constexpr int kMaxVoices = 48;

    VoiceMixer(int outputRate, int outputChannels);

    // A new voice; when every slot sounds, the quietest one makes room.
    void Start(uint32_t id, std::shared_ptr<const AudioClip> clip, double offsetSeconds,
               const VoiceParams& params);
    void Change(uint32_t id, const VoiceParams& params);
    void Pause(uint32_t id, bool paused);
    void Seek(uint32_t id, double seconds);
    void Stop(uint32_t id);

    // Fills `frames` frames of `outputChannels` floats.
    void Mix(float* out, int frames);

    [[nodiscard]] int activeVoices() const;
    [[nodiscard]] bool IsPlaying(uint32_t id) const;
    [[nodiscard]] int outputRate() const { return rate_; }
    [[nodiscard]] int outputChannels() const { return channels_; }
    std::vector<std::shared_ptr<const AudioClip>>& retired() { return retired_; }

private:
    struct Voice {
        uint32_t id = 0;
        bool active = false;
        bool paused = false;
        bool stopping = false;
        bool loop = false;
        std::shared_ptr<const AudioClip> clip;
        double pos = 0;       // in clip frames
        double baseStep = 1;  // clip rate / output rate
        float pitch = 1;
        float gainL = 0, gainR = 0;      // where the last buffer ended
        float targetL = 0, targetR = 0;  // where the next one ends
    };
    Voice* Find(uint32_t id);
    void SetTargets(Voice& v, const VoiceParams& p) const;
    void Retire(Voice& v);
    void MixVoice(Voice& v, float* out, int frames);

    int rate_;
    int channels_;
    std::array<Voice, kMaxVoices> voices_;
    std::vector<std::shared_ptr<const AudioClip>> retired_;
};

}  // namespace eng
