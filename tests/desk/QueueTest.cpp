// The queue at the booth: one citizen's road from the call to the verdict,
// the penalty for mistakes, the announcements and the day's flags.

#include "desk/BoothFixture.h"
#include "desk/Dialog.h"
#include "desk/DialogAndReasonTranslator.h"
#include "desk/WorkDeskManager.h"
#include "engine/anim/Animator.h"

using namespace desk_test;

// The stages are waited for in order, and each wait begins where the one before it ended. A new
// stage has to be put in at its proper place, or the waits after it start from the wrong moment
// and their times no longer fit.
TEST_F(Booth, ACitizensRoadFromTheCallToTheVerdict) {
    OnlyToday("Ana");
    Immigrant* ana = Citizen("Ana");
    ASSERT_NE(ana, nullptr);
    EXPECT_TRUE(ana->gameObject()->activeInHierarchy()) << "today's queue stands outside";
    EXPECT_FALSE(Citizen("Chen")->gameObject()->activeInHierarchy()) << "tomorrow's does not";
    // The Ref turns false once the citizen is destroyed, while the plain pointer would be left
    // dangling. After the wait for his removal only the Ref may be used.
    eng::Ref<Immigrant> ref = ana;
    manager->Next();
    EXPECT_EQ(ana->myEnum, ImmigrandEnum::Query);
    EXPECT_EQ(manager->activeImmigrant.get(), ana);
    // A citizen leaves the day's list when he is called, not when he is judged. The end of the day
    // relies on this: the list can be empty while the last citizen is still at the window.
    EXPECT_TRUE(manager->Day(1)->empty());

    // The walk is awaited first, so that the next wait cannot be met by the standing speed he had
    // before he set off. The arrival time is therefore counted from his first step and not from
    // the call.
    StepUntil([&] { return ana->speed == Immigrant::WALK_SPEED; });
    double arrival = StepUntil([&] { return ana->speed == Immigrant::STOP_SPEED; });
    EXPECT_LT(arrival, 20) << "reaches the window";
    EXPECT_LT(ana->queryPosDistance, 0.5f);
    const double t0 = w.time().time;
    auto* anim = ana->anim.get();
    StepUntil([&] { return anim->IsInState("Took"); });
    EXPECT_NEAR(w.time().time - t0, 1.0, 2 * kFrame) << "the hand-over starts 1 s after arrival";
    // The passport is looked up while it still hangs under Ana. Once laid down it has no parent,
    // and this path would no longer lead to it, so the pointer is taken beforehand.
    eng::GameObject* passport = w.FindPath("Queue/Ana/Passport");
    StepUntil([&] { return passport->activeSelf(); });
    EXPECT_TRUE(ana->dropedDocuments);
    EXPECT_EQ(passport->transform()->parent(), nullptr) << "laid on the desk, off the citizen";

    // The papers come to rest on the desk under their own weight.
    w.Advance(2.0f);
    EXPECT_EQ(Plays("sounds/papers_drop.wav").size(), 1u);
    EXPECT_NEAR(passport->transform()->position().y, 0.8f, 0.1f);

    HandBackAll(ana, true);
    const double handedBack = w.time().time;
    StepUntil([&] { return ana->speed == Immigrant::WALK_SPEED; });
    EXPECT_LT(w.time().time - handedBack, 3 * kFrame) << "leaves as the last document comes back";
    EXPECT_TRUE(ana->goTime);
    // Leaving and being judged are separate moments. The window stays closed to the next citizen
    // until the verdict has run.
    EXPECT_FALSE(manager->_next);
    StepUntil([&] { return manager->_next; });
    // The clock was started at the hand-back, up to 3 frames before he sets off, so the margin is
    // wider than the 2 frames used elsewhere.
    EXPECT_NEAR(w.time().time - handedBack, 3.0, 4 * kFrame)
        << "judged 3 s after starting to leave";
    EXPECT_TRUE(ana->end);
    EXPECT_EQ(manager->penalty, 0) << "a right ruling counts nothing";
    StepUntil([&] { return !ref; }, 20);
    EXPECT_FALSE(ref) << "removed at the access exit";
}

