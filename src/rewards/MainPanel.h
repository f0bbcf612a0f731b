#pragma once
// The reward shell's home screen in the menu: coins, stamina with the time
// to the next point, play (a new game), continue, the sound settings and the
// other shell panels. Every start of a game costs one stamina point; with
// none left the stamina panel opens instead.

#include <chrono>
#include <string>

#include "engine/core/Ref.h"
#include "shell/BasePanel.h"
#include "shell/StoredKeys.h"

namespace eng {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace eng

class MainPanel : public BasePanel {
    ENG_COMPONENT(MainPanel)
public:
    eng::Ref<eng::Text> coins, brawns, brawnsTime;
    eng::Ref<eng::Button> playBtn, continueBtn, privacyBtn, moveBtn, settingBtn, exitBtn, logoutBtn,
        coinsBtn, brawnBtn, signBtn, shopBtn, turnBtn, girdBtn, debugBtn, yesBtn, noBtn;
    bool exitPanel = false;
    std::string LanguageEnglish = shell::keys::kEnglish;
    std::string LanguageChinese = shell::keys::kSimplifiedChinese;
    int LanguageNumC = 0, LanguageNumE = 0;
    eng::Ref<eng::GameObject> checkWindow;
    bool adsDelete = false;
    eng::Ref<eng::Image> bgImg;
    std::chrono::duration<double> timeSpan{0};

    void Init() override;
    void Update() override { GetBrawn(); }
    void ShowPanel() override;
    void HidePanel(std::function<void()> cellBack) override;

    void Refresh();
    void ChangeCoins();
    void ChangeBrawn();
    void GetBrawn();

    // The buttons' actions.
    void Play();
    void Continue();
    void Yes();
    void No();
    void Exit();

    static void Reflect(eng::ComponentBuilder<MainPanel>& b);

private:
    void StartGame(bool reset);
};
