/*
 * Turns a slot and generation pair back into an object through the current world, and fills that
 * pair from a pointer.
 */
#include "engine/core/Ref.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace eng {

Object* RefBase::Resolve() const {
    if (gen == 0) return nullptr;
    World* w = World::Current();
    return w ? w->Resolve(slot, gen) : nullptr;
}

void RefBase::Set(const Object* o) {
    // Generation 0 means empty, so an object still at 0 yields an empty handle.
    if (o && o->gen_ != 0) {
        slot = o->slot_;
        gen = o->gen_;
    } else {
        Reset();
    }
}

void RefBase::ThrowNull(const char* type) {
    throw NullReference(std::string("empty reference to ") + type);
}

}  // namespace eng
