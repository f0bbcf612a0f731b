#pragma once
// The world's sound: every voice that sounds (a source's clip or one of its
// one-shots), its level from the source, the mixer and the listener, and the
// output it goes to. Voices run on real time, so a paused game (time scale 0)
// keeps sounding what plays; a delay given to PlayDelayed is real time too.
// A source that is switched off or destroyed stops its voices. Once a frame,
// after the deferred destroys, voices move on, follow their sources' volume,
// pitch, mute, loop and position, and the output takes the frame's changes.
//
// Worlds start with the headless recorder; the desktop program asks for the
// sound device with UseDeviceOutput.

#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Ref.h"
#include "engine/core/System.h"

namespace eng {

class AudioClip;
class AudioListener;
class AudioMixer;
class AudioSource;
class HeadlessAudio;
class World;

class AudioSystem : public System {
public:
    static constexpr size_t kMaxVoices = 48;

    explicit AudioSystem(World& w);
    ~AudioSystem() override;
    [[nodiscard]] int Order() const override { return 900; }
    void FrameEnd() override;

    // ---- output -------------------------------------------------------------
    // The sound device; with none, one warning and silence. `driver` picks an
    // SDL audio driver by name. Returns whether a device opened.
    bool UseDeviceOutput(const char* driver = nullptr);
    void SetBackend(std::unique_ptr<AudioBackend> b);
    [[nodiscard]] AudioBackend& backend() { return *backend_; }
    // The recorder, when that is the output.
    [[nodiscard]] HeadlessAudio* headless() const { return headless_; }

    // ---- listener (AudioListener's static volume and pause) -----------------
    [[nodiscard]] float listenerVolume() const { return listenerVolume_; }
    void SetListenerVolume(float v);
    [[nodiscard]] bool paused() const { return paused_; }
    void SetPaused(bool p);
    void AddListener(AudioListener* l);
    void RemoveListener(const AudioListener* l);

    // ---- sources ------------------------------------------------------------
    // Starts a voice of `src`; returns its id (0 when nothing plays).
    uint32_t Play(AudioSource& src, std::shared_ptr<const AudioClip> clip, float volumeScale,
                  bool oneShot, double delay, double offset);
    void Stop(const AudioSource& src);  // every voice of it
    void StopVoice(uint32_t id);
    void Pause(const AudioSource& src, bool paused);
    [[nodiscard]] bool IsSounding(const AudioSource& src) const;  // delayed counts, paused doesn't
    [[nodiscard]] bool HasVoice(uint32_t id) const;
    [[nodiscard]] double VoiceTime(uint32_t id) const;
    void SeekVoice(uint32_t id, double seconds);
    [[nodiscard]] size_t voiceCount() const { return voices_.size(); }

    // ---- mixers -------------------------------------------------------------
    bool SetMixerFloat(const AudioMixer& m, std::string_view name, float db);
    bool GetMixerFloat(const AudioMixer& m, std::string_view name, float& db);
    bool ClearMixerFloat(const AudioMixer& m, std::string_view name);
    // Level of a group: its volume and its parents', with exposed values set.
    [[nodiscard]] float GroupGain(const AudioMixer* m, int group) const;

private:
    struct Voice {
        uint32_t id = 0;
        Ref<AudioSource> source;
        std::shared_ptr<const AudioClip> clip;
        float volumeScale = 1;
        bool oneShot = false;
        bool started = false;  // handed to the output (a delayed one waits)
        bool paused = false;
        bool fresh = true;  // played this frame: its first frame's time isn't heard yet
        double delay = 0;
        double position = 0;                      // seconds into the clip
        std::shared_ptr<const AudioMixer> mixer;  // held: the source may switch mixers
        int group = 0;
        VoiceParams sent;
    };
    struct MixerState {
        const AudioMixer* mixer = nullptr;
        std::weak_ptr<const AudioMixer> alive;  // a freed mixer's state is dropped
        bool managed = false;                   // held by shared pointers at all
        std::vector<float> exposedDb;           // NaN: not set
        std::vector<float> groupGain;           // with the parents'
    };
    Voice* Find(uint32_t id);
    [[nodiscard]] const Voice* Find(uint32_t id) const;
    VoiceParams Compute(const Voice& v, const AudioSource& s) const;
    void StartOutput(Voice& v, const AudioSource& s);
    void MakeRoom();
    MixerState* State(const AudioMixer& m, bool create);
    void Recompute(MixerState& st) const;
    [[nodiscard]] AudioListener* Listener() const;
    void WarnOnce(const std::string& key, const std::string& text);

    World& world_;
    std::unique_ptr<AudioBackend> backend_;
    HeadlessAudio* headless_ = nullptr;
    std::vector<Voice> voices_;
    std::vector<Ref<AudioListener>> listeners_;
    std::vector<MixerState> mixers_;
    std::vector<std::string> warned_;
    uint32_t nextId_ = 1;
    float listenerVolume_ = 1;
    bool paused_ = false;
};

}  // namespace eng
