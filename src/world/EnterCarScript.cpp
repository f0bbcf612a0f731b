#include "world/EnterCarScript.h"

#include "engine/anim/Animator.h"

ENG_REGISTER(EnterCarScript)

bool EnterCarScript::Entered() const {
    // Without an animator the answer is no, not an error.
    const eng::Animator* a = enterCarAnim.get();
    return a && a->GetBool("enter");
}