// The verdict has to come from something that outlives the citizen. The wrong ruling is chosen for
// its short way out, which puts his removal before the 3 s are over.
TEST_F(Booth, AVerdictRunsEvenWhenTheCitizenIsGoneBeforeIt) {
    OnlyToday("Ana");
    Immigrant* ana = Citizen("Ana");
    eng::Ref<Immigrant> ref = ana;
    manager->Next();
    StepUntil([&] { return ana->dropedDocuments; });
    // Ana should be let through: refusing her is a mistake. The reject exit
    // is a second's walk from the window, so she is gone before 3 s.
    HandBackAll(ana, false);
    const double left = w.time().time;
    StepUntil([&] { return !ref; }, 5);
    EXPECT_FALSE(ref);
    EXPECT_LT(w.time().time - left, 3.0);
    // The citizen is already gone and the verdict is still to come. This pins the order, without
    // which the test would just repeat the ordinary case.
    EXPECT_FALSE(manager->_next);
    StepUntil([&] { return manager->_next; }, 5);
    EXPECT_NEAR(w.time().time - left, 3.0, 4 * kFrame);
    EXPECT_EQ(manager->penalty, 1);
    EXPECT_TRUE(manager->penaltyPanel->activeSelf());
    EXPECT_EQ(manager->detailsText->text, "") << "no language chosen: the reason is empty";
}

// The mistake counter runs 1, 2, 3, 0 and then 1 again. Five mistakes per case cover one full
// round and the start of the next, so exactly one penalty falls in each case.
TEST_F(Booth, PenaltiesWarnThreeTimesThenCostFive) {
    // The money is compared once, after the fifth mistake, and only the fourth has cost anything.
    // So 20 becomes 15, 3 stops at 0 instead of -2, -8 stays as it is, and 12 becomes 7.
    struct Case {
        const char* language;
        int money;
        std::vector<std::string> texts;  // after mistakes 1 to 5
        int moneyAfter;
    };
    // The last case has no language. The text on the panel is left alone, but the money is still
    // taken, so the cost does not depend on a language being chosen.
    const std::vector<Case> cases = {
        {"english",
         20,
         {"You made 1 mistakes.The penalty will be applied after the 4th fault.",
          "You made 2 mistakes.The penalty will be applied after the 4th fault.",
          "You made 3 mistakes.The penalty will be applied after the 4th fault.",
          "-5 credit penalty was cut!",
          "You made 1 mistakes.The penalty will be applied after the 4th fault."},
         15},
        {"turkish",
         3,
         {"1 hata yaptınız. 4. hatadan sonra ceza uygulanacak.",
          "2 hata yaptınız. 4. hatadan sonra ceza uygulanacak.",
          "3 hata yaptınız. 4. hatadan sonra ceza uygulanacak.", "-5 kredilik ceza kesildi!",
          "1 hata yaptınız. 4. hatadan sonra ceza uygulanacak."},
         0},
        {"german",
         -8,
         {"Du hast 1 Fehler gemacht. Ab dem 4. Fehler gibt es eine Strafe.",
          "Du hast 2 Fehler gemacht. Ab dem 4. Fehler gibt es eine Strafe.",
          "Du hast 3 Fehler gemacht. Ab dem 4. Fehler gibt es eine Strafe.",
          "-5 Credits Strafe abgezogen!",
          "Du hast 1 Fehler gemacht. Ab dem 4. Fehler gibt es eine Strafe."},
         -8},  // already below 0: the penalty never raises money
        {nullptr, 12, {"scene", "scene", "scene", "scene", "scene"}, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language ? c.language : "no language");
        // The language key of the case before must go, or two languages would be set at the same
        // time.
        eng::Prefs::DeleteAll();
        if (c.language) eng::Prefs::SetInt(c.language, 50);
        eng::Prefs::SetInt("money", c.money);
        // The previous case ends with the counter at 1, because its fifth mistake began a new
        // round. Without the reset the next case would be one mistake ahead of its texts.
        manager->penalty = 0;
        manager->penaltyText->text = "scene";
        for (size_t i = 0; i < 5; ++i) {
            manager->PENALTY();
            EXPECT_EQ(PenaltyText(), c.texts[i]) << "mistake " << i + 1;
            // For the fourth mistake i is 3 and (3 + 1) % 4 gives 0, the reset after the penalty;
            // for the fifth i is 4 and the result is 1.
            EXPECT_EQ(manager->penalty, static_cast<int>((i + 1) % 4));
        }
        EXPECT_EQ(eng::Prefs::GetInt("money"), c.moneyAfter);
        EXPECT_TRUE(manager->penaltyPanel->activeSelf());
    }
    w.Step(kFrame);
    // Either of two clips may be played for a mistake, so just their sum is fixed: 4 cases of 5
    // mistakes make 20.
    EXPECT_EQ(Plays("sounds/penalty_buzz_1.wav").size() + Plays("sounds/penalty_buzz_2.wav").size(),
              cases.size() * 5)
        << "a buzz for every mistake";
}

