// The citizen's documents on the desk, the "Give" label, the talk at the
// window, the officer's thoughts and the documents' labels.

#include "desk/BoothFixture.h"
#include "desk/Dialog.h"
#include "desk/DialogAndReasonTranslator.h"
#include "desk/DragDropScript.h"
#include "desk/FatMan.h"
#include "desk/ItemInfo.h"
#include "desk/PlayerDeskController.h"
#include "desk/Reason.h"
#include "desk/TalkPanel.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/render/Outline.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMesh.h"
#include "shell/LanguageManager.h"

using namespace desk_test;

namespace {
// The empty struct gives these tests their own suite name while taking the set-up and helpers of
// Booth unchanged. The test framework builds a new fixture object for each test, so citizens
// handled in one test are not carried over into another.
struct Window : Booth {};
}  // namespace

// The hand-back is imitated without dragging: a document is destroyed and the count is lowered by
// hand. goTime is read at the top of each pass, so it is checked with 3, 2 and 1 documents left
// and must turn true only once the count is 0.
TEST_F(Window, ACitizenLeavesOnlyAfterTheLastOfHisThreeDocuments) {
    Immigrant* ana = CallAndWaitForPapers("Ana");
    Papers* p = ana->papers.get();
    ASSERT_EQ(p->papersCount, 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(ana->goTime);
        eng::Destroy(p->spawnedPapers[static_cast<size_t>(i)].get());
        --p->papersCount;
        // The ruling is given with the first document, while two are still out. The passes that
        // follow therefore prove that a ruling alone does not send the citizen off.
        if (i == 0) ana->SetEnumAccess();
        // The citizen reacts to the count in his own update, so frames have to run before his
        // speed is read.
        w.StepFrames(2);
        // The last pass is left out because he is expected to be walking by then, which is checked
        // after the loop.
        if (i < 2) {
            EXPECT_EQ(ana->speed, Immigrant::STOP_SPEED) << "still at the window after " << i + 1;
        }
    }
    EXPECT_TRUE(ana->goTime);
    EXPECT_EQ(ana->speed, Immigrant::WALK_SPEED);
}

// Three things are tested in turn: which documents are laid again, the 2 s lock after a press, and
// the refusal while a document is held.
TEST_F(Window, LayingThePapersAgainBringsBackOnlyTheOnesStillOnTheDesk) {
    Immigrant* ana = CallAndWaitForPapers("Ana");
    Papers* p = ana->papers.get();
    eng::GameObject* given = p->spawnedPapers[0].get();
    eng::Destroy(given);
    --p->papersCount;
    w.Advance(2.5f);
    // Knock the two left on the desk somewhere else, then lay them again.
    for (size_t i = 1; i < 3; ++i) p->spawnedPapers[i]->transform()->SetPosition({3, 5, 3});
    // No frame runs between this call and the distance checks, so the documents must be moved by
    // the call itself and gravity has no time to shift them. That is why 0.01 is enough as a
    // margin.
    manager->RestartPapersDocuments();
    EXPECT_TRUE(manager->_delayRestartPapers);
    eng::Vec3 spawn = p->papersSpawnPoint->position();
    // Slot 0 belongs to the destroyed document, and reading a transform through it would fail, so
    // the loop begins at 1.
    for (size_t i = 1; i < 3; ++i)
        EXPECT_LT(eng::Vec3::Distance(p->spawnedPapers[i]->transform()->position(), spawn), 0.01f);
    EXPECT_FALSE(p->spawnedPapers[0]) << "the one handed back stays gone";
    // A second press within 2 s does nothing; after 2 s it works again.
    p->spawnedPapers[1]->transform()->SetPosition({3, 5, 3});
    // The lock from the first press is still set, so document 1 has to stay where it was just put,
    // well over 1 unit from the spawn point.
    manager->RestartPapersDocuments();
    EXPECT_GT(eng::Vec3::Distance(p->spawnedPapers[1]->transform()->position(), spawn), 1.0f);
    w.Advance(2.1f);
    EXPECT_FALSE(manager->_delayRestartPapers);
    // Not while a hand holds a document.
    auto* desk = w.FindPath("Booth/DeskCamera")->GetComponent<PlayerDeskController>();
    // The hold is imitated by setting the field. The lock was just seen open, so a refusal now can
    // come only from the held document. Document 1 is the one measured while document 2 is held,
    // which shows that the whole laying is refused and not just the held document.
    desk->movingObj = p->spawnedPapers[2].get();
    p->spawnedPapers[1]->transform()->SetPosition({3, 5, 3});
    manager->RestartPapersDocuments();
    EXPECT_GT(eng::Vec3::Distance(p->spawnedPapers[1]->transform()->position(), spawn), 1.0f);
    w.Step(kFrame);
    // Three presses were made and two of them were refused, yet three clicks are expected: the
    // sound does not depend on whether the papers are laid.
    EXPECT_EQ(Plays("sounds/computer_click.wav").size(), 3u) << "the button clicks every time";
}

