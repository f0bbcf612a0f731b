// The officer's hands at the desk: documents in two hands, the stamps and
// their marks, the gun key, the money and the computer's start.

#include "desk/Computer.h"
#include "desk/DeskFixture.h"
#include "desk/Obj.h"
#include "desk/Passport.h"
#include "desk/Selected.h"
#include "desk/Stamp.h"
#include "desk/WorkDeskManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/ContentLoader.h"
#include "engine/content/Template.h"
#include "engine/core/Screen.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/TextLayout.h"
#include "engine/store/Prefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "shell/Language.h"
#include "world/EscapeManager.h"

using namespace desk_test;

TEST_F(Desk, TwoHandsHoldOneDocumentEachAndRefuseAThird) {
    // A document is in the hand within 0.1 s, unlike a stamp, which needs a full second.
    Take(passport, 0.1f);
    EXPECT_EQ(desk->movingObj.get(), passport);
    EXPECT_EQ(desk->movingObjName, "Passport");
    // Held paper hangs under the hand's transform and is kinematic, so it follows the hand and
    // gravity does not pull it out.
    EXPECT_EQ(passport->transform()->parent(), desk->takeItemPos.get());
    EXPECT_TRUE(passport->GetComponent<eng::Rigidbody>()->isKinematic);
    // The comparison keeps its own record of both hands. It has to agree with the desk's, since
    // the verdict is drawn from it.
    EXPECT_EQ(desk->comparision->handObj1.get(), passport);

    Take(entry, 0.1f);
    EXPECT_EQ(desk->movingObj2.get(), entry) << "hand 1 is full: the second hand takes it";
    EXPECT_EQ(desk->movingObjName2, "Entry permit");
    EXPECT_EQ(desk->comparision->handObj2.get(), entry);

    // With both hands full the take must change nothing: neither hand swaps its document, and the
    // work permit keeps its place at the top of the scene.
    Take(work, 0.1f);
    EXPECT_EQ(desk->movingObj.get(), passport);
    EXPECT_EQ(desk->movingObj2.get(), entry);
    EXPECT_EQ(work->transform()->parent(), nullptr) << "no third hand";
    // Two takes, two sounds; the refused third is silent.
    EXPECT_EQ(Plays("sounds/document_take.wav").size(), 2u);
}

TEST_F(Desk, Drop3LaysHandTwosDocumentFirstAndOnlyOntoTheTable) {
    Take(passport, 0.1f);
    Take(entry, 0.1f);
    // Not onto a stamp, and not in supervision mode.
    Look("Booth/DeniedStamp");
    // The eye is on a stamp, not on the table, so the drop is refused and the second hand keeps
    // its paper.
    Press("drop3");
    EXPECT_EQ(desk->movingObj2.get(), entry);
    Look("Booth/Desk/Top");
    // The button is a switch. This press turns supervision on and the one further down turns it
    // off again, so the refused drop in between can only be due to the mode.
    Press("supervision");
    EXPECT_TRUE(desk->supervisionMode());
    EXPECT_TRUE(desk->supervisionON->activeSelf());
    EXPECT_FALSE(desk->supervisionOFF->activeSelf());
    EXPECT_FALSE(desk->touchpanel->activeSelf()) << "no looking around while working the papers";
    Press("drop3");
    EXPECT_EQ(desk->movingObj2.get(), entry);
    Press("supervision");

    // The eye is still on the desk top and supervision is off, so this drop goes through. Both
    // hands are full, and the second one empties first.
    Press("drop3");
    EXPECT_EQ(desk->movingObj2.get(), nullptr);
    EXPECT_EQ(desk->movingObjName2, "");
    EXPECT_EQ(desk->movingObj.get(), passport) << "hand 1 keeps its document";
    EXPECT_EQ(entry->transform()->parent(), nullptr);
    // Physics takes over again, so the paper can fall onto the desk.
    EXPECT_FALSE(entry->GetComponent<eng::Rigidbody>()->isKinematic);
    EXPECT_EQ(desk->comparision->handObj2.get(), nullptr);
    // Hand 2's document now lies where the eye was: hand 1's goes beside it.
    Press("drop3");
    EXPECT_EQ(desk->movingObj.get(), passport);
    // A free spot, so the eye meets the desk and not the entry permit just laid down.
    LookAtDesk(-0.3f, 0.7f);
    Press("drop3");
    EXPECT_EQ(desk->movingObj.get(), nullptr);
    EXPECT_EQ(desk->comparision->handObj1.get(), nullptr);
    w.Advance(1.5f);
    // After 1.5 s the passport has come to rest. The desk top is at 0.8, so 0.81 leaves room for a
    // thin sheet, with 3 cm either way.
    EXPECT_NEAR(passport->transform()->position().y, 0.81f, 0.03f) << "lies on the desk";
}

