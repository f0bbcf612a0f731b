// The hand-over at the window: documents dragged with "drag" held and let
// go over the citizen, the ruling the passport carries back, the unstamped
// passport refused, the deals of the citizens who offer one, and a document
// dragged out of a desk hand.

#include "desk/DeskFixture.h"
#include "desk/DragDropScript.h"
#include "desk/Quest.h"
#include "desk/Quests.h"
#include "desk/TalkPanel.h"

using namespace desk_test;

namespace {

class HandOver : public Desk {
protected:
    DragDropScript* drag = nullptr;
    Quests* quests = nullptr;

    void SetUp() override {
        Desk::SetUp();
        if (HasFatalFailure()) return;
        drag = desk->GetComponent<DragDropScript>();
        quests = w.FindPath("Booth/Quests")->GetComponent<Quests>();
        ASSERT_TRUE(drag && quests);
    }

    // Calls `name` to the window and lays his papers apart on the desk.
    Immigrant* Call(const std::string& name) {
        Immigrant* im = CallAndWaitForPapers(name);
        EXPECT_TRUE(im->dropedDocuments);
        float x = -0.3f;
        for (auto& doc : im->papers->spawnedPapers)
            if (doc) doc->transform()->SetPosition({x += 0.25f, 0.82f, 0.75f});
        w.Advance(0.5f);
        return im;
    }
    eng::GameObject* Paper(const std::string& citizen, const std::string& doc) {
        return w.FindPath(doc) ? w.FindPath(doc) : w.FindPath("Queue/" + citizen + "/" + doc);
    }
    // Holds "drag" on `doc`, carries it to `to` (the desk when null) and lets go.
    void Drag(eng::GameObject* doc, eng::GameObject* to) {
        auto& input = w.GetSystem<eng::InputSystem>();
        Look(doc);
        w.Step(kFrame);
        input.HoldButton("drag");
        w.StepFrames(2, kFrame);
        if (to)
            Look(to);
        else
            LookAtDesk(0.5f, 0.6f);
        w.StepFrames(2, kFrame);
        input.ReleaseButton("drag");
        w.StepFrames(2, kFrame);
    }
    static bool Gone(const eng::Ref<eng::GameObject>& g) { return !g || g->IsDestroying(); }
};

struct DealCase {
    bool general, medic;
    const char* country;
    bool approve;
    int paid;
};
void PrintTo(const DealCase& c, std::ostream* os) {
    *os << (c.general ? "general " : "") << (c.medic ? "medic " : "") << '"' << c.country << "\" "
        << (c.approve ? "approved" : "denied");
}

class Deals : public HandOver, public ::testing::WithParamInterface<DealCase> {};

}  // namespace

