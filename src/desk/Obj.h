#pragma once
// A document's kind ("passport", "diplomatpermit", "scp"...): the desk hands give some
// kinds a hold pose of their own, and the hand-over remembers the kind dragged.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Obj : public eng::Behaviour {
    ENG_COMPONENT(Obj)
public:
    std::string objName;

    static void Reflect(eng::ComponentBuilder<Obj>& b) { b.Field("objName", &Obj::objName); }
};
