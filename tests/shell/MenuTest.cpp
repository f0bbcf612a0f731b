// The game's menu: new game and continue, the confirmation, the loading
// caption, the scene loader's single load, the game scene restoring the day,
// and the options' picture settings stepping round their choices.

#include <gtest/gtest.h>

#include "desk/ImmigrantManager.h"
#include "engine/core/GameObject.h"
#include "engine/render/GraphicsSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "shell/Language.h"
#include "shell/LanguagePanel.h"
#include "shell/MenuManager.h"
#include "shell/SceneLoader.h"
#include "shell/ShellFixture.h"
#include "shell/StoredKeys.h"
#include "shell/UIManager.h"

using eng::Prefs;
using shell_test::ShellWorld;

namespace {
// The menu pointer belongs to the scene that Enter loaded last, so the looping tests call Enter
// again in each pass before they touch it. Enter returns void because gtest's ASSERT macros leave
// the function with a bare return.
struct Menu : ShellWorld {
    MenuManager* menu = nullptr;
    void Enter() {
        Load("Menu");
        menu = Get<MenuManager>("Menu");
        ASSERT_NE(menu, nullptr);
    }
    // Without a manager in the active scene this gives -1, which matches no expected day, so the
    // check fails instead of reading through null.
    int Section() {
        auto* q = Get<ImmigrantManager>("Booth/Manager");
        return q ? q->section : -1;
    }
};
}  // namespace

TEST_F(Menu, NewGameClearsTheStoreKeepsNoAdsAndEntersTheBooth) {
    struct Case {
        bool noAds;
        // The language the player picks on the language panel.
        void (LanguagePanel::*pick)();
        // The store key that the pick is expected to set to 50.
        const char* key;
    };
    for (const Case& c : {Case{false, &LanguagePanel::GermanButtonVoid, "german"},
                          Case{true, &LanguagePanel::TurkishButtonVoid, "turkish"}}) {
        const bool noAds = c.noAds;
        SCOPED_TRACE(std::string(noAds ? "with noads, " : "without noads, ") + c.key);
        Prefs::DeleteAll();
        if (noAds) Prefs::SetInt("noads", 50);
        // These leftovers differ from what a new game must show: 99 against 15, 4 against 1, and a
        // key that must be gone. A reset that missed one would be seen.
        Prefs::SetInt("money", 99);
        Prefs::SetInt("immigrationsection", 4);
        Prefs::SetInt("Brawns", 3);
        Enter();
        (Get<LanguagePanel>("Canvas/Languages")->*c.pick)();
        Run(0.1f);
        // No gamestart is stored, so this one press starts the game without the confirmation.
        menu->NewGameButton();
        // No frame runs between the press and these checks, so the reset and the greying of both
        // buttons must happen inside the button call, not when the next scene loads.
        EXPECT_EQ(Prefs::GetInt("money"), 15);
        EXPECT_EQ(Prefs::GetInt("immigrationsection"), 1);
        // Tested both ways: a stored noads must survive the clearing, and a new game must not
        // create one that was absent.
        EXPECT_EQ(Prefs::HasKey("noads"), noAds);
        EXPECT_FALSE(Prefs::HasKey("gamestart"));
        EXPECT_FALSE(Prefs::HasKey("Brawns"));
        EXPECT_EQ(Prefs::GetInt(c.key), 50) << "the new game starts in the language picked";
        EXPECT_EQ(Prefs::GetInt("english"), 0);
        EXPECT_FALSE(menu->newGameButton->interactable);
        EXPECT_FALSE(menu->continueBtn->interactable);
        // The load comes three seconds after the press; the extra 0.2 carries the run safely past
        // it.
        Run(3.2f);
        ASSERT_EQ(Active(), "Main");
        EXPECT_EQ(Section(), 1);
        // Now 3.8 seconds after the press, so about 0.8 into the booth and past the half second at
        // which gamestart is written.
        Run(0.6f);
        EXPECT_EQ(Prefs::GetInt("gamestart"), 50) << "a game is under way half a second in";
    }
}

