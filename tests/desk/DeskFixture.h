#pragma once
// The booth with the officer at the desk: Ana's three documents laid out side
// by side, and the officer's eyes and buttons.

#include "desk/BoothFixture.h"
#include "desk/Comparison.h"
#include "desk/PlayerDeskController.h"
#include "desk/TipsManagersForDesk.h"
#include "desk/TooltipForDesk.h"
#include "engine/core/Camera.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace desk_test {

class Desk : public Booth {
protected:
    PlayerDeskController* desk = nullptr;
    eng::GameObject *passport = nullptr, *entry = nullptr, *work = nullptr;

    void SetUp() override {
        Booth::SetUp();
        if (HasFatalFailure()) return;
        desk = w.FindPath("Booth/DeskCamera")->GetComponent<PlayerDeskController>();
        ASSERT_NE(desk, nullptr);
        passport = w.FindPath("Queue/Ana/Passport");
        entry = w.FindPath("Queue/Ana/EntryPermit");
        work = w.FindPath("Queue/Ana/WorkPermit");
        ASSERT_TRUE(passport && entry && work);
        Citizen("Ana")->papers->PapersSpawn();
        const float xs[3] = {-0.25f, 0.0f, 0.25f};
        eng::GameObject* docs[3] = {passport, entry, work};
        for (int i = 0; i < 3; ++i) docs[i]->transform()->SetPosition({xs[i], 0.82f, 0.75f});
        w.Advance(1.0f);
    }

    void Look(eng::GameObject* target) {
        ASSERT_NE(target, nullptr);
        eng::Vec3 centre = target->transform()->position();
        if (auto* c = target->GetComponentInChildren<eng::Collider>()) centre = c->bounds().center;
        Eye()->LookAt(centre);
    }
    void Look(const std::string& path) {
        eng::GameObject* g = w.FindPath(path);
        ASSERT_NE(g, nullptr) << path;
        Look(g);
    }
    // A spot on the desk top.
    void LookAtDesk(float x, float z) { Eye()->LookAt({x, 0.8f, z}); }
    // Up into the sky, where the desk ray finds nothing.
    void LookAway() { Eye()->LookAt(Eye()->position() + eng::Vec3{0, 1, 0.2f}); }
    eng::Transform* Eye() { return desk->cam->transform(); }

    // A tap of a named button: read by the hands in the frame that follows.
    void Press(const std::string& button) {
        w.GetSystem<eng::InputSystem>().PressButton(button);
        w.Step(kFrame);
        w.Step(kFrame);
    }
    // Looks at `path`, taps "hand" and waits for the take to finish.
    void Take(eng::GameObject* target, float wait = 1.1f) {
        Look(target);
        Press("hand");
        w.Advance(wait);
    }
    void Take(const std::string& path, float wait = 1.1f) { Take(w.FindPath(path), wait); }
    void StampOnto(eng::GameObject* target) {
        Look(target);
        Press("stamp");
        w.Advance(1.5f);
    }
    int Marks(const eng::GameObject* on, const std::string& name) const {
        int n = 0;
        for (eng::Transform* c : on->transform()->children()) n += c->gameObject()->name == name;
        return n;
    }
    // Stamp marks wherever they landed.
    int MarksAnywhere() const {
        int n = 0;
        std::function<void(const eng::Transform*)> walk = [&](const eng::Transform* t) {
            const std::string& name = t->gameObject()->name;
            n += name == "ApprovedMark" || name == "DeniedMark";
            for (const eng::Transform* c : t->children()) walk(c);
        };
        for (const eng::Transform* r : w.Roots()) walk(r);
        return n;
    }
    eng::GameObject* Overlay(const std::string& name) {
        return w.FindPath("Booth/Canvas/Tips/" + name);
    }
    std::string PromptText() {
        return w.FindPath("Booth/Canvas/Prompt/Text")->GetComponent<eng::Text>()->text;
    }
};

}  // namespace desk_test
