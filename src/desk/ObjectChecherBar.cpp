/*
 * Passes the bar's CloseBar call on to Comparison::ComparingOffer, and does nothing when no
 * comparison is linked.
 */
#include "desk/ObjectChecherBar.h"

#include "desk/Comparison.h"

ENG_REGISTER(ObjectChecherBar)

void ObjectChecherBar::Reflect(eng::ComponentBuilder<ObjectChecherBar>& b) {
    b.Field("comparision", &ObjectChecherBar::comparision)
        .Method("CloseBar", &ObjectChecherBar::CloseBar);
}

void ObjectChecherBar::CloseBar() {
    if (Comparison* c = comparision.get()) c->ComparingOffer();
}
