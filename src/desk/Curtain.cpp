/*
 * Plays the curtain sound whenever CurtainSFX is called; it keeps no state.
 */
#include "desk/Curtain.h"

#include "shell/AudioManager.h"

ENG_REGISTER(Curtain)

void Curtain::CurtainSFX() {
    AudioManager::Play(&AudioManager::curtain, 0.5f, 0.0f);
}
