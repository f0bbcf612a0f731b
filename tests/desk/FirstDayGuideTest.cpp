// The first day's guide in the game scene: one step at a time, each moving
// on when the player has done it; its X puts it away for the day, and the
// later days have none.

#include <gtest/gtest.h>

#include "desk/Comparison.h"
#include "desk/Computer.h"
#include "desk/FirstDayGuide.h"
#include "desk/Immigrant.h"
#include "desk/ImmigrantManager.h"
#include "desk/Papers.h"
#include "desk/Passport.h"
#include "desk/PlayerDeskController.h"
#include "desk/WorkDeskManager.h"
#include "engine/content/SceneManager.h"
#include "engine/core/World.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Text.h"

namespace {

// Loads the Main scene over an in-memory preference store and drives the guide by writing the
// state it watches on the desk, queue and computer. Shown() steps one frame before it reads the
// box, so each check sees the reaction to the lines above it, and an empty string means the box is
// hidden. The walk through the steps is one chain in which later checks rely on state left by
// earlier ones, so its order matters.
class Guide : public ::testing::Test {
protected:
    eng::World w;
    FirstDayGuide* guide = nullptr;

    void SetUp() override {
        eng::Prefs::Install(eng::Store::InMemory());
        eng::Prefs::SetInt("english", 50);
        auto& sm = w.GetSystem<eng::SceneManager>();
        std::string err;
        ASSERT_TRUE(sm.LoadList(err)) << err;
        ASSERT_TRUE(sm.LoadNow(*sm.Find("Main"), err)) << err;
        w.StepFrames(2);
        guide = w.FindPath("Booth/GuideCanvas")->GetComponent<FirstDayGuide>();
        ASSERT_NE(guide, nullptr);
    }
    void TearDown() override { eng::Prefs::Close(); }
    std::string Shown() {
        w.StepFrames(1);
        const eng::GameObject* box = w.FindPath("Booth/GuideCanvas/Box");
        if (!box->activeInHierarchy()) return "";
        return w.FindPath("Booth/GuideCanvas/Box/Step")->GetComponent<eng::Text>()->text;
    }
};

}  // namespace

TEST_F(Guide, EachStepMovesOnWhenItIsDone) {
    auto* work = guide->work.get();
    auto* queue = guide->queue.get();
    auto* desk = guide->desk.get();
    auto* pc = guide->computer.get();
    EXPECT_EQ(Shown(), "Walk to the desk (W A S D) and press E to sit down.");
    work->isWork = true;
    // step() is read without stepping a frame, so it still gives the old key; the next Shown()
    // lets the guide catch up.
    EXPECT_EQ(guide->step(), "guide.sit") << "a frame later";
    EXPECT_EQ(Shown(), "Turn on the computer and open Announcements to read today's rule.");
    // The day's announcement opened on the computer's desktop, then closed.
    eng::GameObject* desktop = pc->announcementPanel->transform()->parent()->gameObject();
    const bool desktopWas = desktop->activeSelf();
    desktop->SetActive(true);
    pc->announcementPanel->SetActive(true);
    // The announcement is open for this frame alone; without it the guide would never see the
    // panel active.
    w.StepFrames(1);
    pc->announcementPanel->SetActive(false);
    desktop->SetActive(desktopWas);
    EXPECT_EQ(Shown(), "Look at the round button and press E to call the first citizen.")
        << "the rule once read stays read";
    Immigrant* first = queue->sections[0][0].get();
    ASSERT_NE(first, nullptr);
    queue->activeImmigrant = first;
    EXPECT_EQ(Shown(), "Take the passport from the desk and read it: name, date and country.");
    eng::GameObject* passport = nullptr;
    for (const auto& doc : first->papers->spawnedPapers)
        if (doc && doc->GetComponent<Passport>()) passport = doc.get();
    ASSERT_NE(passport, nullptr);
    desk->movingObj = passport;
    // With the passport alone there is nothing to compare it with; with two
    // papers the fields are compared before the stamp.
    ASSERT_EQ(first->papers->spawnedPapers.size(), 1u);
    EXPECT_EQ(Shown(), "Take a stamp and stamp the passport: green admits, red refuses.");
    // The same passport listed twice is enough: the count going from 1 to 2 brings up the
    // comparison step.
    first->papers->spawnedPapers.push_back(first->papers->spawnedPapers[0]);
    EXPECT_EQ(Shown(), "Hold two documents and mark the same field on both to compare them.");
    desk->movingObj = nullptr;
    // The stamp alone carries the guide past the comparison, though no field was marked.
    passport->GetComponent<Passport>()->Approved();
    EXPECT_EQ(Shown(), "Give the papers back: hold C over each one and let go over the citizen.");
    // The day's end outranks the citizen still at the window; isOpen then picks between shutting
    // down (true) and going home (false).
    queue->dayEnd = true;
    pc->isOpen = true;
    EXPECT_EQ(Shown(), "The queue is done: shut the computer down from its start menu.");
    pc->isOpen = false;
    EXPECT_EQ(Shown(), "Press H to go home with the day's wage.");
    work->isWork = false;
    EXPECT_EQ(Shown(), "") << "the day is done";
}

TEST_F(Guide, ItsCloseButtonPutsItAwayAndTheLaterDaysHaveNone) {
    ASSERT_NE(Shown(), "");
    guide->Close();
    EXPECT_EQ(Shown(), "");
    // Closing is remembered under this key, so deleting it brings the box back without reloading
    // the scene.
    eng::Prefs::DeleteKey(FirstDayGuide::kClosedKey);
    EXPECT_NE(Shown(), "");
    // The guide is visible again by now, so the empty text comes from the day and not from the
    // earlier Close().
    guide->queue->section = 2;
    EXPECT_EQ(Shown(), "");
}
