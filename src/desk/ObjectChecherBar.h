#pragma once
// The comparison's result bar: when its opening animation has played, the
// animation calls CloseBar and the bar is hidden a moment later.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Comparison;

class ObjectChecherBar : public eng::Behaviour {
    ENG_COMPONENT(ObjectChecherBar)
public:
    eng::Ref<Comparison> comparision;

    void CloseBar();

    static void Reflect(eng::ComponentBuilder<ObjectChecherBar>& b);
};
