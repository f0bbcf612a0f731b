/*
 * Runs the main menu: it shows coins and stamina, opens the other panels and starts or continues
 * the game. Init prepares first-run data, asks the channel service which extras to show and wires
 * the buttons. Play, Continue and Yes all end in StartGame, which takes one stamina point, swaps
 * this panel for the loading panel and loads the scene. Coins and stamina live in BrawnManager, so
 * the Change methods only copy them into the texts. GetBrawn advances regeneration and refreshes
 * its timer.
 */
#include "rewards/MainPanel.h"

#include "engine/content/SceneManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/services/ChannelInfo.h"
#include "engine/services/ChannelService.h"
#include "engine/services/ServiceCommands.h"
#include "engine/services/Services.h"
#include "engine/store/Prefs.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "rewards/BrawnManager.h"
#include "shell/LanguageManager.h"
#include "shell/LoadPanel.h"
#include "shell/NewGame.h"
#include "shell/ShellAudio.h"
#include "shell/StoredDate.h"
#include "shell/StoredKeys.h"
#include "shell/UIManager.h"

ENG_REGISTER(MainPanel)

namespace {
void Click() {
    shell::ShellAudio::Instance().PlaySound("Sounds/Button");
}
}  // namespace

void MainPanel::Reflect(eng::ComponentBuilder<MainPanel>& b) {
    ReflectBase(b);
    b.Field("coins", &MainPanel::coins)
        .Field("brawns", &MainPanel::brawns)
        .Field("brawnsTime", &MainPanel::brawnsTime)
        .Field("playBtn", &MainPanel::playBtn)
        .Field("continueBtn", &MainPanel::continueBtn)
        .Field("privacyBtn", &MainPanel::privacyBtn)
        .Field("moveBtn", &MainPanel::moveBtn)
        .Field("settingBtn", &MainPanel::settingBtn)
        .Field("exitBtn", &MainPanel::exitBtn)
        .Field("logoutBtn", &MainPanel::logoutBtn)
        .Field("coinsBtn", &MainPanel::coinsBtn)
        .Field("brawnBtn", &MainPanel::brawnBtn)
        .Field("signBtn", &MainPanel::signBtn)
        .Field("shopBtn", &MainPanel::shopBtn)
        .Field("turnBtn", &MainPanel::turnBtn)
        .Field("girdBtn", &MainPanel::girdBtn)
        .Field("debugBtn", &MainPanel::debugBtn)
        .Field("yesBtn", &MainPanel::yesBtn)
        .Field("noBtn", &MainPanel::noBtn)
        .Field("exitPanel", &MainPanel::exitPanel)
        .Field("checkWindow", &MainPanel::checkWindow)
        .Field("adsDelete", &MainPanel::adsDelete)
        .Field("bgImg", &MainPanel::bgImg)
        .Method("Play", &MainPanel::Play)
        .Method("Continue", &MainPanel::Continue)
        .Method("Yes", &MainPanel::Yes)
        .Method("No", &MainPanel::No)
        .Method("Exit", &MainPanel::Exit);
}