TEST_F(Desk, PuttingThePassportDownClearsItsMarkedField) {
    auto* marks = passport->GetComponent<Selected>();
    ASSERT_NE(marks, nullptr);
    Take(passport, 0.1f);
    eng::GameObject* frame = marks->selectedTransform->gameObject();
    // The mark is put together by hand, from frame, kind and words to the comparison's slot, so
    // the test depends on the drop alone and not on tapping a field.
    frame->SetActive(true);
    marks->selectType = Selected::SelectedType::name;
    marks->selectedString = "Ana Kovic";
    desk->comparision->passportSelected = marks;
    Look("Booth/Desk/Top");
    Press("drop3");
    EXPECT_FALSE(frame->activeSelf());
    EXPECT_EQ(marks->selectType, Selected::SelectedType::empty);
    EXPECT_EQ(marks->selectedString, "");
    // The comparison must let go of the marker as well, or a document lying on the desk would
    // still count in the next verdict.
    EXPECT_EQ(desk->comparision->passportSelected.get(), nullptr);
}

TEST_F(Desk, EveryDocumentIsHeldUprightAndWholeOnTheScreen) {
    // Whatever its kind, a document in the first hand stands in the screen's
    // left half and one in the second hand in its right half, each wholly
    // inside a 1280x720 picture, face to the eyes, so every field is read.
    const int oldW = eng::Screen::width(), oldH = eng::Screen::height();
    eng::Screen::SetSize(1280, 720);
    struct Case {
        const char* kind;
        int hand;
    } cases[] = {
        {"workpermit", 1},
        {"additionalentrypermit", 2},
        {"diplomatpermit", 2},
        {"vaccination", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // One and the same sheet plays each kind in turn by changing its name, so only the
        // handling of the kind varies between the cases.
        work->GetComponent<Obj>()->objName = c.kind;
        // The second hand is used only when the first is full, so the passport goes in first for
        // those cases.
        if (c.hand == 2) Take(passport, 0.1f);
        Take(work, 0.1f);
        ASSERT_EQ((c.hand == 1 ? desk->movingObj : desk->movingObj2).get(), work);
        eng::Transform* t = work->transform();
        // A local position of zero means that the sheet sits exactly on the hand's transform, with
        // no offset for its kind.
        EXPECT_LT(t->localPosition().Magnitude(), 1e-4f) << "held at the hand's own place";
        const auto* box = work->GetComponent<eng::BoxCollider>();
        ASSERT_NE(box, nullptr);
        const eng::Camera* cam = desk->cam.get();
        // Walks the four corners of the sheet, half the box's size to each side, in the sheet's
        // own space. The height is left at 0, the middle of its thickness.
        for (float sx : {-0.5f, 0.5f})
            for (float sz : {-0.5f, 0.5f}) {
                const eng::Vec3 corner = t->TransformPoint({sx * box->size.x, 0, sz * box->size.z});
                const eng::Vec3 p = cam->WorldToScreenPoint(corner);
                // A positive depth means in front of the camera; a point behind it could still
                // give x and y values that look right.
                EXPECT_GT(p.z, 0);
                EXPECT_GE(p.y, 0);
                EXPECT_LE(p.y, 720);
                // 640 is half of 1280. The first hand's corners have to stay within 0 to 640 and
                // the second hand's within 640 to 1280, so two held papers do not cover each
                // other.
                EXPECT_GE(p.x, c.hand == 1 ? 0.0f : 640.0f) << "corner " << sx << "," << sz;
                EXPECT_LE(p.x, c.hand == 1 ? 640.0f : 1280.0f) << "corner " << sx << "," << sz;
            }
        // Its face turned to the eyes: the sheet's up is the view's back.
        EXPECT_LT(eng::Vec3::Dot(t->up(), cam->transform()->forward()), -0.9f);
        // Both back onto the desk for the next case.
        LookAtDesk(0.1f, 0.55f);
        Press("drop3");
        LookAtDesk(-0.1f, 0.55f);
        Press("drop3");
        ASSERT_FALSE(desk->movingObj || desk->movingObj2);
        // Back to where the fixture laid them, so each case starts from the same desk.
        passport->transform()->SetPosition({-0.25f, 0.82f, 0.75f});
        work->transform()->SetPosition({0.25f, 0.82f, 0.75f});
        w.Advance(0.5f);
    }
    eng::Screen::SetSize(oldW, oldH);
}

TEST_F(Desk, APressOnThePaperMarksItAndRulesThePassport) {
    // The default wait of 1.1 s covers the second that a stamp needs to reach the hand.
    Take("Booth/DeniedStamp");
    ASSERT_EQ(desk->movingStampName, "denied");
    EXPECT_TRUE(desk->deniedStamp->activeSelf()) << "the stamp shows in the hand";
    EXPECT_FALSE(w.FindPath("Booth/DeniedStamp")) << "and is gone from its stand";

    // Two presses within 1.4 s are one stamp.
    Look(passport);
    Press("stamp");
    // 0.3 s is well inside the 1.4 s during which a further press is ignored. The longer wait
    // afterwards would show a second mark if one were coming.
    w.Advance(0.3f);
    Press("stamp");
    w.Advance(1.5f);
    EXPECT_EQ(Marks(passport, "DeniedMark"), 1);
    auto* pass = passport->GetComponent<Passport>();
    EXPECT_TRUE(pass->denied);
    // The newest child of the passport is the mark just made. The pointer is kept because the end
    // of the test moves the passport and looks at this mark again.
    eng::Transform* mark = passport->transform()->children().back();
    EXPECT_LT(eng::Quat::Angle(mark->rotation(), eng::Quat::Euler(90, 0, -90)), 0.01f)
        << "the desk lies flat, so the mark's world turn is its own";
    // The mark lies a millimetre above the top of the paper's collider, so it is not level with
    // the surface and hidden in it.
    EXPECT_NEAR(mark->position().y,
                passport->GetComponent<eng::Collider>()->bounds().max().y + 0.001f, 0.002f);
    EXPECT_EQ(Plays("sounds/stamp_denied.wav").size(), 1u);

    // Denied, then approved: two marks, and the last one rules.
    Press("quit");
    EXPECT_EQ(desk->movingStampName, "");
    Take("Booth/ApprovedStamp");
    ASSERT_EQ(desk->movingStampName, "approved");
    StampOnto(passport);
    // The older mark stays on the paper as ink; only the ruling changes. The flags must never both
    // be set, or the verdict could not tell which stamp came last.
    EXPECT_EQ(Marks(passport, "DeniedMark"), 1);
    EXPECT_EQ(Marks(passport, "ApprovedMark"), 1);
    EXPECT_TRUE(pass->approved);
    EXPECT_FALSE(pass->denied);

    // The mark travels with the paper.
    const eng::Vec3 before = mark->position();
    // The mark is a child of the passport, so moving the paper by 0.1 along x has to carry it the
    // same distance.
    passport->transform()->SetPosition(passport->transform()->position() + eng::Vec3{0.1f, 0, 0});
    EXPECT_NEAR(mark->position().x, before.x + 0.1f, 1e-4f);
}

// The stamp's inked word fits its slip in every language: each word on a
// line of its own at most, and the lines inside the slip (a long German
// word once broke into "GENEHMIG" and "T").
TEST_F(Desk, TheStampsWordFitsItsSlipInEveryLanguage) {
    std::string err;
    eng::FontLibrary* fonts = eng::FontLibrary::Shared(&err);
    ASSERT_NE(fonts, nullptr) << err;
    for (const char* mark :
         {"templates/desk/approved_mark.json", "templates/desk/denied_mark.json"}) {
        auto t = eng::Assets::Load<eng::Template>(mark, err);
        ASSERT_TRUE(t) << err;
        for (size_t i = 0; i < shell::kLanguageKeys.size(); ++i) {
            SCOPED_TRACE(std::string(mark) + " in " + shell::kLanguageKeys[i]);
            // Written before the slip is made, because the slip takes its word from the language
            // in force when it comes up.
            shell::WriteLanguageKeys(static_cast<shell::LanguageIndex>(i));
            eng::GameObject* slip = eng::ContentLoader::Instantiate(w, *t, nullptr, err);
            ASSERT_NE(slip, nullptr) << err;
            // A frame lets the new slip fill in its word before the text is read.
            w.Step(kFrame);
            eng::GameObject* word = w.FindPath(slip->name + "/Ink/Word");
            ASSERT_NE(word, nullptr);
            const auto* text = word->GetComponent<eng::Text>();
            const eng::Rect box = word->GetComponent<eng::RectTransform>()->rect();
            // Lays the word out again with the slip's own size, alignment and box, so that lines,
            // width and height can be measured without drawing anything.
            eng::TextLayout layout;
            layout.Build(*fonts, {{text->text, eng::Color::White()}},
                         {text->fontSize, box.width, box.height, text->alignment, true});
            // Words are the spaces plus one. A single word may take one line only, so "GENEHMIG"
            // and "T" would be two lines against one word and fail.
            const auto words = 1 + std::count(text->text.begin(), text->text.end(), ' ');
            EXPECT_LE(static_cast<long>(layout.lines.size()), words) << text->text;
            EXPECT_LE(layout.width, box.width) << text->text;
            EXPECT_LE(layout.height, box.height) << text->text;
            // The slip is looked up by name, so the old one must be gone, and a frame passed,
            // before the next language makes another with the same name.
            eng::Destroy(slip);
            w.Step(kFrame);
        }
    }
}

TEST_F(Desk, AStampLandsOnlyOnPaperOrTheDeskStillUnderIt) {
    Take("Booth/DeniedStamp");
    // Neither paper nor desk: no press at all.
    Look("Booth/GunKey");
    Press("stamp");
    // The delay starts only with a press that counts, so it is the first sign that this one was
    // refused. The second of waiting then rules out a late mark or sound.
    EXPECT_FALSE(desk->stampDelay());
    w.Advance(1.0f);
    EXPECT_EQ(MarksAnywhere(), 0);
    EXPECT_TRUE(Plays("sounds/stamp_denied.wav").empty());

    // The eye leaves the paper before the stamp comes down: no mark, no ruling.
    Look(passport);
    Press("stamp");
    EXPECT_TRUE(desk->stampDelay());
    // Long enough for the press to be under way, but before the stamp has come down; what the eye
    // meets at that later moment decides whether there is a mark.
    w.Advance(0.3f);
    LookAway();
    w.Advance(1.5f);
    EXPECT_EQ(MarksAnywhere(), 0);
    EXPECT_FALSE(passport->GetComponent<Passport>()->denied);

    // The desk takes a mark but rules nothing.
    StampOnto(w.FindPath("Booth/Desk/Top"));
    EXPECT_EQ(Marks(w.FindPath("Booth/Desk/Top"), "DeniedMark"), 1);
}

TEST_F(Desk, OneStampAtATimeAndNoKeyWithAStamp) {
    Look("Booth/DeniedStamp");
    Press("hand");
    // A take lasts a second, so at 0.2 s the first stamp is not in the hand yet. The second take
    // has to be refused although no stamp is named as held.
    w.Advance(0.2f);
    Take("Booth/ApprovedStamp");  // during the take
    EXPECT_EQ(desk->movingStampName, "denied");
    EXPECT_TRUE(w.FindPath("Booth/ApprovedStamp")) << "still on its stand";
    Take("Booth/ApprovedStamp");  // while the denied one is held
    EXPECT_EQ(desk->movingStampName, "denied");
    EXPECT_TRUE(w.FindPath("Booth/ApprovedStamp"));
    // A held stamp blocks the key too, and the key stays where it lies.
    Take("Booth/GunKey");
    EXPECT_EQ(desk->movingHandObjName, "");
    EXPECT_TRUE(w.FindPath("Booth/GunKey"));

    // Put down, the stamp stands at the drop point as a new desk stamp.
    Press("quit");
    EXPECT_FALSE(desk->deniedStamp->activeSelf());
    // Putting a stamp down leaves a desk stamp in this field. It is a different object from the
    // one shown in the hand, which is merely switched off.
    eng::GameObject* placed = desk->_deniedStampPlaceHolder.get();
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->GetComponent<Stamp>()->stampName, "deniedstamp");
    // The expected place is a sideways step from the drop point, measured in that point's own axes
    // so that it turns with it.
    EXPECT_LT(eng::Vec3::Distance(
                  placed->transform()->position(),
                  desk->handDropPos->TransformPoint({PlayerDeskController::kStampDropSide, 0, 0})),
              1e-4f);
    // Now the key can be taken, and put down where the locker finds it.
    Take("Booth/GunKey");
    EXPECT_EQ(desk->movingHandObjName, "gunkey");
    EXPECT_TRUE(desk->gunKey->activeSelf());
    Press("quit");
    EXPECT_EQ(desk->movingHandObjName, "");
    // The escape manager must point at the key that was put down, with its tag and in an active
    // place, because the locker finds it from there.
    auto* escape = w.FindPath("Booth/Escape")->GetComponent<EscapeManager>();
    ASSERT_TRUE(escape->gunKeyTransform);
    EXPECT_EQ(escape->gunKeyTransform->gameObject()->tag, "gunkey");
    EXPECT_TRUE(escape->gunKeyTransform->gameObject()->activeInHierarchy());
}

