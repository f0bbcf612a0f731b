/*
 * Turns pointer positions and presses into handler calls on the objects under them. The real mouse
 * (ProcessPointer) and scripted taps (Click) both go through PointerMove, PointerDown and
 * PointerUp, which share one record per pointer id in pointers_. A move finds the top-most hit,
 * updates the hovered chain and feeds a drag in progress; a press chooses its takers by walking up
 * the parents; a release sends up, click and end of drag, then clears the press. Handlers run
 * inside these calls, so they can change objects and pointer state while a method is still at
 * work.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UILayout.h"

namespace eng {

ENG_REGISTER(EventSystem)

void EventSystem::Reflect(ComponentBuilder<EventSystem>& b) {
    b.Field("dragThreshold", &EventSystem::dragThreshold)
        .Field("readPointer", &EventSystem::readPointer);
}

namespace {

// Delivers one event to every enabled taker on `go`; true when there was one.
template <class H>
bool Send(GameObject* go, PointerEventData& e, void (H::*fn)(PointerEventData&), const char* what) {
    // The object may have been switched off or marked for destruction since it was chosen, for
    // example by the handler of an earlier event in the same tap.
    if (!go || go->IsDestroying() || !go->activeInHierarchy()) return false;
    bool any = false;
    World* w = go->world();
    // By index: a handler may add components to its own object.
    for (size_t i = 0; i < go->components().size(); ++i) {
        Component* c = go->components()[i].get();
        if (c->IsDestroying() || !c->enabled()) continue;
        auto* h = dynamic_cast<H*>(c);
        if (!h) continue;
        any = true;
        w->SafeCall(c, what, [&] { (h->*fn)(e); });
    }
    return any;
}

// The nearest object from `from` up through its parents with an enabled taker.
template <class H>
GameObject* Taker(GameObject* from) {
    // The search starts at the hit object itself, so a tap on a label inside a button finds the
    // button when the label has no taker of its own.
    for (Transform* t = from ? from->transform() : nullptr; t; t = t->parent()) {
        GameObject* g = t->gameObject();
        for (const auto& c : g->components())
            if (!c->IsDestroying() && c->enabled() && dynamic_cast<H*>(c.get())) return g;
    }
    return nullptr;
}

std::string Px(Vec2 p) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%.0f, %.0f)", static_cast<double>(p.x),
                  static_cast<double>(p.y));
    return buf;
}

}  // namespace

EventSystem* EventSystem::current() {
    World* w = World::Current();
    const UISystem* ui = w ? w->FindSystem<UISystem>() : nullptr;
    return ui ? ui->eventSystem() : nullptr;
}

UISystem& EventSystem::ui() const {
    return gameObject()->world()->GetSystem<UISystem>();
}

void EventSystem::OnEnable() {
    ui().SetEventSystem(this);
}

void EventSystem::OnDisable() {
    // Let go of every press, so touch buttons held through a scene change or
    // a switched-off event system don't stay held.
    std::vector<int> held;
    // The ids are collected first because PointerUp erases the record of any pointer but the
    // mouse, which would break a loop running over the map.
    for (const auto& [id, p] : pointers_)
        if (p.down) held.push_back(id);
    for (int id : held) PointerUp(pointers_[id].data.position, id);
    pointers_.clear();
    mouseSeen_ = false;
    if (auto* sys = gameObject()->world()->FindSystem<UISystem>()) sys->ClearEventSystem(this);
}

GameObject* EventSystem::Top(Vec2 screen) const {
    UISystem::Hit h;
    return ui().RaycastTop(screen, h) ? h.gameObject : nullptr;
}

std::vector<UISystem::Hit> EventSystem::RaycastAll(Vec2 screen) const {
    std::vector<UISystem::Hit> hits;
    ui().RaycastAll(screen, hits);
    return hits;
}

GameObject* EventSystem::ElementAt(Vec2 screen) const {
    return Top(screen);
}

bool EventSystem::IsPointerOverUI(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it != pointers_.end() && it->second.seen && it->second.data.pointerEnter;
}

const PointerEventData* EventSystem::pointer(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it != pointers_.end() && it->second.seen ? &it->second.data : nullptr;
}

void EventSystem::Forget(int pointerId) {
    pointers_.erase(pointerId);
}

// Compares the old chain (the element and all its parents) with the new one and tells only the
// objects that differ. Moving from one child of a panel to another sends exit to the first and
// enter to the second, and nothing to the panel. Exits run from the innermost object outwards,
// enters from the outermost inwards. A null `top` makes everything hovered exit.
void EventSystem::Hover(Pointer& p, GameObject* top) {
    std::vector<GameObject*> now;
    for (Transform* t = top ? top->transform() : nullptr; t; t = t->parent())
        now.push_back(t->gameObject());
    // A copy, as p.hovered is overwritten next; it holds Refs, so an object that has gone reads as
    // null and is skipped.
    const std::vector<Ref<GameObject>> before = p.hovered;
    p.hovered.assign(now.begin(), now.end());
    p.data.pointerEnter = top;
    auto wasOver = [&before](const GameObject* g) {
        return std::any_of(before.begin(), before.end(),
                           [g](const Ref<GameObject>& r) { return r.get() == g; });
    };
    for (const Ref<GameObject>& r : before)
        if (GameObject* g = r.get(); g && std::find(now.begin(), now.end(), g) == now.end())
            Send(g, p.data, &IPointerExitHandler::OnPointerExit, "OnPointerExit");
    for (auto it = now.rbegin(); it != now.rend(); ++it)
        if (!wasOver(*it))
            Send(*it, p.data, &IPointerEnterHandler::OnPointerEnter, "OnPointerEnter");
}

void EventSystem::Drag(Pointer& p) {
    PointerEventData& e = p.data;
    GameObject* d = e.pointerDrag.get();
    if (!d) return;
    if (!e.dragging) {
        // At a threshold of 10, a move of (6, 7) from the press is about 9.2 and still waits,
        // while (6, 8) is exactly 10 and starts the drag. The distance is measured from the press,
        // so slow movement adds up over several calls.
        if (e.useDragThreshold && Vec2::Distance(e.position, e.pressPosition) < dragThreshold)
            return;
        e.dragging = true;
        Send(d, e, &IBeginDragHandler::OnBeginDrag, "OnBeginDrag");
        // A drag taken by something else (a list under a button) ends the
        // press: no click follows.
        if (GameObject* press = e.pointerPress.get(); press != d) {
            if (press) Send(press, e, &IPointerUpHandler::OnPointerUp, "OnPointerUp");
            e.pointerPress = nullptr;
            e.eligibleForClick = false;
            p.clickTarget = nullptr;
        }
    }
    // Also reached on the move that starts the drag, so OnBeginDrag is followed by an OnDrag in
    // the same call.
    Send(d, e, &IDragHandler::OnDrag, "OnDrag");
}

void EventSystem::PointerMove(Vec2 screen, int pointerId) {
    Pointer& p = pointers_[pointerId];
    p.data.pointerId = pointerId;
    // A pointer's first move has no earlier position to measure from, so its delta is zero.
    p.data.delta = p.seen ? screen - p.data.position : Vec2{};
    p.data.position = screen;
    p.seen = true;
    Hover(p, Top(screen));
    if (p.down) Drag(pointers_[pointerId]);
}

void EventSystem::PointerDown(Vec2 screen, int pointerId) {
    if (auto it = pointers_.find(pointerId); it != pointers_.end() && it->second.down)
        PointerUp(it->second.data.position, pointerId);  // a press that was never let go
    // Brings pointerEnter up to date for the new position before the takers are looked up from it.
    // The pointer isn't down yet, so this move can't drag.
    PointerMove(screen, pointerId);
    Pointer& p = pointers_[pointerId];
    PointerEventData& e = p.data;
    e.pressPosition = screen;
    e.delta = {};
    e.useDragThreshold = true;
    e.eligibleForClick = true;
    e.dragging = false;
    GameObject* hit = e.pointerEnter.get();
    e.rawPointerPress = hit;
    p.down = true;
    GameObject* downTaker = Taker<IPointerDownHandler>(hit);
    GameObject* clickTaker = Taker<IPointerClickHandler>(hit);
    // Kept apart from pointerPress because they can differ: with a down taker inside a click
    // taker, the inner one gets down and up while the outer one gets the click.
    p.clickTarget = clickTaker;
    e.pointerPress = downTaker ? downTaker : clickTaker;
    e.pointerDrag = Taker<IDragHandler>(hit);
    // Sent last, when the press is fully set up, so a handler can change it: clearing
    // useDragThreshold, for instance, makes the next move start the drag whatever its length.
    if (downTaker) Send(downTaker, e, &IPointerDownHandler::OnPointerDown, "OnPointerDown");
}

void EventSystem::PointerUp(Vec2 screen, int pointerId) {
    auto it = pointers_.find(pointerId);
    // A release without a press only moves the pointer; any pointer but the mouse then leaves the
    // screen.
    if (it == pointers_.end() || !it->second.down) {
        PointerMove(screen, pointerId);
        if (pointerId != kMousePointer) {
            Hover(pointers_[pointerId], nullptr);
            Forget(pointerId);
        }
        return;
    }
    // Runs while the pointer is still down, so the last stretch of movement reaches the drag, or
    // even starts one, before the release is handled.
    PointerMove(screen, pointerId);
    Pointer& p = pointers_[pointerId];
    PointerEventData& e = p.data;
    p.down = false;
    if (GameObject* press = e.pointerPress.get())
        Send(press, e, &IPointerUpHandler::OnPointerUp, "OnPointerUp");
    GameObject* click = p.clickTarget.get();
    // Compares click takers, not the elements hit: pressing a button's icon and letting go on its
    // label still clicks the button.
    if (e.eligibleForClick && click && Taker<IPointerClickHandler>(e.pointerEnter.get()) == click)
        Send(click, e, &IPointerClickHandler::OnPointerClick, "OnPointerClick");
    if (e.dragging)
        if (GameObject* d = e.pointerDrag.get())
            Send(d, e, &IEndDragHandler::OnEndDrag, "OnEndDrag");
    Pointer& after = pointers_[pointerId];
    after.data.dragging = false;
    after.data.eligibleForClick = false;
    after.data.pointerPress = nullptr;
    after.data.pointerDrag = nullptr;
    after.data.rawPointerPress = nullptr;
    after.clickTarget = nullptr;
    // A finger (or a scripted tap) leaves the screen; the mouse stays over
    // whatever it is over.
    if (pointerId != kMousePointer) {
        Hover(after, nullptr);
        Forget(pointerId);
    }
}

bool EventSystem::CentreOnScreen(GameObject& element, Vec2& screen, std::string* why) {
    auto fail = [why](std::string s) {
        if (why) *why = std::move(s);
        return false;
    };
    const std::string path = element.Path();
    if (!element.activeInHierarchy()) return fail(path + " is switched off");
    UILayout::Frame f;
    Canvas* canvas = nullptr;
    if (!UILayout::Compute(element.transform(), f, &canvas))
        return fail(path + " is not on a canvas");
    // `screen` is in screen pixels, ready to pass to PointerDown.
    if (!canvas->CanvasToScreenPoint(f.canvasRect().center(), screen))
        return fail(path + " is not in view of the canvas's camera");
    return true;
}

bool EventSystem::Click(GameObject* element, std::string* why) {
    auto fail = [why](std::string s) {
        if (why) *why = std::move(s);
        return false;
    };
    if (!element) return fail("there is no such element");
    const std::string path = element->Path();
    Vec2 screen;
    if (!CentreOnScreen(*element, screen, why)) return false;
    // Looked up before the tap, because handlers may change what lies there, as when a tap closes
    // a list.
    GameObject* top = Top(screen);
    PointerDown(screen, kScriptPointer);
    PointerUp(screen, kScriptPointer);
    if (top && top->transform()->IsChildOf(element->transform())) return true;
    if (top) return fail("the tap on " + path + " at " + Px(screen) + " landed on " + top->Path());
    return fail("nothing takes taps at " + Px(screen) + ", the centre of " + path);
}

bool EventSystem::Click(std::string_view path, std::string* why) {
    GameObject* go = gameObject()->world()->FindPath(path);
    if (!go) {
        if (why) *why = "there is no object at " + std::string(path);
        return false;
    }
    return Click(go, why);
}

void EventSystem::ProcessPointer(const InputSystem& input) {
    static const std::string kPrimary = InputSystem::KeyName("mouse 0");
    const Vec2 pos = input.pointer();
    // The first reading is only remembered, so a mouse at rest hovers over nothing until it moves
    // or is pressed. After that, a move is routed only when the position changes.
    if (!mouseSeen_ || !(pos == lastMouse_)) {
        if (mouseSeen_) PointerMove(pos, kMousePointer);
        mouseSeen_ = true;
        lastMouse_ = pos;
    }
    // Down is handled before up, so a press and release read in the same frame still make a whole
    // click.
    if (input.Down(kPrimary)) PointerDown(pos, kMousePointer);
    if (input.Up(kPrimary)) PointerUp(pos, kMousePointer);
}

}  // namespace eng
