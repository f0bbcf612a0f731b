/*
 * Turns a linear level into decibels for the mixer, while the store keeps the linear level itself.
 * Each function that takes a mixer accepts null; setting a level then still stores it.
 */
#include "shell/MasterVolume.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioMixer.h"
#include "engine/store/Prefs.h"
#include "shell/StoredKeys.h"

namespace shell {

float SliderToDb(float v) {
    v = std::clamp(v, 0.0f, 1.0f);
    // The logarithm of 0 has no finite value, so levels up to 0.0001, which is -80 dB, go straight
    // to silence. Above that, 0.5 gives about -6 dB and 1 gives 0 dB.
    if (v <= 0.0001f) return eng::AudioMixer::kSilentDb;
    return std::max(eng::AudioMixer::kSilentDb, 20.0f * std::log10(v));
}

float StoredVolume() {
    if (!eng::Prefs::HasKey(keys::kVolume)) return 1.0f;
    return std::clamp(eng::Prefs::GetFloat(keys::kVolume), 0.0f, 1.0f);
}

void SetMasterVolume(const eng::AudioMixer* mixer, float v) {
    v = std::clamp(v, 0.0f, 1.0f);
    eng::Prefs::SetFloat(keys::kVolume, v);
    if (mixer) mixer->SetFloat("volume", SliderToDb(v));
}

void ApplyStoredVolume(const eng::AudioMixer* mixer) {
    if (mixer) mixer->SetFloat("volume", SliderToDb(StoredVolume()));
}

float MixerDb(const eng::AudioMixer* mixer) {
    float db = 0;
    if (mixer) (void)mixer->GetFloat("volume", db);
    return db;
}

}  // namespace shell