TEST_F(Desk, StampsAndTheKeyPutDownLieApartAndClearOfThePapers) {
    // Papers where the officer lays them: the pile under the window and the
    // desk's free front.
    passport->transform()->SetPosition({0.0f, 0.82f, 0.8f});
    entry->transform()->SetPosition({0.05f, 0.82f, 0.45f});
    work->transform()->SetPosition({0.34f, 0.82f, 0.22f});
    // Gives the papers time to fall and come to rest, so their bounds are final before anything is
    // put down beside them.
    w.Advance(1.0f);
    std::vector<eng::GameObject*> down;
    for (const char* stand : {"Booth/ApprovedStamp", "Booth/DeniedStamp"}) {
        Take(stand);
        Press("quit");
        // Null if a stamp is still held after the press, which the assert below reports. Otherwise
        // the path of the stand tells which of the two placeholders to look at.
        down.push_back(desk->movingStampName.empty()
                           ? (std::string(stand).find("Approved") != std::string::npos
                                  ? desk->_approvedStampPlaceHolder.get()
                                  : desk->_deniedStampPlaceHolder.get())
                           : nullptr);
        ASSERT_NE(down.back(), nullptr) << stand;
    }
    Take("Booth/GunKey");
    Press("quit");
    // The stamps and the key also settle first; overlaps are then checked in the resting position.
    w.Advance(1.0f);
    auto* escape = w.FindPath("Booth/Escape")->GetComponent<EscapeManager>();
    ASSERT_TRUE(escape->gunKeyTransform);
    down.push_back(escape->gunKeyTransform->gameObject());
    // Uses the collider's box where there is one. Without a collider it falls back to an empty box
    // at the object's position, which still finds a thing lying inside another.
    auto bounds = [](eng::GameObject* g) {
        auto* c = g->GetComponentInChildren<eng::Collider>();
        return c ? c->bounds() : eng::Bounds(g->transform()->position(), {});
    };
    for (size_t i = 0; i < down.size(); ++i) {
        SCOPED_TRACE(down[i]->name);
        for (eng::GameObject* paper : {passport, entry, work})
            EXPECT_FALSE(bounds(down[i]).Intersects(bounds(paper))) << "on " << paper->name;
        // Starting at i + 1 compares each pair once and never a thing with itself. With two stamps
        // and a key that makes three pairs, besides nine checks against the papers.
        for (size_t j = i + 1; j < down.size(); ++j)
            EXPECT_FALSE(bounds(down[i]).Intersects(bounds(down[j]))) << "on " << down[j]->name;
    }
}

