// The panel manager and the panel base: panels by class on the canvas that
// outlives scene loads, destroyed when hidden, kept when shown again during
// their fade, deaf to taps while they go, and taken down with the scene they
// belong to.

#include <gtest/gtest.h>

#include <functional>

#include "engine/content/SceneManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "shell/GamePanel.h"
#include "shell/Language.h"
#include "shell/MsgPanel.h"
#include "shell/ShellFixture.h"
#include "shell/TipsPanel.h"
#include "shell/UIManager.h"

using shell_test::ShellWorld;

namespace {
// A class whose template ("UI/FDPanel") holds a panel of another class.
class FDPanel : public BasePanel {
    // Shares its name with an existing template but is not the class inside it, which gives the
    // typed lookup below something to fail on.
    ENG_COMPONENT(FDPanel)
public:
    static void Reflect(eng::ComponentBuilder<FDPanel>& b) { ReflectBase(b); }
};
}  // namespace
ENG_REGISTER(FDPanel)

namespace {
struct Panels : ShellWorld {
    void SetUp() override {
        // The base has to run first: loading a scene needs the store, the services and the scene
        // list that it sets up.
        ShellWorld::SetUp();
        Load("TestUi");
    }
};
}  // namespace

TEST_F(Panels, ShowGetAndHideByClass) {
    UIManager& ui = UIManager::Instance();
    EXPECT_EQ(ui.Find("TipsPanel"), nullptr);

    // Asking for a panel that does not exist creates it, inactive and already placed under the
    // root canvas.
    TipsPanel* got = ui.GetPanel<TipsPanel>();
    ASSERT_NE(got, nullptr);
    EXPECT_FALSE(got->gameObject()->activeSelf()) << "asked for, not shown";
    EXPECT_EQ(got->gameObject()->transform()->parent(), ui.canvasTrans.get());

    TipsPanel* shown = ui.ShowPanel<TipsPanel>();
    EXPECT_EQ(shown, got) << "the same panel, now shown";
    // Half a second is enough for the fade-in, after which alpha must have arrived at exactly 1.
    Run(0.5f);
    EXPECT_TRUE(ui.IsShown("TipsPanel"));
    EXPECT_EQ(shown->initCount(), 1);
    EXPECT_FLOAT_EQ(shown->GetComponent<eng::CanvasGroup>()->alpha, 1);

    // A Ref turns empty when its object is destroyed, so it can be tested after the hide; the raw
    // pointers got and shown would dangle.
    eng::Ref<TipsPanel> old = shown;
    ui.HidePanel<TipsPanel>();
    Run(0.5f);
    EXPECT_FALSE(old) << "a hidden panel is destroyed";
    EXPECT_EQ(ui.Find("TipsPanel"), nullptr);

    TipsPanel* again = ui.ShowPanel<TipsPanel>();
    Run(0.1f);
    ASSERT_NE(again, nullptr);
    // A count of 1 on the new object, not 2, shows that the panel was rebuilt and not woken up
    // again.
    EXPECT_EQ(again->initCount(), 1) << "a new panel, initialised anew";
    EXPECT_TRUE(ui.IsShown("TipsPanel"));

    ui.HidePanel("NoSuchPanel");  // nothing to hide: nothing happens
    EXPECT_EQ(ui.GetPanel<FDPanel>(), nullptr) << "the FDPanel template holds another class";
    // By name alone the same template does give a panel, so the null above comes from the class
    // check and not from a missing template.
    EXPECT_NE(ui.GetPanel("FDPanel"), nullptr);
}

TEST_F(Panels, ShowingAPanelWhileItFadesOutKeepsIt) {
    UIManager& ui = UIManager::Instance();
    TipsPanel* p = ui.ShowPanel<TipsPanel>();
    eng::Ref<TipsPanel> ref = p;
    Run(0.5f);
    ui.HidePanel<TipsPanel>();
    // Stops halfway through the fade-out, while the panel still exists and can be claimed back.
    Run(BasePanel::kHideSeconds / 2);
    EXPECT_TRUE(p->hiding());
    EXPECT_EQ(ui.ShowPanel<TipsPanel>(), p);
    // Long enough for the interrupted hide to have ended and for the new fade-in to finish, so a
    // leftover destroy would show up here.
    Run(1.0f);
    ASSERT_TRUE(ref) << "the hide's end must not destroy a panel shown again";
    EXPECT_TRUE(ui.IsShown("TipsPanel"));
    EXPECT_FLOAT_EQ(p->GetComponent<eng::CanvasGroup>()->alpha, 1);
}