// The label needs two things at once: the desk ray on the citizen and a document in the hand. The
// test first gives the ray alone, then both, then takes away the document, and last the ray.
TEST_F(Window, TheCitizenIsLabelledGiveWhileADocumentIsDraggedOverHim) {
    eng::Prefs::SetInt("english", 50);
    Immigrant* ana = CallAndWaitForPapers("Ana");
    auto* desk = w.FindPath("Booth/DeskCamera")->GetComponent<PlayerDeskController>();
    auto* drag = w.FindPath("Booth/DeskCamera")->GetComponent<DragDropScript>();
    auto* info = ana->GetComponent<ItemInfo>();
    auto* outline = ana->GetComponent<eng::Outline>();
    // The desk camera looks at the citizen at the window.
    eng::Transform* cam = desk->transform();
    // The aim is raised 1 unit above his origin so that the ray meets his body.
    cam->LookAt(ana->transform()->position() + eng::Vec3{0, 1.0f, 0});
    w.Step(kFrame);
    ASSERT_EQ(desk->hit.gameObject(), ana->gameObject()) << "the desk ray reaches him";
    eng::Text* label = desk->deskInfoText.get();
    // Whatever the desk's label said of the last thing looked at goes.
    label->text = "Next";
    w.Step(kFrame);
    EXPECT_EQ(info->itemInfo, "");
    EXPECT_EQ(label->text, "");
    EXPECT_FALSE(outline->enabled());
    drag->targetObj = ana->papers->spawnedPapers[0];
    w.StepFrames(2);
    EXPECT_EQ(info->itemInfo, "Give");
    EXPECT_EQ(label->text, "Give") << "the desk's label says it";
    EXPECT_TRUE(outline->enabled());
    // The English key has to go before the Turkish one is set, or two languages would count as
    // chosen. The document stays in the hand meanwhile, so the change to "Ver" shows that the word
    // is looked up again while dragging.
    eng::Prefs::DeleteAll();
    eng::Prefs::SetInt("turkish", 50);
    w.Step(kFrame);
    EXPECT_EQ(info->itemInfo, "Ver");
    drag->targetObj = nullptr;
    w.Step(kFrame);
    EXPECT_EQ(info->itemInfo, "");
    EXPECT_FALSE(outline->enabled());
    drag->targetObj = ana->papers->spawnedPapers[0];
    cam->LookAt({0, 0, -5});
    w.Step(kFrame);
    EXPECT_FALSE(outline->enabled()) << "the ray left him";
}

TEST_F(Window, ThreeLinesComeAtHalfTwoAndFourSecondsThenTheSlotsGo) {
    Immigrant* ana = Citizen("Ana");
    Dialog* d = ana->dialog.get();
    eng::Prefs::SetInt("english", 50);
    // The translator ran at start with no language: write the lines as it would now.
    d->_text1 = "one";
    d->_text2 = "two";
    d->_text3 = "three";
    d->DialogStart();
    // No frame has run since DialogStart, so t0 is the very start of the talk and the times below
    // are measured from it.
    const double t0 = w.time().time;
    auto* slot1 = d->UIText1.get();
    auto* slot3 = d->UIText3.get();
    auto* line3 = d->text3.get();
    // StepUntil returns the time spent in this one wait. That equals the time since the start only
    // here; the later waits begin where the last one ended and so are compared through t0.
    double shown1 = StepUntil([&] { return slot1->activeSelf(); });
    EXPECT_NEAR(shown1, 0.5, 2 * kFrame);
    StepUntil([&] { return d->UIText2->activeSelf(); });
    EXPECT_NEAR(w.time().time - t0, 2.0, 2 * kFrame);
    auto* a1 = slot1->GetComponent<eng::Animator>();
    EXPECT_FALSE(a1->IsInState("Back"));
    StepUntil([&] { return slot3->activeSelf(); });
    EXPECT_NEAR(w.time().time - t0, 4.0, 2 * kFrame);
    // The closing tag is added when the line is shown. Translated lines begin with an opening
    // color tag and have no closing one, so the two make a pair; the bare "three" used here shows
    // just the added half.
    EXPECT_EQ(line3->GetComponentInChildren<eng::TextMesh>(true)->text, "three</color>");
    EXPECT_EQ(slot3->GetComponentInChildren<eng::Text>(true)->text, "three</color>");
    StepUntil([&] { return a1->IsInState("Back"); });
    EXPECT_NEAR(w.time().time - t0, 4.0, 2 * kFrame) << "line 3 sends slot 1 back";
    StepUntil([&] { return !slot1->activeSelf(); });
    EXPECT_NEAR(w.time().time - t0, 8.0, 2 * kFrame)
        << "hidden 0.5 s after the last 'back' at 7.5 s";
    EXPECT_TRUE(line3->activeSelf()) << "the line objects stay until the verdict";
    d->CleanDialog();
    EXPECT_FALSE(line3->activeSelf());
    EXPECT_TRUE(d->_text1.empty());
}