TEST_F(Desk, ABanknoteGoesIntoTheMoney) {
    eng::Prefs::SetInt("money", 15);
    // Runs along with the stored sum: 15 + 20 = 35, then 40 with the five, then 50 with the ten.
    // Checking after each note shows which one went wrong.
    int expected = 15;
    for (auto [path, worth] : {std::pair{"Booth/Desk/Money20", 20},
                               {"Booth/Desk/Money5", 5},
                               {"Booth/Desk/Money10", 10}}) {
        SCOPED_TRACE(path);
        // A Ref turns false once its object is destroyed, so it can be tested safely after the
        // take, where a plain pointer would dangle.
        eng::Ref<eng::GameObject> note = w.FindPath(path);
        ASSERT_TRUE(note);
        Take(path, 0.1f);
        expected += worth;
        EXPECT_EQ(eng::Prefs::GetInt("money"), expected);
        EXPECT_FALSE(note) << "the note is gone";
    }
    // Lets the last note's sound come through before counting; the takes above wait only 0.1 s.
    w.Advance(0.3f);
    EXPECT_EQ(Plays("sounds/coins_win.wav").size(), 3u);
}

TEST_F(Desk, TheComputerStartsUpFor24SecondsAndCanBeEnteredMeanwhile) {
    auto* pc = w.FindPath("Booth/Computer")->GetComponent<Computer>();
    eng::GameObject* boot = desk->bootScreen.get();
    eng::GameObject* loading = desk->xpLoadingScreen.get();
    eng::GameObject* desktop = desk->computerUIscreen.get();
    Look("Booth/Computer");
    Press("hand");
    // Press steps one more frame after the one that reads the button, so the start lies one frame
    // back.
    const double started = w.time().time - kFrame;
    EXPECT_TRUE(boot->activeSelf());
    EXPECT_TRUE(pc->isOpen);
    EXPECT_TRUE(pc->_audio->enabled());
    EXPECT_EQ(pc->computerRenderer->material, pc->black);

    w.Advance(5.0f);
    // The second press enters the view instead of starting the computer again, so the times below
    // still count from the first.
    Press("hand");
    EXPECT_TRUE(desk->computerCamera->activeSelf()) << "entered 5 s in";
    EXPECT_FALSE(desk->deskCamera->GetComponent<eng::Camera>()->enabled());
    EXPECT_TRUE(boot->activeSelf()) << "the start-up screen is still up";

    // Steps frame by frame to catch the change itself: the start-up screen lasts 18 s and the
    // loading screen 6 s more, which makes 24 s.
    StepUntil([&] { return loading->activeSelf(); });
    EXPECT_NEAR(w.time().time - started, 18.0, 3 * kFrame);
    EXPECT_FALSE(boot->activeSelf());
    StepUntil([&] { return desktop->activeSelf(); });
    EXPECT_NEAR(w.time().time - started, 24.0, 3 * kFrame);
    EXPECT_FALSE(loading->activeSelf());
    EXPECT_EQ(pc->computerRenderer->material, pc->blue);
}