// A panel counts as shown (for the pointer, the pause and the panels over
// the game) from the moment it is asked up until it starts to go.
TEST_F(Panels, APanelCountsAsShownUntilItStartsToGo) {
    UIManager& ui = UIManager::Instance();
    struct Case {
        const char* state;
        std::function<void()> reach;
        bool shown;
    };
    const Case cases[] = {
        {"asked for, not shown", [&] { ui.GetPanel<TipsPanel>(); }, false},
        {"fading in",
         [&] {
             ui.ShowPanel<TipsPanel>();
             Run(BasePanel::kShowSeconds / 2);
         },
         true},
        {"up", [&] { Run(0.5f); }, true},
        {"fading out",
         [&] {
             ui.HidePanel<TipsPanel>();
             Run(BasePanel::kHideSeconds / 2);
         },
         false},
        {"gone", [&] { Run(0.5f); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        c.reach();
        EXPECT_EQ(ui.IsShown("TipsPanel"), c.shown);
        EXPECT_EQ(ui.ShownPanels(),
                  c.shown ? std::vector<std::string>{"TipsPanel"} : std::vector<std::string>{});
        EXPECT_EQ(ui.PanelOverGame(), c.shown) << "a tip stands over the game";
    }
}

// A double tap on a panel's close button: the first tap closes it, the
// second finds a panel on its way out and does nothing.
TEST_F(Panels, APanelOnItsWayOutTakesNoTaps) {
    UIManager& ui = UIManager::Instance();
    TipsPanel* p = ui.ShowPanel<TipsPanel>();
    ASSERT_NE(p, nullptr);
    Run(0.5f);
    eng::GameObject* ok = w.FindPath("UICanvas/TipsPanel/Box/Ok");
    ASSERT_NE(ok, nullptr);
    int taps = 0;
    ok->GetComponent<eng::Button>()->onClick.AddListener([&] { ++taps; });
    auto* events = eng::EventSystem::current();
    ASSERT_NE(events, nullptr);
    std::string why;
    ASSERT_TRUE(events->Click(ok, &why)) << why;
    EXPECT_EQ(taps, 1);
    EXPECT_TRUE(p->hiding());
    Run(shell_test::kFrame);
    events->Click(ok);
    EXPECT_EQ(taps, 1) << "the second tap of a double tap acts again";
    Run(0.5f);
    EXPECT_EQ(ui.Find("TipsPanel"), nullptr);
}

TEST_F(Panels, PanelsRunWhileTheGameIsPaused) {
    // With scaled time stopped, both fades, and the destruction after the second one, can finish
    // only on unscaled time.
    eng::Time::SetTimeScale(0);
    TipsPanel* p = UIManager::Instance().ShowPanel<TipsPanel>();
    Run(0.5f);
    EXPECT_FLOAT_EQ(p->GetComponent<eng::CanvasGroup>()->alpha, 1);
    UIManager::Instance().HidePanel<TipsPanel>();
    Run(0.5f);
    EXPECT_EQ(UIManager::Instance().Find("TipsPanel"), nullptr);
    eng::Time::SetTimeScale(1);
}

TEST_F(Panels, ASceneBoundPanelGoesWithItsSceneTheOthersStay) {
    UIManager& ui = UIManager::Instance();
    // Held as Refs because the load below may destroy what they point to, and that is just what is
    // checked.
    eng::Ref<GamePanel> game = ui.ShowPanel<GamePanel>();
    eng::Ref<TipsPanel> tips = ui.ShowPanel<TipsPanel>();
    eng::Ref<eng::Transform> canvas = ui.canvasTrans;
    Load("TestLanguage");
    EXPECT_FALSE(game) << "the game panel belonged to the scene that went";
    EXPECT_EQ(ui.Find("GamePanel"), nullptr);
    EXPECT_TRUE(tips);
    EXPECT_TRUE(canvas) << "the root canvas outlives the load";
    // Shown again in the new scene, it belongs to that one.
    game = ui.ShowPanel<GamePanel>();
    // A few frames in the new scene show that the panel is not swept away late by the scene change
    // before it.
    Run(0.1f);
    EXPECT_TRUE(game);
}

// A scene-bound panel asked up again while the next scene is being put up
// (before the load is over) belongs to the new scene and stays with it.
TEST_F(Panels, AScenesPanelShownAgainDuringTheLoadStaysWithTheNewScene) {
    auto* host = w.CreateObject("Host")->AddComponent<eng::CanvasGroup>();
    eng::DontDestroyOnLoad(host->gameObject());
    bool showOnLoad = false;
    // Listening before the panel manager does, as a scene's own start-up
    // code runs before the load is announced.
    w.GetSystem<eng::SceneManager>().AddLoadedListener(host, [&](const eng::SceneInfo&) {
        if (showOnLoad) UIManager::Instance().ShowPanel<GamePanel>();
    });
    UIManager& ui = UIManager::Instance();
    eng::Ref<GamePanel> game = ui.ShowPanel<GamePanel>();
    Run(0.5f);
    showOnLoad = true;
    Load("TestLanguage");
    ASSERT_TRUE(game) << "shown again in the new scene: kept";
    EXPECT_TRUE(ui.IsShown("GamePanel"));
    showOnLoad = false;
    Run(0.5f);
    Load("TestUi");
    EXPECT_FALSE(game) << "and taken down with that scene";
}

// "Have not enough coins" comes up in the player's language and goes by
// itself half a second later, each time it is shown, a second showing while
// it is up included.
TEST_F(Panels, TheMessageSaysItInThePlayersLanguageAndGoesByItself) {
    UIManager& ui = UIManager::Instance();
    struct Case {
        shell::LanguageIndex language;
        const char* text;
    };
    for (const Case& c : {Case{shell::LanguageIndex::English, "Have not enough coins"},
                          Case{shell::LanguageIndex::SimplifiedChinese, "积分不足"},
                          Case{shell::LanguageIndex::German, "Nicht genug Geld"}}) {
        SCOPED_TRACE(c.text);
        shell::WriteLanguageKeys(c.language);
        MsgPanel* m = ui.ShowPanel<MsgPanel>();
        ASSERT_NE(m, nullptr);
        ASSERT_NE(m->message, nullptr);
        Run(0.3f);
        EXPECT_TRUE(ui.IsShown("MsgPanel"));
        EXPECT_EQ(m->message->text, c.text);
        // Shown again while up: up for another half second from now.
        ui.ShowPanel<MsgPanel>();
        Run(0.3f);
        EXPECT_TRUE(ui.IsShown("MsgPanel")) << "gone before its time";
        Run(0.3f);
        EXPECT_FALSE(ui.IsShown("MsgPanel")) << "still up after half a second";
        Run(0.5f);
    }
}
