// The desk's prompt line and help overlays, and the walking officer's prompt.

#include "desk/DeskFixture.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Assets.h"
#include "engine/core/Camera.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/TextLayout.h"
#include "engine/store/Prefs.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputReceiver.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "shell/Language.h"
#include "world/EnterCarScript.h"
#include "world/PlayerRaycast.h"
#include "world/Tooltip.h"
#include "world/WalkingMotor.h"

using namespace desk_test;

// The desk's prompts and labels speak the player's language; the English
// label stays the object's name for the hands whatever is shown.
TEST_F(Desk, DeskPromptsAndLabelsSpeakThePlayersLanguageAndTheHandsWorkInEveryLanguage) {
    // A note is used up when it is taken and the desk has three, so three languages get one each.
    // The other two leave the note null and check the stamp alone.
    struct Case {
        shell::LanguageIndex language;
        const char* note;
        const char* notePrompt;
        const char* stampPrompt;
        const char* stampLabel;
    } cases[] = {
        {shell::LanguageIndex::English, "Booth/Desk/Money5", "Press E to take the money.",
         "Press E to take the stamp.", "Denied stamp"},
        {shell::LanguageIndex::SimplifiedChinese, "Booth/Desk/Money10", "按E拿钱。", "按E取印章。",
         "Denied stamp"},  // a Chinese label needs a Chinese device
        {shell::LanguageIndex::Russian, "Booth/Desk/Money20", "Нажмите E, чтобы взять деньги.",
         "Нажмите E, чтобы взять печать.", "Печать отказа"},
        {shell::LanguageIndex::Turkish, nullptr, "", "Mührü almak için E'ye basın.", "Ret mührü"},
        {shell::LanguageIndex::German, nullptr, "", "Drücke E, um den Stempel zu nehmen.",
         "Ablehnungsstempel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.language));
        shell::WriteLanguageKeys(c.language);
        if (c.note) {
            // The amount is read before the take and then just has to grow, since the three notes
            // are worth different sums.
            const int money = eng::Prefs::GetInt("money");
            Look(c.note);
            w.Step(kFrame);
            EXPECT_EQ(PromptText(), c.notePrompt);
            Press("hand");
            EXPECT_GT(eng::Prefs::GetInt("money"), money) << "taken all the same";
        }
        // The placeholder is read afresh in each case, because putting the stamp down at the end
        // of a case leaves a new object on the desk and the earlier one is gone.
        Look(desk->_deniedStampPlaceHolder.get());
        w.Step(kFrame);
        EXPECT_EQ(PromptText(), c.stampPrompt);
        EXPECT_EQ(desk->deskInfoText->text, c.stampLabel);
        Press("hand");
        w.Advance(1.1f);
        // The hand's name for the stamp stays "denied" in all languages. Only the text on show is
        // translated, so code that compares names must not use the label.
        EXPECT_EQ(desk->movingStampName, "denied") << "taken all the same";
        Press("quit");
        LookAway();
        // Gives the old prompt time to fade and clear, so the next case cannot read text left over
        // from the previous language.
        w.Advance(1.0f);
    }
    // With no language chosen yet, no prompt, and the label as written.
    for (const char* key : shell::kLanguageKeys) eng::Prefs::SetInt(key, 0);
    Look(desk->_deniedStampPlaceHolder.get());
    w.Step(kFrame);
    EXPECT_EQ(PromptText(), "");
    EXPECT_EQ(desk->deskInfoText->text, "Denied stamp");
}

// Every desk prompt fits the prompt line on one line in every language.
TEST_F(Desk, EveryDeskPromptFitsItsLineInEveryLanguage) {
    std::string err;
    eng::FontLibrary* fonts = eng::FontLibrary::Shared(&err);
    ASSERT_NE(fonts, nullptr) << err;
    eng::GameObject* line = w.FindPath("Booth/Canvas/Prompt/Text");
    ASSERT_NE(line, nullptr);
    // The box and the font size come from the scene's own prompt label, so a change to its layout
    // is checked against the texts without touching this test.
    const eng::Rect box = line->GetComponent<eng::RectTransform>()->rect();
    const int size = line->GetComponent<eng::Text>()->fontSize;
    const char* things[] = {"Booth/DeniedStamp", "Booth/Computer", "Booth/GunKey",
                            "Booth/Desk/NextButton", "Booth/Desk/Money5"};
    int checked = 0;
    for (size_t i = 0; i < shell::kLanguageKeys.size(); ++i) {
        shell::WriteLanguageKeys(static_cast<shell::LanguageIndex>(i));
        for (const char* thing : things) {
            SCOPED_TRACE(std::string(thing) + " in " + shell::kLanguageKeys[i]);
            Look(thing);
            w.Step(kFrame);
            const std::string prompt = PromptText();
            // An empty prompt would fit any line, so it has to stop the test here instead of
            // passing the size checks.
            ASSERT_FALSE(prompt.empty());
            eng::TextLayout layout;
            layout.Build(*fonts, {{prompt, eng::Color::White()}},
                         {size, box.width, box.height, eng::TextAnchor::MiddleCenter, true});
            EXPECT_EQ(layout.lines.size(), 1u) << prompt;
            EXPECT_LE(layout.width, box.width) << prompt;
            ++checked;
            LookAway();
            // Without this pause the next thing could be measured with the prompt of the last one,
            // which stays readable while it fades.
            w.Advance(1.0f);
        }
    }
    // Five things in each of eight languages make 40. The total guards against loops that quietly
    // run short, and it has to change when a language or a thing is added.
    EXPECT_EQ(checked, 40);
}

// The text must outlive the look that asked for it: the animator is switched off at once, and the
// line is emptied when the fade is over, between roughly 0.6 and 0.75 s later. Emptying it with
// the switch would make the prompt vanish in one frame.
TEST_F(Desk, AGlanceAtAStampLeavesThePromptReadableWhileItFades) {
    shell::WriteLanguageKeys(shell::LanguageIndex::English);
    auto* anim = w.FindPath("Booth/Canvas/Prompt")->GetComponent<eng::Animator>();
    Look("Booth/DeniedStamp");
    w.Advance(0.3f);
    EXPECT_TRUE(anim->GetBool("on"));
    LookAway();
    w.Step(kFrame);
    EXPECT_FALSE(anim->GetBool("on")) << "fading";
    w.Advance(0.6f);
    EXPECT_EQ(PromptText(), "Press E to take the stamp.") << "still readable in the fade";
    w.Advance(0.15f);
    EXPECT_EQ(PromptText(), "");
}

TEST_F(Desk, TheStampOverlaysComeOnlyAfterTheStampIsHeldAMoment) {
    eng::GameObject* stamp = Overlay("Stamp");
    eng::GameObject* drop = Overlay("DropItem");
    Look("Booth/DeniedStamp");
    Press("hand");
    // The overlays are due about 1.5 s after the press: one second for the take and half a second
    // of holding. 1.4 s falls just short of that and the further 0.15 s just past it.
    w.Advance(1.4f);
    EXPECT_FALSE(stamp->activeSelf());
    EXPECT_FALSE(drop->activeSelf());
    w.Advance(0.15f);
    EXPECT_TRUE(stamp->activeSelf());
    EXPECT_TRUE(drop->activeSelf());
    Press("quit");
    EXPECT_FALSE(stamp->activeSelf());
    EXPECT_FALSE(drop->activeSelf());

    // Put down within the delay: neither ever shows.
    Look(desk->_deniedStampPlaceHolder.get());
    Press("hand");
    // At 1.1 s the stamp is in the hand but its overlays are still pending, so putting it down has
    // to cancel them.
    w.Advance(1.1f);
    Press("quit");
    // Looks at each frame of the 120, because an overlay that came up briefly and went away again
    // would escape a single check at the end.
    for (int f = 0; f < 120; ++f) {
        w.Step(kFrame);
        ASSERT_FALSE(stamp->activeSelf() || drop->activeSelf()) << "frame " << f;
    }
}

TEST_F(Desk, TheComputerViewPutsTheDeskOverlaysAwayAndLeavingBringsBackWhatTheHandsHold) {
    auto* tips = TipsManagersForDesk::Instance.get();
    ASSERT_NE(tips, nullptr);
    auto* input = w.FindPath("Booth/Canvas")->GetComponent<eng::InputReceiver>();
    Take("Booth/DeniedStamp");
    Take(passport);
    w.Advance(1.0f);
    for (const char* o : {"Stamp", "DropItem", "Documents"})
        EXPECT_TRUE(Overlay(o)->activeSelf()) << o;
    EXPECT_TRUE(w.FindPath("Booth/Canvas/Supervision")->activeSelf())
        << "offered with the documents";

    Look("Booth/Computer");
    Press("hand");  // start it
    Press("hand");  // and go in
    ASSERT_TRUE(desk->computerCamera->activeSelf());
    for (const char* o : {"Stamp", "DropItem", "Documents"})
        EXPECT_FALSE(Overlay(o)->activeSelf()) << o;
    EXPECT_FALSE(input->enabled()) << "the desk's buttons are off";
    // The overlay for leaving the computer is delayed like the stamp's, so it is checked after a
    // wait and not straight after entering.
    w.Advance(1.6f);
    EXPECT_TRUE(Overlay("ExitComputer")->activeSelf());
    EXPECT_EQ(PromptText(), "") << "no desk prompt in the computer view";

    // The passport goes down while the stamp stays in hand (as if from the
    // computer's side): only the stamp's overlays come back.
    desk->computerCamera->SetActive(false);
    desk->deskCamera->GetComponent<eng::Camera>()->SetEnabled(true);
    Look("Booth/Desk/Top");
    Press("drop3");
    desk->computerCamera->SetActive(true);
    tips->ClosePcTips();
    EXPECT_FALSE(Overlay("ExitComputer")->activeSelf());
    EXPECT_TRUE(input->enabled());
    w.Advance(1.6f);
    EXPECT_TRUE(Overlay("Stamp")->activeSelf());
    EXPECT_TRUE(Overlay("DropItem")->activeSelf());
    // What returns follows from what is held at the moment of closing. The documents overlay was
    // up on entering, but the passport has been laid down since, so it stays away.
    EXPECT_FALSE(Overlay("Documents")->activeSelf());
}

// Back from the computer with only one document in hand, the document
// overlay comes back as it does for two.
TEST_F(Desk, LeavingTheComputerWithOneDocumentBringsItsOverlayBack) {
    Take(passport);
    w.Advance(1.0f);
    ASSERT_TRUE(Overlay("Documents")->activeSelf());
    ASSERT_EQ(desk->movingObj2.get(), nullptr) << "one hand holds nothing";
    Look("Booth/Computer");
    Press("hand");  // start it
    Press("hand");  // and go in
    ASSERT_TRUE(desk->computerCamera->activeSelf());
    EXPECT_FALSE(Overlay("Documents")->activeSelf());
    Press("quit");
    w.Advance(0.6f);
    ASSERT_FALSE(desk->computerCamera->activeSelf()) << "the view is left";
    w.Advance(1.6f);
    EXPECT_TRUE(Overlay("Documents")->activeSelf());
}

// The desk's own prompts stay up while the ray rests on their thing: the
// next-citizen button's as much as the stamp's.
TEST_F(Desk, TheDeskPromptsStayUpWhileTheirThingIsLookedAt) {
    shell::WriteLanguageKeys(shell::LanguageIndex::English);
    auto* anim = w.FindPath("Booth/Canvas/Prompt")->GetComponent<eng::Animator>();
    auto* fade = w.FindPath("Booth/Canvas/Prompt")->GetComponent<eng::CanvasGroup>();
    struct Case {
        const char* thing;
        const char* prompt;
    };
    for (const Case& c : {Case{"Booth/Desk/NextButton", "Press E to call the next citizen."},
                          Case{"Booth/DeniedStamp", "Press E to take the stamp."}}) {
        SCOPED_TRACE(c.thing);
        Look(c.thing);
        w.Advance(1.0f);
        EXPECT_EQ(PromptText(), c.prompt);
        EXPECT_TRUE(anim->GetBool("on"));
        EXPECT_GT(fade->alpha, 0.9f) << "the prompt is not up";
        LookAway();
        w.Advance(1.0f);
        EXPECT_EQ(PromptText(), "");
    }
}

// Prompts that other parts of the game show stay up while they are shown:
// the desk's for the locker's rifle, the walking officer's for the newspaper
// and the letter. For anything else the line closes in the frame the prompt
// is asked for, and it never comes up.
TEST(Prompts, EachLineKeepsThePromptsOfItsOwnThingsAndNoWalkingPromptWhileHeld) {
    eng::Prefs::Install(eng::Store::InMemory());
    eng::World w;
    auto* motor = w.CreateObject("Officer")->AddComponent<WalkingMotor>();
    auto* ray = motor->gameObject()->AddComponent<PlayerRaycast>();
    ray->myCam = motor->gameObject()->AddComponent<eng::Camera>();  // at the origin, looking on +z
    eng::GameObject* prompt = w.CreateObject("Prompt");
    auto* fade = prompt->AddComponent<eng::CanvasGroup>();
    fade->alpha = 0;
    auto* anim = prompt->AddComponent<eng::Animator>();
    std::string err;
    anim->controller = eng::Assets::Load<eng::AnimatorController>("anim/tooltip.json", err);
    ASSERT_TRUE(anim->controller) << err;
    auto* line = prompt->AddComponent<Tooltip>();
    line->tooltipText = w.CreateObject("Text")->AddComponent<eng::Text>();
    line->anim = anim;
    line->playerRaycast = ray;
    line->playerMOtor = motor;
    auto* thing = w.CreateObject("Thing")->AddComponent<eng::BoxCollider>();
    thing->transform()->SetPosition({0, 0, 2});
    w.StepFrames(2);

    struct Case {
        const char* tag;
        bool stuck;
        bool shown;  // after a second of being asked for every frame
    } cases[] = {
        {"newspaper", false, true}, {"letter", false, true}, {"door", false, true},
        {"grass", false, false},    {"door", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + (c.stuck ? " stuck" : ""));
        thing->gameObject()->tag = c.tag;
        motor->stuck = c.stuck;
        thing->transform()->SetPosition({0, 0, 2});
        for (int f = 0; f < 60; ++f) {
            line->ShowTooltip("Press E");
            w.Step(1.0f / 60);
            ASSERT_EQ(ray->hit.gameObject(), thing->gameObject());
        }
        EXPECT_EQ(fade->alpha > 0.9f, c.shown) << fade->alpha;
        if (c.stuck) {
            EXPECT_EQ(line->tooltipText->text, "");
        }
        // Away, and faded out, before the next case.
        thing->transform()->SetPosition({0, 0, 20});
        w.Advance(1.0f);
        EXPECT_EQ(line->tooltipText->text, "");
        EXPECT_LT(fade->alpha, 0.01f);
    }

    // From a thing that prompts straight to one whose row offers no prompt
    // (a car door): the first one's prompt does not stay on the second.
    motor->stuck = false;
    thing->gameObject()->tag = "door";
    thing->transform()->SetPosition({0, 0, 2});
    auto* car = w.CreateObject("CarDoor")->AddComponent<eng::BoxCollider>();
    car->gameObject()->AddComponent<EnterCarScript>();
    car->transform()->SetPosition({0, 0, 20});
    for (int f = 0; f < 30; ++f) {
        line->ShowTooltip("Press E to Interact the door.");
        w.Step(1.0f / 60);
    }
    ASSERT_GT(fade->alpha, 0.9f);
    car->transform()->SetPosition({0, 0, 1.5f});  // in front of the door: no frame of nothing
    w.Advance(1.0f);
    EXPECT_EQ(ray->hit.gameObject(), car->gameObject());
    EXPECT_EQ(line->tooltipText->text, "");
    EXPECT_LT(fade->alpha, 0.01f);
    eng::Prefs::Close();
}

TEST_F(Desk, TheDeskLineKeepsTheLockersPrompts) {
    eng::GameObject* thing = w.CreateObject("Rifle");
    thing->AddComponent<eng::BoxCollider>()->size = {0.3f, 0.3f, 0.3f};
    // Put in the air in front of the eye, slightly below it, where the view can be turned straight
    // at it.
    thing->transform()->SetPosition(Eye()->position() + eng::Vec3{0, -0.3f, 1.2f});
    auto* line = TooltipForDesk::Instance.get();
    ASSERT_NE(line, nullptr);
    auto* fade = w.FindPath("Booth/Canvas/Prompt")->GetComponent<eng::CanvasGroup>();
    // The same object in the same place is used for all three, so the tag alone decides whether
    // the line keeps the prompt.
    for (auto [tag, shown] : {std::pair{"rifle", true}, {"locker", true}, {"Untagged", false}}) {
        SCOPED_TRACE(tag);
        thing->tag = tag;
        Look(thing);
        for (int f = 0; f < 60; ++f) {
            // Asked for in each frame, as the thing's owner would while it is looked at. A single
            // request would not show whether the line holds the prompt or closes it again.
            line->ShowTooltip("Press E to take the rifle.");
            w.Step(kFrame);
        }
        EXPECT_EQ(fade->alpha > 0.9f, shown) << fade->alpha;
        LookAway();
        w.Advance(1.0f);
        EXPECT_EQ(PromptText(), "");
    }
}

TEST_F(Desk, TheScopePutsTheDeskOverlaysAwayButLeavesTheDeskButtonsOn) {
    auto* tips = TipsManagersForDesk::Instance.get();
    auto* input = w.FindPath("Booth/Canvas")->GetComponent<eng::InputReceiver>();
    Take("Booth/DeniedStamp");
    w.Advance(1.0f);
    ASSERT_TRUE(Overlay("Stamp")->activeSelf());
    tips->OpenSniperTips();
    EXPECT_FALSE(Overlay("Stamp")->activeSelf());
    EXPECT_FALSE(Overlay("DropItem")->activeSelf());
    // Here the scope differs from the computer view, which switches this receiver off along with
    // the overlays.
    EXPECT_TRUE(input->enabled());
    w.Advance(1.0f);
    tips->CloseSniperTips();  // lowered before its overlay came up
    // Together with the second before the close this makes 2.6 s since the scope was opened, so a
    // show that had not been cancelled would be visible by now. The wait also covers the delay
    // before the stamp's overlays return.
    w.Advance(1.6f);
    EXPECT_FALSE(Overlay("ExitSniper")->activeSelf()) << "a close cancels the pending show";
    EXPECT_TRUE(Overlay("Stamp")->activeSelf()) << "the stamp is still in hand";
    EXPECT_TRUE(Overlay("DropItem")->activeSelf());
}
