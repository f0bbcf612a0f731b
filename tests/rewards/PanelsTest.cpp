// The pause and lost panels over the game, and the officer's card in the
// menu: stamina costs, the stamina panel when there is none, and the way
// home with or without the game in progress.

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/services/ServiceCommands.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "rewards/BrawnManager.h"
#include "rewards/LostPanel.h"
#include "rewards/MainPanel.h"
#include "rewards/PausePanel.h"
#include "shell/GamePanel.h"
#include "shell/MenuManager.h"
#include "shell/ShellFixture.h"
#include "shell/StoredDate.h"
#include "shell/UIManager.h"

using eng::Prefs;
using shell_test::ShellWorld;

namespace {
// Drives the pause, lost and menu panels through real scene loads and checks stamina, stored keys
// and the scene they end in. Tests on this fixture start inside the game scene, on day two with a
// game in progress; those on the later one write their keys first and then enter the menu. A
// button's method is called directly, Run lets panels and scene changes play out, and the outcome
// is read from Prefs, BrawnManager, UIManager and the active scene. The keys have to be written
// before the load, because the scene starts from what the store holds.
struct InGame : ShellWorld {
    void SetUp() override {
        ShellWorld::SetUp();
        Prefs::SetInt("gamestart", 50);
        Prefs::SetInt("immigrationsection", 2);
        Load("Main");
    }
    // Half a second is run before the panel is handed back, so the caller presses its buttons once
    // it has come up.
    template <class P>
    P* Show() {
        P* p = UIManager::Instance().ShowPanel<P>();
        Run(0.5f);
        return p;
    }
};
}  // namespace

TEST_F(InGame, PauseStopsTheGameAndResumeStartsIt) {
    // GetPanel is used without ShowPanel here: the panel has to be there from loading the scene.
    auto* game = UIManager::Instance().GetPanel<GamePanel>();
    ASSERT_NE(game, nullptr) << "the game scene shows its panel";
    game->Pause();
    Run(0.5f);
    EXPECT_TRUE(UIManager::Instance().IsShown("PausePanel"));
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 0);
    EXPECT_EQ(channel->Of(eng::ChannelCommand::kPlacement).back().text, "pause");
    UIManager::Instance().GetPanel<PausePanel>()->Resume();
    Run(0.5f);
    // Find giving null asks for more than IsShown being false: the manager no longer holds the
    // panel.
    EXPECT_EQ(UIManager::Instance().Find("PausePanel"), nullptr);
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1);
}

// Four passes: one point and none, each through the pause panel and the lost panel. A paid restart
// reloads the day and removes its panel; a refused one leaves the panel up with the stamina panel
// beside it.
TEST_F(InGame, RestartCostsOneStaminaOrShowsTheStaminaPanel) {
    for (int stamina : {1, 0}) {
        SCOPED_TRACE(stamina);
        BrawnManager::Instance().SetBrawns(stamina);
        for (bool lost : {false, true}) {
            SCOPED_TRACE(lost ? "lost panel" : "pause panel");
            // With one point, the pause pass has spent it, so the lost pass needs it given back.
            // With none, nothing was spent and the count already matches.
            if (BrawnManager::Instance().Brawns() != stamina)
                BrawnManager::Instance().SetBrawns(stamina);
            // A marker for the replay: the day began without money, so 0 afterwards means the day
            // was rolled back and 90 means it was left alone.
            Prefs::SetInt("money", 90);  // earned today
            if (lost)
                Show<LostPanel>()->Restart();
            else
                Show<PausePanel>()->Restart();
            Run(0.5f);
            EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1) << "the game runs either way";
            if (stamina > 0) {
                EXPECT_EQ(BrawnManager::Instance().Brawns(), stamina - 1);
                EXPECT_EQ(Active(), "Main");
                EXPECT_EQ(Prefs::GetInt("money"), 0) << "the day replays from its start";
                EXPECT_EQ(UIManager::Instance().Find(lost ? "LostPanel" : "PausePanel"), nullptr);
            } else {
                EXPECT_TRUE(UIManager::Instance().IsShown("BrawnPanel"));
                EXPECT_EQ(Prefs::GetInt("money"), 90) << "no restart happened";
                EXPECT_TRUE(UIManager::Instance().IsShown(lost ? "LostPanel" : "PausePanel"));
                // The refused restart leaves two panels open; both are closed so that the next
                // pass opens its own panel on a clear screen.
                UIManager::Instance().HidePanel("BrawnPanel");
                UIManager::Instance().HidePanel(lost ? "LostPanel" : "PausePanel");
                Run(0.5f);
            }
        }
    }
}