TEST_F(Booth, TheRightReasonShowsWithAWrongRuling) {
    eng::Prefs::SetInt("english", 50);
    OnlyToday("Boris");
    Immigrant* boris = Citizen("Boris");
    boris->GetComponent<DialogAndReasonTranslator>()->Start();  // as if he woke with English chosen
    manager->Next();
    StepUntil([&] { return boris->dropedDocuments; });
    // The reason is already stored with Boris, but it must not appear before the verdict, as it
    // would give the right ruling away.
    EXPECT_EQ(manager->detailsText->text, "");
    HandBackAll(boris, true);  // he should have been refused
    StepUntil([&] { return manager->_next; });
    EXPECT_EQ(manager->penalty, 1);
    EXPECT_EQ(manager->detailsText->text, "He had no entry permit.");
}

// The first three presses fall within about 1 s and share one request. The fourth comes roughly
// 3.5 s after the first, past the 3 s limit. The pauses of 1.5 s before counting give the voice
// time to be played.
TEST_F(Booth, TheDocumentsRequestPlaysAtMostOnceInThreeSeconds) {
    manager->Next();
    w.Step(kFrame);
    manager->Next();
    w.Advance(1.0f);
    manager->Next();
    w.Advance(1.5f);
    EXPECT_EQ(Plays("sounds/voice_prepare_your_documents.wav").size(), 1u);
    EXPECT_EQ(Plays("sounds/voice_next.wav").size(), 1u);
    w.Advance(1.0f);
    manager->Next();
    w.Advance(1.5f);
    EXPECT_EQ(Plays("sounds/voice_prepare_your_documents.wav").size(), 2u)
        << "allowed again after 3 s";
    auto prepare = Plays("sounds/voice_prepare_your_documents.wav");
    EXPECT_EQ(prepare[0].info.source, "Booth/Manager") << "on the loudspeaker";
    EXPECT_EQ(Plays("sounds/mic_click.wav").size(), 3u);
}