TEST_F(Menu, NewGameAsksFirstOnlyOverAGameInProgress) {
    struct Case {
        int gamestart;
        bool continueOffered, asks;
    };
    // The values sit on both sides of two limits. Continue is offered from 5, but the confirmation
    // comes from 6, so at 5 the player may continue and a new game still starts unasked.
    for (const Case& c : {Case{0, false, false}, Case{4, false, false}, Case{5, true, false},
                          Case{6, true, true}, Case{50, true, true}}) {
        SCOPED_TRACE(c.gamestart);
        Prefs::DeleteAll();
        Prefs::SetInt("gamestart", c.gamestart);
        Prefs::SetInt("money", 99);
        Enter();
        EXPECT_EQ(menu->continueBtn->interactable, c.continueOffered);
        menu->NewGameButton();
        EXPECT_EQ(menu->checkWindow->activeSelf(), c.asks);
        // While the question is open the old money of 99 must stay; without a question the reset
        // to 15 has already happened.
        EXPECT_EQ(Prefs::GetInt("money"), c.asks ? 99 : 15);
        if (c.asks) {
            EXPECT_TRUE(menu->newGameButton->interactable) << "asking starts nothing";
            // Confirming does the reset that the first press held back, again within the call
            // itself.
            menu->CheckWindowOkayButton();
            EXPECT_EQ(Prefs::GetInt("money"), 15);
            EXPECT_FALSE(Prefs::HasKey("gamestart"));
        }
        Run(3.2f);
        EXPECT_EQ(Active(), "Main");
    }
}

// At 5 Continue works but the booth opens on day 1, while 6 and 50 open on the stored day 2. The
// store must still hold 2 in each case, even where the booth did not use it.
TEST_F(Menu, ContinueRestoresTheStoredDayOnlyAboveFive) {
    for (int gamestart : {5, 6, 50}) {
        SCOPED_TRACE(gamestart);
        Prefs::DeleteAll();
        Prefs::SetInt("gamestart", gamestart);
        Prefs::SetInt("immigrationsection", 2);
        Enter();
        ASSERT_TRUE(menu->continueBtn->interactable);
        menu->ContinueButton();
        Run(3.2f);
        ASSERT_EQ(Active(), "Main");
        EXPECT_EQ(Section(), gamestart > 5 ? 2 : 1);
        EXPECT_EQ(Prefs::GetInt("immigrationsection"), 2) << "continuing keeps the stored day";
    }
}

TEST_F(Menu, TheLoadingCaptionIsInTheChosenLanguageOrEmpty) {
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"english", "Loading..."},
        {"simplifiedchinese", "正在载入……"},
        {"russian", "Загрузка..."},
        {"spanish", "Cargando..."},
        {"german", "Wird geladen..."},
        {"portuguese", "Carregando..."},
        {"french", "Chargement..."},
        {"turkish", "Yükleniyor..."},
        {nullptr, ""}};
    for (const auto& [key, caption] : cases) {
        SCOPED_TRACE(key ? key : "no language");
        Prefs::DeleteAll();
        Enter();
        // After the menu and the main panel have written theirs.
        for (const char* k : shell::kLanguageKeys) Prefs::DeleteKey(k);
        // Stored after the scene is up, so the caption matches only if GoGame reads the language
        // at the moment it is called.
        if (key) Prefs::SetInt(key, 50);
        auto* loader = Get<SceneLoader>("Menu");
        EXPECT_FALSE(loader->loadingGo->activeSelf());
        loader->GoGame();
        EXPECT_TRUE(loader->loadingGo->activeSelf());
        EXPECT_EQ(loader->loadingText->text, caption);
    }
}

