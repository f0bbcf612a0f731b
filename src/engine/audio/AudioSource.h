#pragma once
// A sound source on an object: its clip, how loud, how fast, whether it
// loops, whether it starts by itself when switched on, and the mixer group it
// goes through. One main voice (Play) and any number of overlapping one-shots
// (PlayOneShot); isPlaying counts both. Changes to volume, pitch, mute and
// loop reach what is sounding within the frame. Switching the source or its
// object off, or destroying it, stops everything it plays.

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"

namespace eng {

class AudioSource : public Behaviour {
    ENG_COMPONENT(AudioSource)
public:
    std::shared_ptr<const AudioClip> clip;
    float volume = 1;  // 0..1
    float pitch = 1;   // 0..3, the playback speed
    bool loop = false;
    bool playOnAwake = true;  // plays its clip each time it is switched on
    bool mute = false;
    float spatialBlend = 0;   // 0 flat, 1 heard from where it is
    float minDistance = 1;    // full level within this
    float maxDistance = 500;  // no quieter beyond this
    std::shared_ptr<const AudioMixer> mixer;
    std::string mixerGroup;  // empty: the mixer's master group

    static void Reflect(ComponentBuilder<AudioSource>& b);

    void Play();
    // Starts the clip after `seconds` of real time.
    void PlayDelayed(float seconds);
    // Plays `c` once over whatever sounds, at volume times `volumeScale`.
    void PlayOneShot(std::shared_ptr<const AudioClip> c, float volumeScale = 1);
    void Stop();
    void Pause();
    void UnPause();

    [[nodiscard]] bool isPlaying() const;
    // Seconds into the clip the main voice is at (or will start at).
    [[nodiscard]] float time() const;
    void SetTime(float seconds);

    void OnEnable() override;
    void OnDisable() override;

private:
    bool CanPlay(const char* what);
    void WarnOnce(unsigned kind, const std::string& text);
    uint32_t main_ = 0;
    float startAt_ = 0;
    unsigned warned_ = 0;  // one bit per kind of warning given
};

}  // namespace eng
