#pragma once
// The sound device through SDL2 audio, mixed by our own VoiceMixer on SDL's
// audio thread. The main thread queues the frame's changes and hands them
// over once a frame under a mutex the audio thread only ever tries: if the
// game holds it at that instant, the changes wait one buffer rather than the
// audio thread waiting for the game. Clips whose voices ended come back the
// same way and are released on the main thread.

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/VoiceMixer.h"

namespace eng {

class SdlAudioOutput : public AudioBackend {
public:
    // Opens the default output (or `driver`, an SDL audio driver name); null
    // with `err` when there is no device.
    static std::unique_ptr<SdlAudioOutput> Open(std::string& err, const char* driver = nullptr);
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    void Start(uint32_t voice, std::shared_ptr<const AudioClip> clip, double offsetSeconds,
               const VoiceParams& params, const PlayInfo& info) override;
    void Change(uint32_t voice, const VoiceParams& params) override;
    void Pause(uint32_t voice, bool paused) override;
    void Seek(uint32_t voice, double seconds) override;
    void Stop(uint32_t voice) override;
    void Ended(uint32_t) override {}  // the mixer retires it at its last sample
    void EndFrame() override;

    [[nodiscard]] int rate() const { return rate_; }
    [[nodiscard]] int channels() const { return channels_; }

private:
    struct Command {
        enum Kind : uint8_t { Start, Change, Pause, Seek, Stop } kind;
        uint32_t voice = 0;
        std::shared_ptr<const AudioClip> clip;
        double seconds = 0;
        VoiceParams params;
        bool paused = false;
    };
    SdlAudioOutput(uint32_t device, int rate, int channels);
    static void Callback(void* self, uint8_t* stream, int len);
    void Fill(float* out, int frames);

    uint32_t device_ = 0;
    int rate_ = 0;
    int channels_ = 0;
    std::unique_ptr<VoiceMixer> mixer_;  // the audio thread's, once the device runs

    std::vector<Command> queued_;  // main thread: this frame's changes
    std::mutex handoff_;
    std::vector<Command> handed_;  // under handoff_: waiting for the audio thread
    std::vector<std::shared_ptr<const AudioClip>> returned_;  // under handoff_: ended voices' clips
    std::vector<Command> taking_;  // audio thread: the batch being applied
    std::vector<std::shared_ptr<const AudioClip>> releasing_;  // main thread
};

}  // namespace eng
