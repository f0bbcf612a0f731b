/*
 * Keeps the transform of the thing tagged "gunkey" last put down at the desk.
 */
#include "world/EscapeManager.h"

#include "shell/PutDown.h"

ENG_REGISTER(EscapeManager)

void EscapeManager::Start() {
    shell::PutDownAtTheDesk().Subscribe(this, [this](eng::GameObject& thing) {
        if (thing.CompareTag("gunkey")) gunKeyTransform = thing.transform();
    });
}