// The pause pass runs first and must leave gamestart in place; the lost pass must remove it. The
// menu's continue button has to agree with the key in both cases.
TEST_F(InGame, HomeThroughTheLostPanelEndsTheGameThroughThePauseKeepsIt) {
    for (bool lost : {false, true}) {
        SCOPED_TRACE(lost ? "lost panel" : "pause panel");
        Prefs::SetInt("gamestart", 50);
        // The first pass is already in the game from SetUp; the second begins in the menu, where
        // the first one ended.
        if (Active() != "Main") Load("Main");
        if (lost)
            Show<LostPanel>()->GoHome();
        else
            Show<PausePanel>()->GoHome();
        Run(2.0f);
        ASSERT_EQ(Active(), "Menu");
        // The key's presence is tested, not its value: losing takes it out of the store
        // altogether.
        EXPECT_EQ(Prefs::HasKey("gamestart"), !lost);
        EXPECT_EQ(UIManager::Instance().Find(lost ? "LostPanel" : "PausePanel"), nullptr);
        auto* menu = Get<MenuManager>("Menu");
        EXPECT_EQ(menu->continueBtn->interactable, !lost);
        EXPECT_EQ(channel->Of(eng::ChannelCommand::kPlacement).back().text, "home");
    }
}

namespace {
// Nothing is loaded in SetUp, so a test can prepare the store before calling Enter. The card
// belongs to the menu scene, so the pointer has to be fetched again after the menu is loaded anew.
struct Card : ShellWorld {
    MainPanel* card = nullptr;
    // Frame by frame until the scene is entered, at most three seconds.
    void RunUntil(const std::string& scene) {
        // Stopping on the frame the scene is entered gives the game little time to write keys of
        // its own before the caller checks them.
        for (int i = 0; i < 180 && Active() != scene; ++i) w.StepFrames(1, shell_test::kFrame);
        ASSERT_EQ(Active(), scene);
    }
    // ASSERT needs a function returning void, so the panel is left in a member instead of being
    // returned.
    void Enter() {
        Load("Menu");
        card = UIManager::Instance().GetPanel<MainPanel>();
        ASSERT_NE(card, nullptr);
    }
};
}  // namespace

TEST_F(Card, TheFirstVisitFillsStaminaAndANewGameLeavesOnlyItsKeys) {
    for (bool noAds : {true, false}) {
        SCOPED_TRACE(noAds ? "with noads" : "without noads");
        // The second pass must be a first visit too, so what the first pass stored is wiped.
        Prefs::DeleteAll();
        if (noAds) Prefs::SetInt("noads", 50);
        Enter();
        EXPECT_EQ(Prefs::GetInt("FirstBrindleValue"), 1);
        EXPECT_EQ(Prefs::GetInt("BrindleLevel"), 1);
        EXPECT_EQ(card->brawns->text, "10/10");
        EXPECT_FALSE(card->brawnsTime->gameObject()->activeSelf()) << "full: no timer";
        EXPECT_FALSE(card->continueBtn->gameObject()->activeSelf());

        card->Play();
        // Checked before the scene changes: 10 - 1 = 9 is paid at once, while the stored stamina
        // keys are gone by the time the game scene is entered.
        EXPECT_EQ(BrawnManager::Instance().Brawns(), 9);
        RunUntil("Main");
        for (const char* k : {"money", "immigrationsection", "english", "simplifiedchinese"})
            EXPECT_TRUE(Prefs::HasKey(k)) << k;
        EXPECT_EQ(Prefs::HasKey("noads"), noAds);
        // The first-visit mark goes along with the stamina, which is why the next menu visit below
        // fills it to 10 again instead of finding 9.
        for (const char* k : {"Brawns", "BrawnsTime", "FirstBrindleValue", "russian", "gamestart"})
            EXPECT_FALSE(Prefs::HasKey(k)) << k;
        EXPECT_EQ(Prefs::GetInt("english"), 50);
        EXPECT_EQ(Prefs::GetInt("money"), 15);

        // The next visit initialises the shell again: stamina back to 10.
        Load("Menu");
        card = UIManager::Instance().GetPanel<MainPanel>();
        // A count of 1 shows this is a new panel initialised once, not the earlier one initialised
        // a second time.
        EXPECT_EQ(card->initCount(), 1);
        EXPECT_EQ(Prefs::GetInt("Brawns"), 10);
    }
}

