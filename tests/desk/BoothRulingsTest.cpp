// What the officer's rulings leave behind at the booth: one penalty per
// wrong ruling however often the verdict runs, the later days' queues, what
// an admitted spy or farmer brings, the slots a citizen's eight lines go
// through, his lines and reason in each language, and the stamp pressed last.

#include "desk/BoothFixture.h"
#include "desk/Dialog.h"
#include "desk/DialogAndReasonTranslator.h"
#include "desk/Reason.h"
#include "engine/anim/Animator.h"
#include "engine/content/FieldAccess.h"
#include "shell/Language.h"

using namespace desk_test;

namespace {
struct Rulings : Booth {};
}  // namespace

TEST_F(Rulings, AVerdictCalledWhileTheCitizenLeavesChargesOnce) {
    Immigrant* ana = CallAndWaitForPapers("Ana");
    eng::Ref<Immigrant> ref = ana;
    HandBackAll(ana, false);  // she should have been let through
    StepUntil([&] { return ana->speed == Immigrant::WALK_SPEED; }, 5);
    ana->NextImmigrantOpen();  // the verdict step, early, while she walks off
    EXPECT_EQ(manager->penalty, 1);
    StepUntil([&] { return !ref; }, 5);
    ASSERT_FALSE(ref) << "gone at the reject exit before the 3 s verdict";
    w.Advance(3.5f);
    EXPECT_EQ(manager->penalty, 1) << "the verdict that runs after she left charges nothing";
}

TEST_F(Rulings, TheSixthDaysQueueStandsOutsideOnItsDay) {
    Immigrant* chen = Citizen("Chen");
    manager->Day(2)->clear();
    manager->Day(6)->push_back(chen);
    manager->section = 6;
    w.Step(kFrame);
    EXPECT_TRUE(chen->gameObject()->activeInHierarchy());
}

// Admitting a citizen of the second day: the spy counts toward the ending,
// the farmer leaves his gift on the desk.
struct AdmittedCase {
    const char* citizen;
    int spies;  // "endgamescp" after
    bool gift;
};
inline void PrintTo(const AdmittedCase& c, std::ostream* os) {
    *os << c.citizen;
}
struct Admitted : Rulings, ::testing::WithParamInterface<AdmittedCase> {};

TEST_P(Admitted, LeavesWhatHeBrings) {
    const AdmittedCase& c = GetParam();
    manager->section = 2;
    w.StepFrames(2, kFrame);
    eng::GameObject* apples = w.FindPath("Queue/Dana/Apples");
    ASSERT_NE(apples, nullptr);
    Immigrant* im = CallAndWaitForPapers(c.citizen);
    ASSERT_TRUE(im->dropedDocuments);
    HandBackAll(im, true);
    StepUntil([&] { return im->speed == Immigrant::WALK_SPEED; }, 5);
    EXPECT_EQ(eng::Prefs::GetInt("endgamescp"), c.spies);
    EXPECT_EQ(apples->activeSelf(), c.gift);
    if (c.gift) {
        eng::Vec3 spawn = im->papers->papersSpawnPoint->position();
        // He stands over a metre from there; he may have turned to go this frame.
        EXPECT_LT(eng::Vec3::Distance(apples->transform()->position(), spawn), 0.3f)
            << "laid where the documents lie";
    }
}

INSTANTIATE_TEST_SUITE_P(SecondDay, Admitted,
                         ::testing::Values(AdmittedCase{"Chen", 2, false},
                                           AdmittedCase{"Dana", 0, true}),
                         [](const auto& info) { return std::string(info.param.citizen); });

TEST_F(Rulings, EightLinesGoThroughTheThreeSlotsInTurn) {
    // After each line: what each slot does. S shown, B going back, - hidden.
    struct Case {
        int slot;  // the slot the line appears in
        const char* states;
    };
    const Case kLines[8] = {{0, "S--"}, {1, "SS-"}, {2, "BSS"}, {0, "SBS"},
                            {1, "SSB"}, {2, "BSS"}, {0, "SBS"}, {1, "SSB"}};
    Dialog* d = Citizen("Ana")->dialog.get();
    auto lines = d->Lines();
    for (size_t i = 0; i < 8; ++i) *lines[i] = "L" + std::to_string(i + 1);
    eng::GameObject* slots[3] = {d->UIText1.get(), d->UIText2.get(), d->UIText3.get()};
    d->DialogStart();
    for (size_t i = 0; i < 8; ++i) {
        SCOPED_TRACE("line " + std::to_string(i + 1));
        const std::string shown = "L" + std::to_string(i + 1) + "</color>";
        eng::GameObject* slot = slots[kLines[i].slot];
        StepUntil(
            [&] {
                return slot->activeSelf() &&
                       slot->GetComponentInChildren<eng::Text>(true)->text == shown;
            },
            5);
        w.StepFrames(3, kFrame);
        std::string states;
        for (eng::GameObject* s : slots)
            states += !s->activeSelf()                                      ? '-'
                      : s->GetComponent<eng::Animator>()->IsInState("Back") ? 'B'
                                                                            : 'S';
        EXPECT_EQ(states, kLines[i].states);
        EXPECT_EQ(slot->GetComponentInChildren<eng::Text>(true)->text, shown);
    }
}

TEST_F(Rulings, EachLanguageGivesItsOwnEightLinesAndReason) {
    static const char* kPrefix[8] = {"eng", "chi", "rus", "spa", "ger", "por", "fre", "tur"};
    Immigrant* ana = Citizen("Ana");
    const std::string at = "Queue/Ana:DialogAndReasonTranslator.";
    std::string err;
    for (const char* p : kPrefix) {
        for (int i = 1; i <= 8; ++i) {
            std::string key = std::string(p) + std::to_string(i) + "Txt";
            ASSERT_TRUE(eng::SetField(w, at + key, eng::Value(key), err)) << err;
        }
        std::string key = std::string(p) + "Reason";
        ASSERT_TRUE(eng::SetField(w, at + key, eng::Value(key), err)) << err;
    }
    auto* translator = ana->GetComponent<DialogAndReasonTranslator>();
    for (size_t l = 0; l < 8; ++l) {
        SCOPED_TRACE(shell::kLanguageKeys[l]);
        eng::Prefs::DeleteAll();
        eng::Prefs::SetInt(shell::kLanguageKeys[l], 50);
        translator->Start();
        auto lines = ana->dialog->Lines();
        for (size_t i = 0; i < 8; ++i)
            EXPECT_EQ(*lines[i], std::string(kPrefix[l]) + std::to_string(i + 1) + "Txt")
                << "line " << i + 1;
        EXPECT_EQ(ana->GetComponent<Reason>()->reason, std::string(kPrefix[l]) + "Reason");
    }
}

TEST_F(Rulings, ApprovingADeniedPassportLeavesItApprovedOnly) {
    auto* pass = w.FindPath("Queue/Ana/Passport")->GetComponent<Passport>();
    pass->Denied();
    pass->Approved();
    EXPECT_TRUE(pass->approved);
    EXPECT_FALSE(pass->denied);
}

TEST_F(Rulings, ACitizenWithNoReasonEmptiesTheDetailsOfTheLastOne) {
    OnlyToday("Ana");
    manager->Next();  // Ana woke with no language chosen: her reason is empty
    ASSERT_EQ(Citizen("Ana")->GetComponent<Reason>()->reason, "");
    manager->detailsText->text = "He had no entry permit.";
    manager->PENALTY();
    EXPECT_EQ(manager->detailsText->text, "");
}