TEST_F(Window, AnEmptyFirstLineShowsNothingAndEndsAtTwoAndAHalf) {
    Dialog* d = Citizen("Ana")->dialog.get();
    d->_text1.clear();
    // The slot is switched on by hand because its hiding marks the end of the talk. Left off, it
    // would satisfy the wait at once and no time would be measured.
    d->UIText1->SetActive(true);
    d->DialogStart();
    const double t0 = w.time().time;
    StepUntil([&] { return !d->UIText1->activeSelf(); }, 5);
    EXPECT_NEAR(w.time().time - t0, 2.5, 2 * kFrame);
    EXPECT_FALSE(d->text1->activeSelf());
    EXPECT_TRUE(Plays("sounds/citizen_voice_1.wav").empty());
}

TEST_F(Window, TheFatManLaysHisMoneyAfterTheSixthLine) {
    Immigrant* ana = Citizen("Ana");
    Dialog* d = ana->dialog.get();
    eng::GameObject* coins = w.CreateObject("Coins");
    coins->SetActive(false);
    ana->gameObject()->AddComponent<FatMan>()->money = coins;
    // Every line is filled, since an empty one can end the talk early and the sixth would then not
    // be reached.
    for (auto* l : d->Lines()) *l = "...";
    d->DialogStart();
    const double t0 = w.time().time;
    StepUntil([&] { return coins->activeSelf(); }, 20);
    // Lines at 0.5, 2, 4, 6, 8, 10; the sixth waits 2 s.
    EXPECT_NEAR(w.time().time - t0, 12.0, 2 * kFrame);
    // The sound is not expected in the same frame as the coins, so a little time passes before it
    // is counted.
    w.Advance(0.6f);
    EXPECT_EQ(Plays("sounds/item_drop.wav").size(), 1u);
}

TEST_F(Window, ThoughtsAreDroppedForTenSecondsAfterOneShows) {
    auto* talk = TalkPanel::Instance.get();
    ASSERT_NE(talk, nullptr);
    talk->Talk("I forgot to stamp the passport.", 0.2f);
    EXPECT_EQ(talk->talkText->text, "I forgot to stamp the passport.");
    w.Advance(3.0f);
    talk->Talk("I have to turn on the computer!", 0);
    EXPECT_EQ(talk->talkText->text, "I forgot to stamp the passport.") << "dropped while one shows";
    // This makes 3 + 9 = 12 s since the first thought, past the 10 s limit, so the same words that
    // were dropped at 3 s are now accepted.
    w.Advance(9.0f);
    talk->Talk("I have to turn on the computer!", 0);
    EXPECT_EQ(talk->talkText->text, "I have to turn on the computer!");
    // The text changes within the call, but the sound is recorded only as time moves on. The count
    // is thus still 1 here and 2 half a second later.
    EXPECT_EQ(Plays("sounds/officer_thought.wav").size(), 1u);
    w.Advance(0.5f);
    EXPECT_EQ(Plays("sounds/officer_thought.wav").size(), 2u);
}

TEST_F(Window, TheChosenLanguagesLinesAndReasonAreCopiedAtStart) {
    // A citizen woken with Turkish chosen takes the Turkish set.
    eng::Prefs::SetInt("turkish", 50);
    Immigrant* chen = Citizen("Chen");
    // Chen belongs to day 2 and sleeps until then. Moving the day on after the language is set
    // makes him wake with Turkish already chosen, which matters because the lines are copied once,
    // at his start.
    manager->section = 2;
    w.StepFrames(2);
    ASSERT_TRUE(chen->gameObject()->activeInHierarchy());
    EXPECT_EQ(chen->dialog->_text1, "<color=#81B29A>Ben sadece basit bir çiftçiyim.");
    EXPECT_EQ(chen->dialog->_text3, "<color=#81B29A>Bavuluma bakmayın.");
    EXPECT_EQ(chen->GetComponent<Reason>()->reason, "Pasaportunun süresi dolmuştu.");
    // Ana woke before any language was chosen: nothing was copied.
    EXPECT_EQ(Citizen("Ana")->dialog->_text1, "");
}

TEST_F(Window, DocumentsShowTheirValuesAndTheChineseTwinOnAChineseDevice) {
    eng::GameObject* g = w.CreateObject("Doc");
    auto* pass = g->AddComponent<Passport>();
    eng::Text* name = w.CreateObject("Name")->AddComponent<eng::Text>();
    eng::Text* number = w.CreateObject("Number")->AddComponent<eng::Text>();
    pass->nameText = name;
    pass->passportText = number;
    pass->_name = "Ana Kovic";
    pass->_namech = "安娜";
    pass->_passportNumber = "DD-40712";
    w.Step(kFrame);
    EXPECT_EQ(name->text, "Ana Kovic");
    // This language is separate from the keys in Prefs used for the dialogue. The name changes on
    // the next frame without being assigned again, so the document rewrites its texts as it
    // updates.
    LanguageManager::mLanguage = Language::Chinese;
    w.Step(kFrame);
    EXPECT_EQ(name->text, "安娜");
    EXPECT_EQ(number->text, "DD-40712") << "numbers have no twin";
    // Both stamps are pressed with no frame between them, so Denied itself has to clear the
    // earlier approval.
    pass->Approved();
    pass->Denied();
    EXPECT_TRUE(pass->denied);
    EXPECT_FALSE(pass->approved) << "the stamp pressed last decides";
}