TEST_F(Menu, ASecondPressWhileLoadingDoesNothing) {
    // With 50 stored, Continue can be pressed and a working New Game button would open the
    // confirmation, so a closed window later shows that the tap was ignored.
    Prefs::SetInt("gamestart", 50);
    Prefs::SetInt("money", 70);
    Enter();
    int loads = 0;
    // This object serves as the listener's owner. It has to outlive the change from Menu to Main,
    // and it is added after Enter so that loading the menu is not counted.
    auto* counter = w.CreateObject("Counter")->AddComponent<eng::CanvasGroup>();
    eng::DontDestroyOnLoad(counter->gameObject());
    w.GetSystem<eng::SceneManager>().AddLoadedListener(counter,
                                                       [&](const eng::SceneInfo&) { ++loads; });
    auto* events = eng::EventSystem::current();
    ASSERT_NE(events, nullptr);
    std::string why;
    ASSERT_TRUE(events->Click("Canvas/Continue", &why)) << why;
    Run(2.0f);
    // Taps on the greyed-out buttons: no new game over the one continued.
    events->Click("Canvas/NewGame");
    events->Click("Canvas/Continue");
    EXPECT_FALSE(menu->checkWindow->activeSelf());
    EXPECT_EQ(Prefs::GetInt("money"), 70);
    // Calling GoGame directly goes round the greyed-out buttons and tests the loader's own guard:
    // a second load would add a waiting routine.
    const size_t waiting = w.routines().Count();
    Get<SceneLoader>("Menu")->GoGame();
    EXPECT_EQ(w.routines().Count(), waiting) << "a second press starts no second load";
    EXPECT_EQ(Get<SceneLoader>("Menu")->loadScene, true);
    // 2.0 + 1.1 is 3.1 seconds after the first press. Had the second call restarted the wait, the
    // load would come only at 5.0.
    Run(1.1f);
    EXPECT_EQ(Active(), "Main") << "three seconds after the first press, not the last";
    // This reaches 7.1 seconds, late enough for a second load to have been counted.
    Run(4.0f);
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(Active(), "Main");
    EXPECT_EQ(Prefs::GetInt("money"), 70);
}

// Each picture button steps to its next choice, stores it and shows it, and
// comes round to every choice again.
TEST_F(Menu, ThePictureOptionsStepRoundEveryChoice) {
    Enter();
    auto* events = eng::EventSystem::current();
    ASSERT_NE(events, nullptr);
    std::string why;
    ASSERT_TRUE(events->Click("Canvas/OptionsButton", &why)) << why;
    const std::string box = "Dialogs/Options/Box/";
    auto label = [&](const std::string& button) {
        return Get<eng::Text>(box + button + "/Label")->text;
    };
    // Nothing stored yet: the full picture.
    EXPECT_EQ(label("ShadowsButton"), "High");
    EXPECT_EQ(label("EdgesButton"), "MSAA 4×");
    EXPECT_EQ(label("ScaleButton"), "100 %");
    EXPECT_EQ(label("VsyncButton"), "On");

    struct Step {
        const char* button;
        // The stored choice, read back from the store: the shadows as 0 off,
        // 1 low, 2 high; the edges as 0 off, 1 the filter, 2 multisampling;
        // the switches as 0 or 1; the scale as it is.
        float stored;
        const char* shown;
    };
    // The order matters, as each click starts from the choice the one before left. The first click
    // on a button leaves the default, so shadows go from High round to Off. Scales are shown as
    // rounded percentages: 0.625 is 62.5 and reads 63 %, 0.875 is 87.5 and reads 88 %.
    const Step steps[] = {
        {"ShadowsButton", 0, "Off"},    {"ShadowsButton", 1, "Low"},
        {"ShadowsButton", 2, "High"},   {"ShadowsButton", 0, "Off"},
        {"EdgesButton", 0, "Off"},      {"EdgesButton", 1, "Filter"},
        {"EdgesButton", 2, "MSAA 4×"},  {"EdgesButton", 0, "Off"},
        {"ScaleButton", 0.5f, "50 %"},  {"ScaleButton", 0.625f, "63 %"},
        {"ScaleButton", 0.75f, "75 %"}, {"ScaleButton", 0.875f, "88 %"},
        {"ScaleButton", 1, "100 %"},    {"ScaleButton", 0.5f, "50 %"},
        {"VsyncButton", 0, "Off"},      {"VsyncButton", 1, "On"},
    };
    int n = 0;
    for (const Step& s : steps) {
        // The step number tells apart rows with the same button and choice, such as the two that
        // turn the shadows off.
        SCOPED_TRACE("step " + std::to_string(++n) + ", " + s.button);
        ASSERT_TRUE(events->Click(box + s.button, &why)) << why;
        const std::optional<eng::GraphicsSettings> g = eng::GraphicsSettings::Load();
        ASSERT_TRUE(g.has_value()) << "a choice is stored at once";
        // As a std::string the name is compared by its text; two const char pointers would be
        // compared by address.
        const std::string b = s.button;
        const float stored = b == "ShadowsButton" ? static_cast<float>(g->shadows)
                             : b == "EdgesButton" ? static_cast<float>(g->edges)
                             : b == "ScaleButton" ? g->renderScale
                                                  : (g->vsync ? 1.0f : 0.0f);
        EXPECT_FLOAT_EQ(stored, s.stored);
        EXPECT_EQ(label(s.button), s.shown);
    }
}
