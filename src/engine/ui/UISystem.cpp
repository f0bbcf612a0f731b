/*
 * Keeps the list of registered canvases and answers what lies under a screen point. RaycastAll
 * picks the root canvases that can take the point, sorts them front to back and has Walk collect
 * the hits of each, and RaycastTop takes the first of the result. The queries are const but share
 * mutable scratch vectors, so they must not run concurrently or be re-entered from a HitTest.
 * FrameBegin hands the frame's input to the current event system.
 */
#include "engine/ui/UISystem.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputReceiver.h"
#include "engine/ui/RectTransform.h"

namespace eng {

void UISystem::FrameBegin() {
    EventSystem* es = eventSystem_.get();
    if (!es || !es->isActiveAndEnabled() || !es->readPointer) return;
    if (const InputSystem* in = world_.FindSystem<InputSystem>()) es->ProcessPointer(*in);
}

void UISystem::Register(Canvas* c) {
    // Removing any earlier entry first prevents duplicates and gives a canvas that registers again
    // a fresh, higher sequence number, which puts it in front of its equals. Entries whose canvas
    // is gone are dropped on the way.
    std::erase_if(canvases_, [c](const Entry& e) { return !e.canvas || e.canvas.get() == c; });
    canvases_.push_back({c, ++seq_});
}

void UISystem::Unregister(const Canvas* c) {
    std::erase_if(canvases_, [c](const Entry& e) { return !e.canvas || e.canvas.get() == c; });
}

EventSystem* UISystem::eventSystem() const {
    return eventSystem_.get();
}

void UISystem::SetEventSystem(EventSystem* es) {
    eventSystem_ = es;
}

void UISystem::ClearEventSystem(const EventSystem* es) {
    // Only the current event system can clear the slot, so an older one going away does not evict
    // its successor.
    if (eventSystem_.get() == es) eventSystem_ = nullptr;
}

void UISystem::Walk(const Transform& t, const UILayout::Frame& frame, bool isCanvas, bool blocks,
                    Vec2 point, const Hit& base, std::vector<Hit>& out) const {
    // One pass over the components, comparing type records rather than
    // casting: this runs for every element on every tap.
    static const ComponentType& rectType = RectTransform::StaticType();
    static const ComponentType& groupType = CanvasGroup::StaticType();
    static const ComponentType& graphicType = Graphic::StaticType();
    const RectTransform* rt = nullptr;
    Graphic* graphic = nullptr;
    for (const auto& up : t.gameObject()->components()) {
        Component* c = up.get();
        if (c->IsDestroying()) continue;
        const ComponentType& type = c->Type();
        if (&type == &rectType) {
            rt = static_cast<const RectTransform*>(c);
        } else if (&type == &groupType) {
            const auto* g = static_cast<const CanvasGroup*>(c);
            // A group that ignores its parents replaces the inherited value, so its subtree can
            // take taps again under a blocking parent. Otherwise both must allow them: true above
            // and false here gives false. A disabled group changes nothing.
            if (g->enabled())
                blocks = g->ignoreParentGroups ? g->blocksRaycasts : blocks && g->blocksRaycasts;
        } else if (!graphic && type.IsA(graphicType)) {
            graphic = static_cast<Graphic*>(c);
        }
    }
    // The canvas arrives with its own frame, and applying Child to it would lay it out a second
    // time.
    const UILayout::Frame own = isCanvas ? frame : UILayout::Child(frame, t, rt);
    // Tested after the component loop, so a group counts even when it is listed after the graphic.
    // A miss does not end the walk, since children may reach outside their parent's rectangle.
    if (blocks && graphic && graphic->enabled() && graphic->raycastTarget &&
        graphic->HitTest(point, own.canvasRect())) {
        Hit h = base;
        h.gameObject = graphic->gameObject();
        h.graphic = graphic;
        out.push_back(h);
    }
    for (const Transform* child : t.children()) {
        const GameObject* cg = child->gameObject();
        if (!cg->activeSelf() || cg->IsDestroying()) continue;
        Walk(*child, own, false, blocks, point, base, out);
    }
}

void UISystem::RaycastAll(Vec2 screen, std::vector<Hit>& out) const {
    out.clear();
    std::vector<Candidate>& cands = candidates_;
    cands.clear();
    for (const Entry& e : canvases_) {
        Canvas* c = e.canvas.get();
        // Nested canvases are skipped because the walk of their root already covers them, and
        // listing them would report their graphics twice.
        if (!c || !c->isActiveAndEnabled() || c->IsDestroying() || !c->isRootCanvas()) continue;
        const auto* receiver = c->GetComponent<InputReceiver>();
        if (!receiver || !receiver->enabled()) continue;
        Vec2 p;
        float d = 0;
        if (!c->ScreenToCanvasPoint(screen, p, &d)) continue;
        cands.push_back({c, e.seq, p, d});
    }
    // An overlay beats any world-space canvas whatever their sorting orders. Within one kind,
    // order 5 comes before order 2. Equal world-space canvases go by nearness, and remaining ties
    // go to the latest registered.
    std::sort(cands.begin(), cands.end(), [](const Candidate& a, const Candidate& b) {
        bool aw = a.canvas->worldSpace(), bw = b.canvas->worldSpace();
        if (aw != bw) return !aw;  // overlays over the 3D view
        if (a.canvas->sortingOrder != b.canvas->sortingOrder)
            return a.canvas->sortingOrder > b.canvas->sortingOrder;
        if (aw && a.distance != b.distance) return a.distance < b.distance;
        return a.seq > b.seq;
    });
    for (const Candidate& cand : cands) {
        Hit base;
        base.canvas = cand.canvas;
        base.screenPosition = screen;
        base.canvasPosition = cand.point;
        base.worldPosition = cand.canvas->CanvasToWorldPoint(cand.point);
        base.distance = cand.distance;
        // Collected per canvas so that the reversal below flips the drawing order inside one
        // canvas and leaves the sorted order of the canvases alone.
        scratch_.clear();
        Walk(*cand.canvas->transform(), UILayout::CanvasFrame(*cand.canvas), true, true, cand.point,
             base, scratch_);
        // Drawn last is on top: the walk's order reversed.
        out.insert(out.end(), scratch_.rbegin(), scratch_.rend());
    }
}

bool UISystem::RaycastTop(Vec2 screen, Hit& out) const {
    RaycastAll(screen, top_);
    // On a miss `out` keeps its old contents, so callers must check the result first.
    if (top_.empty()) return false;
    out = top_.front();
    return true;
}

}  // namespace eng