TEST_F(Card, WithOneStaminaPlayStartsAndARestartThenFindsNone) {
    // Marks the first visit as done; otherwise entering the menu would fill the stamina to ten and
    // hide the case under test.
    Prefs::SetInt("FirstBrindleValue", 1);
    Prefs::SetInt("Brawns", 1);
    // With the time stored as now, the timer starts from zero and no point is about to come back
    // during the test.
    Prefs::SetString("BrawnsTime", shell::FormatTime(BrawnManager::Clock::now()));
    Enter();
    EXPECT_EQ(card->brawns->text, "1/10");
    EXPECT_TRUE(card->brawnsTime->gameObject()->activeSelf());
    card->Play();
    Run(2.0f);
    ASSERT_EQ(Active(), "Main");
    EXPECT_EQ(BrawnManager::Instance().Brawns(), 0);
    UIManager::Instance().ShowPanel<PausePanel>()->Restart();
    Run(0.5f);
    EXPECT_TRUE(UIManager::Instance().IsShown("BrawnPanel"));
    EXPECT_EQ(Active(), "Main");
}

// The three values sit around two limits. At 4 there is no continue and Play starts afresh; at 5
// continue is offered but Play still doesn't ask; at 50 Play opens the check window first.
TEST_F(Card, PlayAsksOverAGameInProgressAndContinueKeepsIt) {
    for (int gamestart : {4, 5, 50}) {
        SCOPED_TRACE(gamestart);
        Prefs::DeleteAll();
        Prefs::SetInt("gamestart", gamestart);
        Prefs::SetInt("money", 70);
        Enter();
        EXPECT_EQ(card->continueBtn->gameObject()->activeSelf(), gamestart > 4)
            << "continue is offered from 5 on";
        card->Play();
        EXPECT_EQ(card->checkWindow->activeSelf(), gamestart > 5);
        if (gamestart > 5) {
            // No closes the window without touching the game, so Continue afterwards still finds
            // its 70. The other two values have gone through Play and begin with a new game's 15.
            card->No();
            EXPECT_FALSE(card->checkWindow->activeSelf());
            card->Continue();
        }
        Run(2.0f);
        ASSERT_EQ(Active(), "Main");
        EXPECT_EQ(Prefs::GetInt("money"), gamestart > 5 ? 70 : 15);
    }
}

// With no stamina left neither a new game nor a continued one starts: the
// stamina panel comes up and the stamina stays at none.
TEST_F(Card, WithNoStaminaNothingStartsAndTheStaminaPanelComesUp) {
    for (bool play : {true, false}) {
        SCOPED_TRACE(play ? "play" : "continue");
        Prefs::DeleteAll();
        Prefs::SetInt("FirstBrindleValue", 1);
        Prefs::SetInt("Brawns", 0);
        Prefs::SetString("BrawnsTime", shell::FormatTime(BrawnManager::Clock::now()));
        // At 5 continue is offered and Play doesn't ask first, so both buttons lead straight to
        // the stamina check.
        Prefs::SetInt("gamestart", 5);
        Prefs::SetInt("money", 70);
        Enter();
        EXPECT_EQ(card->brawns->text, "0/10");
        if (play)
            card->Play();
        else
            card->Continue();
        // As long as the other tests give a scene change, so still being in the menu means that
        // none was started.
        Run(2.0f);
        EXPECT_EQ(Active(), "Menu");
        EXPECT_EQ(BrawnManager::Instance().Brawns(), 0);
        EXPECT_EQ(card->brawns->text, "0/10");
        EXPECT_TRUE(UIManager::Instance().IsShown("BrawnPanel"));
        EXPECT_EQ(Prefs::GetInt("money"), 70) << "no new game either";
    }
}

// The stamina timer under the count reads minutes, then seconds, since the
// last point came back.
TEST_F(Card, TheStaminaTimerReadsMinutesThenSeconds) {
    Prefs::SetInt("FirstBrindleValue", 1);
    Prefs::SetInt("Brawns", 4);
    // 130 seconds back is 2 minutes and 10 seconds, so the timer should read 2 before the colon
    // and 10 or a little more after it.
    Prefs::SetString("BrawnsTime",
                     shell::FormatTime(BrawnManager::Clock::now() - std::chrono::seconds(130)));
    Enter();
    Run(0.1f);
    ASSERT_TRUE(card->brawnsTime->gameObject()->activeSelf());
    const std::string shown = card->brawnsTime->text;
    const size_t colon = shown.find(':');
    ASSERT_NE(colon, std::string::npos) << shown;
    EXPECT_EQ(shown.substr(0, colon), "2") << shown;
    // 10 seconds past the two minutes, and as long again as the test has run.
    const int seconds = std::stoi(shown.substr(colon + 1));
    // The timer follows the real clock, so the upper limit leaves about 30 seconds for a slow run.
    EXPECT_GE(seconds, 10) << shown;
    EXPECT_LT(seconds, 40) << shown;
}
