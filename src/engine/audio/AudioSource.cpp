/*
 * Turns what game code asks of a source into voices of the world's AudioSystem, which does the
 * playing and the timing. main_ keeps the id of the voice Play started, and startAt_ the place the
 * next Play begins from. One-shots leave no id behind, so they are reached by source, through Stop
 * and Pause.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"

namespace eng {

ENG_REGISTER(AudioSource)

void AudioSource::Reflect(ComponentBuilder<AudioSource>& b) {
    b.Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume)
        .Field("pitch", &AudioSource::pitch)
        .Field("loop", &AudioSource::loop)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("mute", &AudioSource::mute)
        .Field("spatialBlend", &AudioSource::spatialBlend)
        .Field("minDistance", &AudioSource::minDistance)
        .Field("maxDistance", &AudioSource::maxDistance)
        .Field("mixer", &AudioSource::mixer)
        .Field("mixerGroup", &AudioSource::mixerGroup)
        .Method("Play", &AudioSource::Play)
        .Method("PlayDelayed", &AudioSource::PlayDelayed)
        .Method("Stop", &AudioSource::Stop)
        .Method("Pause", &AudioSource::Pause)
        .Method("UnPause", &AudioSource::UnPause);
}

// Kinds are single bits so that warned_ can hold several: after kinds 1 and 4 it is 5, and kind 2
// still gets through once.
void AudioSource::WarnOnce(unsigned kind, const std::string& text) {
    if (warned_ & kind) return;
    warned_ |= kind;
    Debug::LogWarning("AudioSource on " + gameObject()->Path() + ": " + text);
}

bool AudioSource::CanPlay(const char* what) {
    if (isActiveAndEnabled()) return true;
    WarnOnce(1, std::string(what) + " on a source that is switched off does nothing");
    return false;
}

void AudioSource::Play() {
    PlayDelayed(0);
}

void AudioSource::PlayDelayed(float seconds) {
    if (!CanPlay("Play")) return;
    AudioSystem& a = gameObject()->world()->GetSystem<AudioSystem>();
    // The old main voice stops even when there is no clip to follow it.
    if (main_) a.StopVoice(main_);
    main_ = 0;
    if (!clip) {
        WarnOnce(2, "Play with no clip");
        return;
    }
    main_ = a.Play(*this, clip, 1.0f, false, std::max(0.0f, seconds), startAt_);
    // A start position serves one Play; the next begins at 0 unless SetTime is called again.
    startAt_ = 0;
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> c, float volumeScale) {
    if (!CanPlay("PlayOneShot")) return;
    if (!c) {
        WarnOnce(4, "PlayOneShot with no clip");
        return;
    }
    gameObject()->world()->GetSystem<AudioSystem>().Play(*this, std::move(c), volumeScale, true, 0,
                                                         0);
}

void AudioSource::Stop() {
    if (auto* a = gameObject()->world()->FindSystem<AudioSystem>()) a->Stop(*this);
    main_ = 0;
}

void AudioSource::Pause() {
    if (auto* a = gameObject()->world()->FindSystem<AudioSystem>()) a->Pause(*this, true);
}

void AudioSource::UnPause() {
    if (auto* a = gameObject()->world()->FindSystem<AudioSystem>()) a->Pause(*this, false);
}

bool AudioSource::isPlaying() const {
    const auto* a = gameObject()->world()->FindSystem<AudioSystem>();
    return a && a->IsSounding(*this);
}

float AudioSource::time() const {
    const auto* a = gameObject()->world()->FindSystem<AudioSystem>();
    // main_ may name a voice that has since ended or been dropped to make room, so the id is
    // checked before use.
    if (a && main_ && a->HasVoice(main_)) return static_cast<float>(a->VoiceTime(main_));
    return startAt_;
}

void AudioSource::SetTime(float seconds) {
    auto* a = gameObject()->world()->FindSystem<AudioSystem>();
    // Moves the live main voice, even one still waiting out its delay; with none, the position is
    // kept for the next Play.
    if (a && main_ && a->HasVoice(main_))
        a->SeekVoice(main_, std::max(0.0f, seconds));
    else
        startAt_ = std::max(0.0f, seconds);
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

}  // namespace eng