void MainPanel::Init() {
    using eng::Prefs;
    adsDelete = shell::IsSet(Prefs::GetInt(shell::keys::kNoAds));
    eng::Time::SetTimeScale(1);
    if (continueBtn)
        continueBtn->gameObject()->SetActive(Prefs::GetInt(shell::keys::kGameStart) > 4);
    Refresh();

    BrawnManager& bm = BrawnManager::Instance();
    // First-run setup fills the stamina and starts its clock. The flag is written last, so a run
    // cut short before that repeats the setup instead of leaving it half done.
    if (Prefs::GetInt(shell::keys::kFirstBrindleValue) == 0) {
        Prefs::SetInt(shell::keys::kBrindleLevel, 1);
        Prefs::Save();
        bm.SetBrawns(bm.BrawnsMax);
        bm.SetBrawnsTime(shell::FormatTime(BrawnManager::Clock::now()));
        Prefs::SetInt(shell::keys::kFirstBrindleValue, 1);
        Prefs::Save();
    }

    // The callbacks below may run after this panel is destroyed, so they hold a Ref and check it
    // rather than use a bare pointer.
    eng::Ref<MainPanel> self(this);
    eng::Services::Channel().RequestChannelInfo(
        {this, [self](const eng::ChannelInfo& info) {
             MainPanel* p = self.get();
             if (!p) return;
             if (p->moveBtn)
                 p->moveBtn->gameObject()->SetActive(info.Flag(eng::ChannelInfoKey::kMoreGames));
             if (p->privacyBtn)
                 p->privacyBtn->gameObject()->SetActive(info.Flag(eng::ChannelInfoKey::kPrivacy));
             p->exitPanel = info.Flag(eng::ChannelInfoKey::kExitPanel);
         }});

    // A button left unassigned in the scene is skipped. Listeners are added, not replaced, so
    // running Init twice on the same buttons would make each click act twice.
    auto bind = [](eng::Ref<eng::Button>& btn, std::function<void()> f) {
        if (eng::Button* b = btn.get()) b->onClick.AddListener(std::move(f));
    };
    // The lambda keeps the pointer, not a copy of the text, so pass string literals or other text
    // that outlives the button.
    auto show = [](const char* panel) {
        return [panel] {
            UIManager::Instance().ShowPanel(panel);
            Click();
        };
    };
    bind(playBtn, [self] {
        if (self) self->Play();
    });
    bind(continueBtn, [self] {
        if (self) self->Continue();
    });
    bind(yesBtn, [self] {
        if (self) self->Yes();
    });
    bind(noBtn, [self] {
        if (self) self->No();
    });
    bind(privacyBtn, [] {
        eng::Services::Channel().ReportPlacement(eng::Placement::kPrivacy);
        Click();
    });
    bind(moveBtn, [] {
        eng::Services::Channel().ReportPlacement(eng::Placement::kMoreGames);
        Click();
    });
    bind(settingBtn, show("SettingPanel"));
    bind(logoutBtn, show("LogoutPanel"));
    bind(coinsBtn, show("GetCoinsPanel"));
    bind(brawnBtn, show("BrawnPanel"));
    bind(signBtn, show("SignPanel"));
    bind(shopBtn, show("SkinShopPanel"));
    bind(turnBtn, show("TurnPanel"));
    bind(girdBtn, show("GirdPanel"));
    bind(debugBtn, [] { UIManager::Instance().ShowPanel("GirdPanel"); });
    bind(exitBtn, [self] {
        if (self) self->Exit();
    });

    // Comes after the first-run setup above, so a new player sees the filled stamina straight
    // away.
    ChangeCoins();
    ChangeBrawn();
}

void MainPanel::Refresh() {
    bool zh = LanguageManager::mLanguage == Language::Chinese;
    // Exactly one of the two flags is set. The fields follow the current language on every call,
    // while the stored keys are written only when no choice exists yet.
    LanguageNumE = zh ? 0 : shell::kYes;
    LanguageNumC = zh ? shell::kYes : 0;
    // The device's language is the first start's only: once the player has
    // a language, it stays his until he picks another.
    if (shell::ChosenLanguage()) return;
    eng::Prefs::SetInt(LanguageEnglish, LanguageNumE);
    eng::Prefs::SetInt(LanguageChinese, LanguageNumC);
}

void MainPanel::ChangeCoins() {
    if (coins) coins->text = std::to_string(BrawnManager::Instance().Coins());
}

void MainPanel::ChangeBrawn() {
    BrawnManager& bm = BrawnManager::Instance();
    if (brawns) brawns->text = std::to_string(bm.Brawns()) + "/" + std::to_string(bm.BrawnsMax);
    // The timer is hidden at full stamina, when there is nothing left to wait for.
    if (brawnsTime) brawnsTime->gameObject()->SetActive(bm.Brawns() < bm.BrawnsMax);
}

void MainPanel::GetBrawn() {
    BrawnManager& bm = BrawnManager::Instance();
    // Regenerate may add points, refuse them or find no period complete, so comparing the count
    // before and after tells whether the stamina text needs redrawing.
    int before = bm.Brawns();
    timeSpan = bm.Regenerate(BrawnManager::Clock::now());
    if (bm.Brawns() != before) ChangeBrawn();
    if (brawnsTime) {
        // Fractions of a second are cut off: 130.9 becomes 130 and shows as 2:10. The figure
        // counts up from the last step, since Regenerate returns elapsed time, and falls back to
        // zero when a step is taken.
        auto secs = static_cast<long long>(timeSpan.count());
        brawnsTime->text = std::to_string(secs / 60) + ":" + std::to_string(secs % 60);
    }
}

