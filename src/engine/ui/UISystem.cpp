#include "engine/ui/UISystem.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputReceiver.h"

namespace eng {

void UISystem::FrameBegin() {
    EventSystem* es = eventSystem_.get();
    if (!es || !es->isActiveAndEnabled() || !es->readPointer) return;
    if (const InputSystem* in = world_.FindSystem<InputSystem>()) es->ProcessPointer(*in);
}

void UISystem::Register(Canvas* c) {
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
    if (eventSystem_.get() == es) eventSystem_ = nullptr;
}

void UISystem::Walk(const Transform& t, const UILayout::Frame& frame, bool blocks, Vec2 point,
                    const Hit& base, std::vector<Hit>& out) const {
    const GameObject* go = t.gameObject();
    for (const auto& c : go->components()) {
        if (auto* g = dynamic_cast<const CanvasGroup*>(c.get()); g && g->enabled())
            blocks = g->ignoreParentGroups ? g->blocksRaycasts : blocks && g->blocksRaycasts;
    }
    if (blocks) {
        for (const auto& c : go->components()) {
            auto* g = dynamic_cast<Graphic*>(c.get());
            if (!g || !g->enabled() || !g->raycastTarget || g->IsDestroying()) continue;
            if (!g->HitTest(point, frame.canvasRect())) continue;
            Hit h = base;
            h.gameObject = g->gameObject();
            h.graphic = g;
            out.push_back(h);
            break;
        }
    }
    for (const Transform* child : t.children()) {
        const GameObject* cg = child->gameObject();
        if (!cg->activeSelf() || cg->IsDestroying()) continue;
        Walk(*child, UILayout::Child(frame, *child), blocks, point, base, out);
    }
}

void UISystem::RaycastAll(Vec2 screen, std::vector<Hit>& out) const {
    out.clear();
    struct Candidate {
        Canvas* canvas;
        uint64_t seq;
        Vec2 point;
        float distance;
    };
    std::vector<Candidate> cands;
    for (const Entry& e : canvases_) {
        Canvas* c = e.canvas.get();
        if (!c || !c->isActiveAndEnabled() || c->IsDestroying() || !c->isRootCanvas()) continue;
        const auto* receiver = c->GetComponent<InputReceiver>();
        if (!receiver || !receiver->enabled()) continue;
        Vec2 p;
        float d = 0;
        if (!c->ScreenToCanvasPoint(screen, p, &d)) continue;
        cands.push_back({c, e.seq, p, d});
    }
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
        scratch_.clear();
        Walk(*cand.canvas->transform(), UILayout::CanvasFrame(*cand.canvas), true, cand.point, base,
             scratch_);
        // Drawn last is on top: the walk's order reversed.
        out.insert(out.end(), scratch_.rbegin(), scratch_.rend());
    }
}

bool UISystem::RaycastTop(Vec2 screen, Hit& out) const {
    std::vector<Hit> hits;
    RaycastAll(screen, hits);
    if (hits.empty()) return false;
    out = hits.front();
    return true;
}

}  // namespace eng
