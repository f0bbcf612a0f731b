#pragma once
// Where the world is heard from: the first switched-on listener sets the pan
// and distance of 3D sources. The volume and pause of all sound are kept by
// the world's audio system and reached here, as game code expects them.

#include "engine/core/Component.h"

namespace eng {

class AudioListener : public Behaviour {
    ENG_COMPONENT(AudioListener)
public:
    static void Reflect(ComponentBuilder<AudioListener>&) {}

    // Of the current world: 0..1 over every sound.
    static float volume();
    static void SetVolume(float v);
    // Holds every voice where it is (a pause menu that also silences).
    static bool pause();
    static void SetPause(bool p);

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace eng