void MainPanel::ShowPanel() {
    BasePanel::ShowPanel();
    if (!bgImg) {
        eng::Services::Channel().ReportPlacement(eng::Placement::kHome);
        return;
    }
    // Made fully transparent before the request, so nothing shows until the reply starts the fade.
    // Without a picture the colour stays black, and the fade brings up a dark backdrop.
    bgImg->color = eng::Color(0, 0, 0, 0);
    // The image gets a Ref of its own because the reply may come after it is gone.
    eng::Ref<eng::Image> bg = bgImg;
    eng::Services::Channel().RequestCustomPicture(
        3, {this, [bg](std::shared_ptr<const eng::ChannelPicture> pic) {
                eng::Image* img = bg.get();
                if (!img) return;
                if (!pic) {
                    eng::Debug::Log("未获得主菜单页面图片");
                } else {
                    img->color = eng::Color(1, 1, 1, 0);
                }
                // Unscaled time keeps the fade moving even if the game's time scale is zero.
                eng::TweenSystem::Get()
                    .Fade(img, 0.85f, 1.0f)
                    .SetUnscaledTime()
                    .SetEase(eng::Ease::OutCirc);
            }});
    eng::Services::Channel().ReportPlacement(eng::Placement::kHome);
}

void MainPanel::HidePanel(std::function<void()> cellBack) {
    // Gone at once: the loading panel takes its place.
    gameObject()->SetActive(false);
    // Called directly after the panel is switched off, with no closing animation to wait for. An
    // empty callback is allowed.
    if (cellBack) cellBack();
}

void MainPanel::Play() {
    Click();
    // With a game already under way the player is asked first, because a new one resets it. Yes
    // goes on to StartGame and No closes the window. No stamina is spent until the answer.
    if (shell::IsSet(eng::Prefs::GetInt(shell::keys::kGameStart))) {
        eng::Services::Channel().ReportPlacement(eng::Placement::kOther);
        if (checkWindow) checkWindow->SetActive(true);
        return;
    }
    StartGame(true);
}

void MainPanel::Continue() {
    Click();
    StartGame(false);
}

void MainPanel::Yes() {
    StartGame(true);
}

void MainPanel::No() {
    eng::Services::Channel().ReportPlacement(eng::Placement::kHome);
    if (checkWindow) checkWindow->SetActive(false);
}

void MainPanel::Exit() {
    // The channel's reply in Init sets this flag. When it is set the player gets a panel of ours,
    // otherwise the request to quit goes to the channel service.
    if (exitPanel) {
        UIManager::Instance().ShowPanel("ExitPanel");
        Click();
        return;
    }
    Click();
    eng::Services::Channel().RequestQuit();
}

void MainPanel::StartGame(bool reset) {
    BrawnManager& bm = BrawnManager::Instance();
    // Checked before anything is changed, so a player without stamina is sent to the stamina panel
    // with the saved game and this menu untouched. Continuing costs a point just as a new game
    // does.
    if (bm.Brawns() <= 0) {
        UIManager::Instance().ShowPanel("BrawnPanel");
        return;
    }
    bm.SetBrawns(bm.Brawns() - 1);
    ChangeBrawn();
    // Copied to a local so the lambda below holds plain values and does not need this panel, which
    // is hidden before the lambda runs.
    bool ads = adsDelete;
    UIManager::Instance().HidePanel("MainPanel");
    auto* load = UIManager::Instance().ShowPanel<LoadPanel>();
    auto go = [reset, ads] {
        // The reset sits inside the lambda, next to the scene load, so the old progress stays in
        // place until the loading step runs. Continue passes false and keeps it.
        if (reset) {
            shell::NewGameReset(ads, shell::NewGameLanguage::FromDevice(
                                         LanguageManager::mLanguage == Language::Chinese));
        }
        eng::Scenes::LoadScene("Main");
    };
    // The loading panel decides when to run the step. If it could not be shown, the step runs at
    // once, so the game still starts after the stamina has been spent.
    if (load)
        load->Run(go);
    else
        go();
}