// A take lifts the desk stamp off the desk half a second in and puts it in
// the hand a second in; the stamp reset may come at any moment of it.
TEST_F(Desk, TheStampResetDuringATakeAndAfterIt) {
    eng::GameObject* denied = w.FindPath("Booth/DeniedStamp");
    // Away from its stand, so the reset has something to put back and the check cannot pass by
    // itself.
    denied->transform()->SetPosition({0.2f, 0.81f, 0.4f});  // pushed aside on the desk
    Look("Booth/ApprovedStamp");
    Press("hand");
    // 0.7 s lies between the lift at 0.5 s and the arrival at 1 s. At this moment the approved
    // stamp is neither on the desk nor in the hand, which is the hardest moment for a reset.
    w.Advance(0.7f);
    ASSERT_FALSE(w.FindPath("Booth/ApprovedStamp")) << "lifted off at 0.5 s";
    manager->RestartStamp();
    EXPECT_LT(
        eng::Vec3::Distance(denied->transform()->position(), desk->deniedStampPos->position()),
        1e-4f);
    // Brings the take to about 1.2 s, past its end.
    w.Advance(0.5f);
    EXPECT_EQ(desk->movingStampName, "approved") << "the take completes after the reset";
    EXPECT_TRUE(desk->approvedStamp->activeSelf());
    // The guard against a second take must be released again, or no further stamp could be picked
    // up.
    EXPECT_FALSE(desk->takedLimiter());
    // The stamp object was already gone from the desk when the reset ran, so the log is searched
    // for errors it may have caused.
    for (const auto& line : w.log().TakeNew())
        EXPECT_NE(line.level, eng::LogLevel::Error) << line.text;

    // After the take: the stamp in hand goes back onto its stand.
    manager->RestartStamp();
    EXPECT_EQ(desk->movingStampName, "");
    // The stamp that goes back to its stand is a new object kept in the placeholder field, not the
    // one the take removed.
    eng::GameObject* back = desk->_approvedStampPlaceHolder.get();
    ASSERT_NE(back, nullptr);
    EXPECT_LT(
        eng::Vec3::Distance(back->transform()->position(), desk->approvedStampPos->position()),
        1e-4f);
    // One frame for the new stamp to settle into the scene before the eye looks for it.
    w.Step(kFrame);
    Take(back);
    EXPECT_EQ(desk->movingStampName, "approved") << "and can be taken from there";
}

