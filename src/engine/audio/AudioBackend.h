#pragma once
// Where the audio system's voices go: the headless recorder (tests, bots,
// --headless) or the sound device. The audio system decides what plays, when
// and how loud, on the main thread; a backend only sounds it. Voice ids are
// the system's and never reused in a world.

#include <cstdint>
#include <memory>
#include <string>

namespace eng {

class AudioClip;

// How a voice sounds right now.
struct VoiceParams {
    float gain = 1;   // final level: source volume, one-shot scale, mute, mixer, listener, distance
    float pan = 0;    // -1 left .. 1 right
    float pitch = 1;  // playback speed; 0 holds it silent
    bool loop = false;
    bool operator==(const VoiceParams&) const = default;
};

// What a play was, for the record; the device ignores it.
struct PlayInfo {
    std::string clip;    // the clip's content path (or name)
    std::string source;  // the source's object path
    float volume = 1;    // source volume times the one-shot scale
    bool oneShot = false;
    double time = 0;          // world time, scaled
    double unscaledTime = 0;  // world time, real
    int64_t frame = 0;
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void Start(uint32_t voice, std::shared_ptr<const AudioClip> clip, double offsetSeconds,
                       const VoiceParams& params, const PlayInfo& info) = 0;
    virtual void Change(uint32_t voice, const VoiceParams& params) = 0;
    virtual void Pause(uint32_t voice, bool paused) = 0;
    virtual void Seek(uint32_t voice, double seconds) = 0;
    virtual void Stop(uint32_t voice) = 0;
    // The voice reached the end of its clip by the game's clock. A device
    // lets it finish by its own (a few milliseconds behind), not cut it.
    virtual void Ended(uint32_t voice) { Stop(voice); }
    // Once a frame, after the frame's changes: the device hands them over here.
    virtual void EndFrame() {}
};

}  // namespace eng
