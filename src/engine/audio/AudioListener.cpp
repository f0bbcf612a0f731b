/*
 * Passes volume and pause to the current world's audio system; with no current world, volume reads
 * 1, pause reads false and sets do nothing. Enabling and disabling go to the component's own world
 * instead.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"

namespace eng {

ENG_REGISTER(AudioListener)

static AudioSystem* Audio() {
    World* w = World::Current();
    return w ? &w->GetSystem<AudioSystem>() : nullptr;
}

float AudioListener::volume() {
    AudioSystem* a = Audio();
    return a ? a->listenerVolume() : 1.0f;
}

void AudioListener::SetVolume(float v) {
    if (AudioSystem* a = Audio()) a->SetListenerVolume(v);
}

bool AudioListener::pause() {
    AudioSystem* a = Audio();
    return a && a->paused();
}

void AudioListener::SetPause(bool p) {
    if (AudioSystem* a = Audio()) a->SetPaused(p);
}

void AudioListener::OnEnable() {
    gameObject()->world()->GetSystem<AudioSystem>().AddListener(this);
}

// FindSystem can give null, and then there is no system to leave.
void AudioListener::OnDisable() {
    if (auto* a = gameObject()->world()->FindSystem<AudioSystem>()) a->RemoveListener(this);
}

}  // namespace eng
