#pragma once
// The booth test scene, loaded into a fresh world with an empty store, and
// the few moves a test makes in place of the officer's hands.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include "desk/Immigrant.h"
#include "desk/ImmigrantManager.h"
#include "desk/Papers.h"
#include "desk/Passport.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/HeadlessAudio.h"
#include "engine/content/SceneManager.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Collider.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Text.h"

namespace desk_test {

inline constexpr float kFrame = 1.0f / 60.0f;

class Booth : public ::testing::Test {
protected:
    eng::World w;
    ImmigrantManager* manager = nullptr;

    void SetUp() override {
        eng::Prefs::Install(eng::Store::InMemory());
        w.random().Seed(11);
        auto& sm = w.GetSystem<eng::SceneManager>();
        std::string err;
        ASSERT_TRUE(sm.LoadList(err)) << err;
        const eng::SceneInfo* booth = sm.Find("TestBooth");
        ASSERT_NE(booth, nullptr);
        ASSERT_TRUE(sm.LoadNow(*booth, err)) << err;
        eng::GameObject* m = w.FindPath("Booth/Manager");
        ASSERT_NE(m, nullptr);
        manager = m->GetComponent<ImmigrantManager>();
        ASSERT_NE(manager, nullptr);
        // Today's citizens are switched on in the first frame and start in the second.
        w.StepFrames(2, kFrame);
        if (StartsSeated()) SitDown();
    }
    // The officer walks into the booth; most tests want him at the desk already.
    virtual bool StartsSeated() const { return true; }

    // What the player does: walks up to the desk, looks at it and presses
    // "keye"; the view changes 1 s later and the curtain goes up 2 s after
    // that. What played on the way is forgotten, so a test hears only its own.
    void SitDown() {
        WalkForward(1.0f);
        eng::GameObject* top = w.FindPath("Booth/Desk/Top");
        ASSERT_NE(top, nullptr);
        LookWalking(top);
        PressButton("keye");
        w.Advance(3.2f);
        ASSERT_TRUE(w.FindPath("Booth/DeskCamera")->activeInHierarchy()) << "he sat down";
        w.GetSystem<eng::AudioSystem>().headless()->Clear();
    }
    // The walking officer pushes the stick forward for `seconds`.
    void WalkForward(float seconds) {
        auto& input = w.GetSystem<eng::InputSystem>();
        input.SetAxis("Vertical", 1);
        w.Advance(seconds);
        input.SetAxis("Vertical", 0);
        w.Step(kFrame);
    }
    // Turns the walking officer's eyes to the centre of what can be hit.
    void LookWalking(eng::GameObject* target) {
        eng::Vec3 centre = target->transform()->position();
        if (auto* c = target->GetComponentInChildren<eng::Collider>()) centre = c->bounds().center;
        w.FindPath("Booth/PlayerMotor/Eyes")->transform()->LookAt(centre);
        // The ray looks in the next frame; what it found is acted on in the one after.
        w.StepFrames(2, kFrame);
    }
    // A tap of a named button, read in the frame that follows.
    void PressButton(const std::string& button) {
        w.GetSystem<eng::InputSystem>().PressButton(button);
        w.Step(kFrame);
        w.Step(kFrame);
    }
    void TearDown() override { eng::Prefs::Close(); }

    Immigrant* Citizen(const std::string& name) {
        eng::GameObject* g = w.FindPath("Queue/" + name);
        return g ? g->GetComponent<Immigrant>() : nullptr;
    }
    // Leaves only `name` in today's list, so Next calls him.
    void OnlyToday(const std::string& name) {
        auto* day = manager->Day(manager->section);
        day->erase(std::remove_if(
                       day->begin(), day->end(),
                       [&](const eng::Ref<Immigrant>& c) { return c->gameObject()->name != name; }),
                   day->end());
    }
    // Steps frames until `done` holds or `limit` seconds pass; the time it took.
    double StepUntil(const std::function<bool()>& done, double limit = 30) {
        const double start = w.time().time;
        while (!done() && w.time().time - start < limit) w.Step(kFrame);
        return w.time().time - start;
    }
    // Calls only `name` to the window and steps until his papers lie on the desk.
    Immigrant* CallAndWaitForPapers(const std::string& name) {
        OnlyToday(name);
        Immigrant* im = Citizen(name);
        manager->Next();
        StepUntil([&] { return im->dropedDocuments; });
        return im;
    }
    // What the hand-over does with each document: stamps the passport, gives
    // every document back and records the ruling.
    void HandBackAll(Immigrant* im, bool approve) {
        Papers* p = im->papers.get();
        ASSERT_NE(p, nullptr);
        for (auto& doc : p->spawnedPapers) {
            eng::GameObject* d = doc.get();
            if (!d) continue;
            if (auto* pass = d->GetComponent<Passport>())
                approve ? pass->Approved() : pass->Denied();
            eng::Destroy(d);
            --p->papersCount;
        }
        approve ? im->SetEnumAccess() : im->SetEnumReject();
    }
    std::string PenaltyText() { return manager->penaltyText->text; }
    std::vector<eng::PlayRecord> Plays(const std::string& clip = "") {
        return w.GetSystem<eng::AudioSystem>().headless()->PlaysOf(clip);
    }
};

}  // namespace desk_test