// The draw is random, so the test checks rules that hold for any sequence: no clip follows itself,
// and the first draw behaves as though clip 0 had just been played.
TEST_F(Booth, VoiceSoundsNeverRepeatAndTheFirstIsNeverClipZero) {
    std::vector<int> drawn;
    for (int i = 0; i < 200; ++i) {
        manager->Talk();
        drawn.push_back(manager->randCount);
    }
    EXPECT_NE(drawn[0], 0);
    // ASSERT is used to stop at the first repeat, which keeps one broken rule from filling the log
    // with failures.
    for (size_t i = 1; i < drawn.size(); ++i) ASSERT_NE(drawn[i], drawn[i - 1]) << i;
    std::set<int> seen(drawn.begin(), drawn.end());
    // Leaving out the previous clip must not shut a clip out for good, so each one has to turn up
    // at least once in the 200 draws.
    EXPECT_EQ(seen.size(), manager->voices.size());
    w.Step(kFrame);
    auto voices = Plays();
    ASSERT_FALSE(voices.empty());
    EXPECT_FLOAT_EQ(voices.back().info.volume, 0.2f);

    // With a single voice it plays that one; with none, nothing.
    manager->voices.resize(1);
    manager->Talk();
    EXPECT_EQ(manager->randCount, 0);
    w.Step(kFrame);
    ASSERT_EQ(Plays().size(), voices.size() + 1);
    EXPECT_EQ(Plays().back().info.clip, "sounds/citizen_voice_1.wav");
    // An empty list is the other edge: the call must return without reading a clip. The expected
    // count stays one above the earlier total, which is the single voice just played.
    manager->voices.clear();
    manager->Talk();
    w.Step(kFrame);
    EXPECT_EQ(Plays().size(), voices.size() + 1) << "no voices: nothing plays";
}

// Two flags are easily mixed up: dayEnd turns true once the list is empty, even with Ana still on
// her way, while youCanExit also waits for her verdict.
TEST_F(Booth, TheDayEndsAfterItsLastCitizenAndTheHornOnlySoundsAtWork) {
    auto* work = w.FindPath("Booth/WorkDesk")->GetComponent<WorkDeskManager>();
    OnlyToday("Ana");
    Immigrant* ana = Citizen("Ana");
    manager->Next();
    EXPECT_FALSE(manager->dayEnd);
    w.Step(kFrame);
    EXPECT_TRUE(manager->dayEnd) << "at the manager's next update";
    const double dayEnded = w.time().time;
    EXPECT_FALSE(manager->youCanExit);
    w.Advance(1.5f);
    // The clicks are counted after 1.5 s, so those of the first call are already in. A later rise
    // could then come only from the second press.
    const size_t clicks = Plays("sounds/mic_click.wav").size();
    manager->Next();
    w.Advance(1.5f);
    EXPECT_EQ(manager->activeImmigrant.get(), ana) << "nobody more is called today";
    EXPECT_EQ(Plays("sounds/mic_click.wav").size(), clicks) << "the loudspeaker stays quiet";
    EXPECT_TRUE(Plays("sounds/voice_prepare_your_documents.wav").empty());
    StepUntil([&] { return ana->dropedDocuments; });
    HandBackAll(ana, true);
    StepUntil([&] { return ana->end; });
    EXPECT_FALSE(manager->youCanExit) << "set at the manager's next update";
    EXPECT_FALSE(work->youCanExit) << "the officer may not leave the desk yet";
    w.Step(kFrame);
    EXPECT_TRUE(manager->youCanExit);
    EXPECT_TRUE(work->youCanExit);
    EXPECT_TRUE(manager->dayEnd2);
    // The horn: 15 to 19 s after the day ended, then 2 s more, if still at work.
    StepUntil([&] { return !Plays("sounds/day_end_horn.wav").empty(); }, 25);
    auto horn = Plays("sounds/day_end_horn.wav");
    ASSERT_EQ(horn.size(), 1u);
    EXPECT_FLOAT_EQ(horn[0].info.volume, 0.15f);
    const double after = horn[0].info.time - dayEnded;
    // The wait is drawn between 15 and 19 s and 2 s are added, so the horn must fall between 17
    // and 21 s after the day's end. The recorded time of the sound is used, and the extra frames
    // allow for events landing on frame borders.
    EXPECT_GE(after, 15.0 + 2.0 - kFrame);
    EXPECT_LE(after, 19.0 + 2.0 + 2 * kFrame);
    EXPECT_TRUE(work->isWork);
}

