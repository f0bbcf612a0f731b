#pragma once
// The master volume the options slider sets. The slider and the stored
// float "volume" go from 0 (silence) to 1 (full); the mixer's exposed
// "volume" is in decibels, 0 dB full and -80 dB silent, so the two are
// converted here and nowhere else. An absent "volume" is full volume.

#include <memory>

namespace eng {
class AudioMixer;
}

namespace shell {

[[nodiscard]] float SliderToDb(float v);
// The stored level, 0 to 1 (1 when absent).
[[nodiscard]] float StoredVolume();
// Stores the level and hands it to the mixer.
void SetMasterVolume(const eng::AudioMixer* mixer, float v);
// Hands the stored level to the mixer.
void ApplyStoredVolume(const eng::AudioMixer* mixer);
// The mixer's "volume" in decibels now (0 without a mixer).
[[nodiscard]] float MixerDb(const eng::AudioMixer* mixer);

}  // namespace shell