TEST_F(Desk, ADeskThingLightsUpWhileLookedAtAndTheSupervisionSwitchWorksOffDuty) {
    auto* outline = w.FindPath("Booth/DeniedStamp")->GetComponent<eng::Outline>();
    eng::GameObject* icon = desk->hand2Icon.get();
    auto* label = desk->deskInfoText.get();
    Look("Booth/DeniedStamp");
    w.Step(kFrame);
    EXPECT_TRUE(outline->enabled());
    EXPECT_TRUE(icon->activeSelf());
    EXPECT_EQ(label->text, "Denied stamp");
    Look("Booth/ApprovedStamp");
    // The highlight follows the eye a frame behind, so two frames pass before the old outline is
    // checked.
    w.StepFrames(2);
    EXPECT_FALSE(outline->enabled()) << "another thing is looked at";
    LookAway();
    w.StepFrames(2);
    EXPECT_FALSE(icon->activeSelf());
    EXPECT_EQ(label->text, "");

    // Off duty the hands and the highlight rest, but the switch still flips.
    auto* work = desk->workDeskManager.get();
    Look("Booth/DeniedStamp");
    w.Step(kFrame);
    // Set while the stamp is lit, so the outline has to go out because work stops and not because
    // the eye moved.
    work->isWork = false;
    w.Step(kFrame);
    EXPECT_FALSE(outline->enabled());
    Press("hand");
    // Long enough for a whole take, so an empty hand means the press was refused and not merely
    // unfinished.
    w.Advance(1.1f);
    EXPECT_EQ(desk->movingStampName, "");
    Press("supervision");
    EXPECT_TRUE(desk->supervisionMode());
    EXPECT_TRUE(desk->supervisionON->activeSelf());
}