TEST_F(Booth, NoHornWhenTheOfficerHasLeftWork) {
    auto* work = w.FindPath("Booth/WorkDesk")->GetComponent<WorkDeskManager>();
    manager->Day(1)->clear();
    manager->Next();
    EXPECT_TRUE(manager->dayStart);
    EXPECT_EQ(manager->activeImmigrant.get(), nullptr) << "an empty day calls nobody";
    // The flags follow one frame apart: dayEnd on the first update and youCanExit on the second,
    // since no citizen is left to wait for.
    w.Step(kFrame);
    EXPECT_TRUE(manager->dayEnd);
    w.Step(kFrame);
    EXPECT_TRUE(manager->youCanExit) << "with nobody called, at once";
    work->isWork = false;
    // The latest possible horn is at 19 + 2 = 21 s, so after 25 s the silence cannot be put down
    // to a long random wait.
    w.Advance(25.0f);
    EXPECT_TRUE(Plays("sounds/day_end_horn.wav").empty());
}

TEST_F(Booth, SittingDownShowsTheAnnouncementsUpToToday) {
    manager->section = 2;
    // Both flags are set as a finished day leaves them, so that their clearing can be seen. If
    // they stayed true, the officer could leave the new day before its queue was over.
    manager->youCanExit = manager->dayEnd2 = true;
    manager->SitDownToForWorkFirstTime();
    EXPECT_FALSE(manager->youCanExit);
    EXPECT_FALSE(manager->dayEnd2);
    // With day 2 set, the panel of day 1 is expected as well: announcements add up and do not
    // replace each other.
    for (const char* o : {"AnnouncementPanel/Day1", "AnnouncementPanel/Day2",
                          "Announcements/Notification", "Diplomat"})
        EXPECT_TRUE(w.FindPath(std::string("Booth/Computer/Desktop/") + o)->activeSelf()) << o;
}

TEST_F(Booth, TheFarmersGiftStaysOnTheDeskAfterHeHasGone) {
    // Dana comes tomorrow; bring her forward as today's only citizen.
    auto* today = manager->Day(manager->section);
    today->clear();
    Immigrant* dana = Citizen("Dana");
    ASSERT_NE(dana, nullptr);
    // Dana sleeps because she belongs to another day. Putting her on today's list would not wake
    // her, so she is switched on by hand first.
    dana->gameObject()->SetActive(true);
    today->push_back(dana);
    w.StepFrames(2, kFrame);
    eng::Ref<Immigrant> ref = dana;
    // The gift gets a Ref of its own, so that the test can tell whether it was destroyed together
    // with her. It is looked up now, while it is still her child.
    eng::Ref<eng::GameObject> gift = w.FindPath("Queue/Dana/Apples");
    ASSERT_TRUE(gift);
    EXPECT_FALSE(gift->activeSelf()) << "kept out of sight until she is let through";

    manager->Next();
    StepUntil([&] { return dana->dropedDocuments; });
    ASSERT_TRUE(dana->dropedDocuments);
    HandBackAll(dana, true);
    StepUntil([&] { return gift->activeSelf(); }, 5);
    ASSERT_TRUE(gift->activeSelf()) << "laid down as she leaves";
    EXPECT_EQ(gift->transform()->parent(), nullptr) << "an object of its own, off the citizen";
    const eng::Vec3 laid = gift->transform()->position();
    // The spawn point is reached through Dana, so it has to be read before the wait in which she
    // is removed.
    const eng::Vec3 spawn = dana->papers->papersSpawnPoint->position();
    EXPECT_LT(eng::Vec3::Distance(laid, spawn), 0.01f) << "where the papers are laid";

    StepUntil([&] { return !ref; }, 30);
    ASSERT_FALSE(ref) << "she is removed at the access exit";
    // One more frame runs after her removal, so that a gift destroyed along with her would be gone
    // before it is checked.
    w.Step(kFrame);
    ASSERT_TRUE(gift) << "the gift is not removed with her";
    EXPECT_TRUE(gift->activeInHierarchy());
    // The margin is wider than the 0.01 above because the gift may settle on the desk in the
    // meantime.
    EXPECT_LT(eng::Vec3::Distance(gift->transform()->position(), laid), 0.5f)
        << "and it did not walk off with her";
}