TEST_P(Deals, ADeniedCitizenOfTheDealsCountryPaysFiveAsWrittenExactly) {
    const DealCase c = GetParam();
    eng::Prefs::SetInt("money", 10);
    quests->racistGeneralQuest = c.general;
    quests->medicQuest = c.medic;
    Immigrant* ana = Call("Ana");
    eng::Ref<eng::GameObject> passport = Paper("Ana", "Passport");
    auto* pass = passport->GetComponent<Passport>();
    pass->_country = c.country;
    c.approve ? pass->Approved() : pass->Denied();
    Drag(passport.get(), ana->gameObject());
    EXPECT_TRUE(Gone(passport)) << "handed back";
    EXPECT_EQ(ana->papers->papersCount, 2);
    EXPECT_EQ(ana->myEnum, c.approve ? ImmigrandEnum::Access : ImmigrandEnum::Reject);
    EXPECT_EQ(eng::Prefs::GetInt("money"), 10 + c.paid);
    EXPECT_EQ(Plays("sounds/coins_win.wav").size(), c.paid ? 1u : 0u);
    EXPECT_EQ(Plays("sounds/document_give.wav").size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Countries, Deals,
    ::testing::Values(
        DealCase{true, false, "SOSHI", false, 5}, DealCase{true, false, "Soshi", false, 5},
        DealCase{true, false, "soshi", false, 5}, DealCase{true, false, "Soshi ", false, 0},
        DealCase{true, false, "SoShi", false, 0}, DealCase{true, false, "Soshí", false, 0},
        DealCase{true, false, "Soshi", true, 0}, DealCase{false, true, "Soshi", false, 0},
        DealCase{false, false, "Soshi", false, 0}, DealCase{true, true, "Yeleshi", false, 5},
        DealCase{true, true, "YELESHI", false, 5}, DealCase{false, true, "yeleshi", false, 5},
        DealCase{true, false, "Yeleshi", false, 0}));

namespace {
class SpyDeal : public HandOver, public ::testing::WithParamInterface<const char*> {};
}  // namespace

TEST_P(SpyDeal, AnyDocumentBackSendsHimAwayRefusedAndTakesHisDeal) {
    const std::string deal = GetParam();
    const std::string other = deal == "medic" ? "racistgeneral" : "medic";
    Immigrant* boris = Citizen("Boris");
    boris->GetComponent<Quest>()->questName = deal;
    Call("Boris");
    // His passport approved first: the ruling he carries is Access, for now.
    eng::GameObject* passport = Paper("Boris", "Passport");
    passport->GetComponent<Passport>()->Approved();
    Drag(passport, boris->gameObject());
    EXPECT_EQ(boris->myEnum, ImmigrandEnum::Access);
    EXPECT_EQ(eng::Prefs::GetInt(deal), 0);
    Drag(Paper("Boris", "WorkPermit"), boris->gameObject());
    EXPECT_EQ(eng::Prefs::GetInt(deal), 50);
    EXPECT_EQ(eng::Prefs::GetInt(other), 0);
    EXPECT_EQ(quests->medicQuest, deal == "medic");
    EXPECT_EQ(quests->racistGeneralQuest, deal == "racistgeneral");
    EXPECT_EQ(boris->myEnum, ImmigrandEnum::Reject);
    EXPECT_EQ(boris->papers->papersCount, 0);
    // All his papers are back: he goes, refused, and that was right.
    eng::Ref<Immigrant> gone = boris;
    manager->_next = false;
    EXPECT_LT(StepUntil([&] { return manager->_next; }), 30) << "his verdict ran";
    EXPECT_FALSE(gone) << "he reached the exit";
    EXPECT_EQ(manager->penalty, 0);
    EXPECT_TRUE(PenaltyText().empty());
}

INSTANTIATE_TEST_SUITE_P(Quests, SpyDeal, ::testing::Values("medic", "racistgeneral"));

TEST_F(HandOver, AnUnstampedPassportFallsBackOntoTheDeskWithTheThought) {
    eng::Prefs::SetInt("english", 50);
    Immigrant* ana = Call("Ana");
    eng::GameObject* passport = Paper("Ana", "Passport");
    // The drag tip comes a moment after the ray rests on a document.
    Look(passport);
    w.Advance(0.6f);
    EXPECT_TRUE(Overlay("DragDocuments")->activeSelf());
    EXPECT_TRUE(w.FindPath("Booth/Canvas/Drag")->activeSelf()) << "the drag button is offered";
    Drag(passport, ana->gameObject());
    EXPECT_FALSE(Overlay("DragDocuments")->activeSelf());
    ASSERT_FALSE(passport->IsDestroying());
    EXPECT_EQ(passport->transform()->parent(), nullptr);
    EXPECT_TRUE(passport->GetComponent<eng::Collider>()->enabled());
    EXPECT_FALSE(passport->GetComponent<eng::Rigidbody>()->isKinematic);
    EXPECT_EQ(drag->targetObj.get(), nullptr);
    EXPECT_EQ(ana->papers->papersCount, 3);
    EXPECT_EQ(ana->myEnum, ImmigrandEnum::Query) << "no ruling yet";
    EXPECT_EQ(TalkPanel::Instance->talkText->text, "I forgot to stamp the passport.");
    EXPECT_EQ(Plays("sounds/document_drop.wav").size(), 1u);
    w.Advance(1.0f);
    EXPECT_NEAR(passport->transform()->position().y, 0.8f, 0.1f) << "it lies on the desk";
    // Let go over the desk, it falls back there too.
    Drag(passport, nullptr);
    EXPECT_FALSE(passport->IsDestroying());
    EXPECT_EQ(passport->transform()->parent(), nullptr);
    EXPECT_EQ(ana->papers->papersCount, 3);
    EXPECT_EQ(Plays("sounds/document_drop.wav").size(), 2u);
}

// Wherever a carried document is let go of short of the citizen, it comes to
// rest on the desk top, flat, where the desk ray finds it again: never
// through the desk onto the floor.
TEST_F(HandOver, ADocumentLetGoOfAnywhereComesToRestOnTheDesk) {
    struct Release {
        const char* name;
        eng::Vec3 lookAt;  // where the view is when the drag is let go (null: the citizen)
        bool atCitizen;
    } releases[] = {
        {"over the desk", {0.3f, 0.8f, 0.6f}, false},
        {"past the desk's edge, over the floor", {1.6f, 0.0f, 0.4f}, false},
        {"looking straight down", {0.0f, 0.0f, -0.25f}, false},
        {"over the citizen, unstamped", {}, true},
    };
    Immigrant* ana = Call("Ana");
    eng::GameObject* top = w.FindPath("Booth/Desk/Top");
    ASSERT_NE(top, nullptr);
    const eng::Bounds deskTop = top->GetComponent<eng::Collider>()->bounds();
    for (const Release& r : releases) {
        SCOPED_TRACE(r.name);
        eng::GameObject* passport = Paper("Ana", "Passport");
        auto& input = w.GetSystem<eng::InputSystem>();
        Look(passport);
        w.Step(kFrame);
        input.HoldButton("drag");
        w.StepFrames(2, kFrame);
        if (r.atCitizen)
            Look(ana->gameObject());
        else
            Eye()->LookAt(r.lookAt);
        w.StepFrames(2, kFrame);
        input.ReleaseButton("drag");
        w.StepFrames(2, kFrame);
        w.Advance(2.0f);
        ASSERT_FALSE(passport->IsDestroying());
        const eng::Vec3 p = passport->transform()->position();
        EXPECT_GE(p.y, deskTop.max().y - 0.01f) << "on the desk top, not under it";
        EXPECT_LE(p.y, deskTop.max().y + 0.06f) << "lying flat, come to rest";
        EXPECT_TRUE(p.x > deskTop.min().x && p.x < deskTop.max().x && p.z > deskTop.min().z &&
                    p.z < deskTop.max().z)
            << "within the desk's reach: " << p.x << ", " << p.z;
        EXPECT_GT(eng::Vec3::Dot(passport->transform()->up(), {0, 1, 0}), 0.95f) << "flat";
        EXPECT_EQ(ana->papers->papersCount, 3) << "nothing given";
    }
}

TEST_F(HandOver, ADocumentDraggedOutOfAHandLeavesThatHandFree) {
    Immigrant* ana = Call("Ana");
    eng::GameObject* pass = Paper("Ana", "Passport");
    eng::Ref<eng::GameObject> entryPermit = Paper("Ana", "EntryPermit");
    eng::GameObject* workPermit = Paper("Ana", "WorkPermit");
    Comparison* cmp = desk->comparision.get();
    // A hand holds its document up before the eyes, where the desk ray finds
    // it: a document held low beside the view moves with the camera, so no
    // turning brings it into the ray. One hand at a time, or it hides the desk.
    const eng::Vec3 low1 = desk->takeItemPos->localPosition();
    const eng::Vec3 low2 = desk->takeItemPos2->localPosition();
    const eng::Vec3 up{0.0f, 0.0f, 0.45f};
    Take(pass);
    desk->takeItemPos2->SetLocalPosition(up);
    Take(entryPermit.get());
    ASSERT_EQ(desk->movingObj.get(), pass);
    ASSERT_EQ(desk->movingObj2.get(), entryPermit.get());
    // The entry permit, from the second hand, back to Ana.
    Drag(entryPermit.get(), ana->gameObject());
    EXPECT_TRUE(Gone(entryPermit));
    EXPECT_EQ(ana->papers->papersCount, 2);
    EXPECT_EQ(ana->myEnum, ImmigrandEnum::Query) << "only the passport carries a ruling";
    EXPECT_EQ(desk->movingObj2.get(), nullptr);
    EXPECT_EQ(desk->movingObjName2, "");
    EXPECT_EQ(cmp->handObj2.get(), nullptr);
    EXPECT_EQ(desk->movingObj.get(), pass) << "the other hand keeps its document";
    w.Step(kFrame);
    Take(workPermit);
    EXPECT_EQ(desk->movingObj2.get(), workPermit) << "the freed hand takes the next one";
    EXPECT_EQ(desk->movingObjName2, "Work permit");
    EXPECT_EQ(cmp->handObj2.get(), workPermit);
    // The passport from the first hand, let go over the desk: that hand is free too.
    desk->takeItemPos2->SetLocalPosition(low2);
    desk->takeItemPos->SetLocalPosition(up);
    Drag(pass, nullptr);
    EXPECT_EQ(pass->transform()->parent(), nullptr);
    EXPECT_EQ(desk->movingObj.get(), nullptr);
    EXPECT_EQ(desk->movingObjName, "");
    EXPECT_EQ(cmp->handObj1.get(), nullptr);
    w.Advance(1.0f);
    desk->takeItemPos->SetLocalPosition(low1);
    Take(pass);
    EXPECT_EQ(desk->movingObj.get(), pass);
    EXPECT_EQ(desk->movingObjName, "Passport");
}

TEST_F(HandOver, DealsTakenInAnEarlierSessionAreOnFromTheStart) {
    eng::Prefs::SetInt("racistgeneral", 50);
    eng::Prefs::SetInt("medic", 5);
    auto* later = w.CreateObject("Later")->AddComponent<Quests>();
    w.Step(kFrame);
    EXPECT_TRUE(later->racistGeneralQuest);
    EXPECT_FALSE(later->medicQuest) << "a flag is set above 5";
}
