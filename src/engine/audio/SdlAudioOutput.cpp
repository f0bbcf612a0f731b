/*
 * Opens a stereo float device and carries voice commands from the game to the mixer in batches.
 * Start, Change, Pause, Seek and Stop only append to queued_; nothing reaches the mixer until
 * EndFrame moves the batch to handed_, which Fill takes on SDL's audio thread and applies before
 * mixing. Clips of ended voices travel back through returned_ to EndFrame. Both threads touch
 * handed_ and returned_, so handoff_ guards those two.
 */
#include "engine/audio/SdlAudioOutput.h"

#include <SDL.h>

#include "engine/audio/AudioClip.h"

namespace eng {

namespace {
constexpr int kRate = 48000;
constexpr int kBufferFrames = 512;  // about 11 ms at 48 kHz
}  // namespace

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::Open(std::string& err, const char* driver) {
    // A driver asked for by name beats SDL_AUDIODRIVER, for this device only.
    std::string savedHint;
    // Copied into savedHint below, since SDL's pointer need not outlive a change of the hint.
    const char* old = SDL_GetHint(SDL_HINT_AUDIODRIVER);
    const bool hadHint = old != nullptr;
    if (hadHint) savedHint = old;
    if (driver) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
    const int rc = SDL_InitSubSystem(SDL_INIT_AUDIO);
    if (driver) {
        // The override has to be dropped first, because a plain SDL_SetHint can't replace a value
        // of higher priority. The reset brings back the environment's value, so the saved one is
        // set again only where it differs.
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        const char* now = SDL_GetHint(SDL_HINT_AUDIODRIVER);
        if (hadHint && (!now || savedHint != now))
            SDL_SetHint(SDL_HINT_AUDIODRIVER, savedHint.c_str());
    }
    if (rc != 0) {
        err = std::string("no audio: ") + SDL_GetError();
        return nullptr;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = kRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = kBufferFrames;
    want.callback = &SdlAudioOutput::Callback;
    // The callback's user data is set once the object exists; the device starts paused.
    auto out = std::unique_ptr<SdlAudioOutput>(new SdlAudioOutput(0, kRate, 2));
    want.userdata = out.get();
    const SDL_AudioDeviceID dev =
        SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (dev == 0) {
        err = std::string("no audio device: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    if (have.format != AUDIO_F32SYS || have.channels != 2) {
        err = "the audio device took no float stereo output";
        SDL_CloseAudioDevice(dev);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // device_ stays 0 until here, so after the failures above the destructor doesn't close the
    // device a second time.
    out->device_ = dev;
    out->rate_ = have.freq;
    out->channels_ = have.channels;
    // Built from the rate the device granted, so a 44100 Hz device still plays at the right pitch.
    out->mixer_ = std::make_unique<VoiceMixer>(have.freq, have.channels);
    SDL_PauseAudioDevice(dev, 0);
    return out;
}

SdlAudioOutput::SdlAudioOutput(uint32_t device, int rate, int channels)
    : device_(device), rate_(rate), channels_(channels) {
    queued_.reserve(64);
    // handed_ and taking_ trade buffers in Fill, so both get the same room; likewise returned_ and
    // releasing_ in EndFrame.
    handed_.reserve(256);
    taking_.reserve(256);
    returned_.reserve(VoiceMixer::kMaxVoices * 2);
    releasing_.reserve(VoiceMixer::kMaxVoices * 2);
}

SdlAudioOutput::~SdlAudioOutput() {
    if (device_) {
        SDL_CloseAudioDevice(device_);  // waits for a running callback
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

// len counts bytes: 4096 bytes are 1024 floats, or 512 stereo frames.
void SdlAudioOutput::Callback(void* self, uint8_t* stream, int len) {
    auto* o = static_cast<SdlAudioOutput*>(self);
    const int frames = len / static_cast<int>(sizeof(float)) / o->channels_;
    o->Fill(reinterpret_cast<float*>(stream), frames);
}

void SdlAudioOutput::Fill(float* out, int frames) {
    if (!mixer_) {
        std::fill(out, out + static_cast<size_t>(frames) * static_cast<size_t>(channels_), 0.0f);
        return;
    }
    // When the lock is missed, taking_ is still empty from the last call and ended clips stay in
    // retired() until a later try.
    if (handoff_.try_lock()) {
        taking_.swap(handed_);
        auto& ended = mixer_->retired();
        if (returned_.empty()) {
            returned_.swap(ended);
        } else {
            for (auto& c : ended)
                if (returned_.size() < returned_.capacity()) returned_.push_back(std::move(c));
            ended.clear();
        }
        handoff_.unlock();
    }
    // Applied after unlocking, in the order queued, so a Change finds the voice its Start made.
    for (Command& c : taking_) {
        switch (c.kind) {
            case Command::Start:
                mixer_->Start(c.voice, std::move(c.clip), c.seconds, c.params);
                break;
            case Command::Change:
                mixer_->Change(c.voice, c.params);
                break;
            case Command::Pause:
                mixer_->Pause(c.voice, c.paused);
                break;
            case Command::Seek:
                mixer_->Seek(c.voice, c.seconds);
                break;
            case Command::Stop:
                mixer_->Stop(c.voice);
                break;
        }
    }
    taking_.clear();
    mixer_->Mix(out, frames);
}

void SdlAudioOutput::Start(uint32_t voice, std::shared_ptr<const AudioClip> clip,
                           double offsetSeconds, const VoiceParams& params, const PlayInfo&) {
    queued_.push_back({Command::Start, voice, std::move(clip), offsetSeconds, params, false});
}

void SdlAudioOutput::Change(uint32_t voice, const VoiceParams& params) {
    queued_.push_back({Command::Change, voice, nullptr, 0, params, false});
}

void SdlAudioOutput::Pause(uint32_t voice, bool paused) {
    queued_.push_back({Command::Pause, voice, nullptr, 0, {}, paused});
}

void SdlAudioOutput::Seek(uint32_t voice, double seconds) {
    queued_.push_back({Command::Seek, voice, nullptr, seconds, {}, false});
}

void SdlAudioOutput::Stop(uint32_t voice) {
    queued_.push_back({Command::Stop, voice, nullptr, 0, {}, false});
}

void SdlAudioOutput::EndFrame() {
    {
        std::lock_guard<std::mutex> lock(handoff_);
        // Appended, not swapped: the audio thread may not have taken the last batch yet.
        for (Command& c : queued_) handed_.push_back(std::move(c));
        releasing_.swap(returned_);
    }
    queued_.clear();
    releasing_.clear();  // the clips go here, on the main thread; the buffer stays
}

}  // namespace eng
