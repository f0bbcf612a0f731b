/*
 * Drives a bar's fill from 0 to 1 with one tween started in Init, then hides the panel and loads
 * the Menu scene when the tween completes.
 */
#include "shell/StartPanel.h"

#include "engine/content/SceneManager.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Image.h"
#include "shell/UIManager.h"

ENG_REGISTER(StartPanel)

void StartPanel::Reflect(eng::ComponentBuilder<StartPanel>& b) {
    ReflectBase(b);
    b.Field("bar", &StartPanel::bar).Field("seconds", &StartPanel::seconds);
}

void StartPanel::Init() {
    if (bar) bar->fillAmount = 0;
    eng::Ref<eng::Image> img = bar;
    // Unscaled time keeps the bar moving even while game time is paused. The callback holds a Ref,
    // so a bar destroyed mid-tween is skipped.
    fill_ = eng::TweenSystem::Get()
                .Float(0, 1, seconds,
                       [img](float v) {
                           if (eng::Image* i = img.get()) i->fillAmount = v;
                       })
                .SetTarget(this)
                .SetUnscaledTime()
                .SetEase(eng::Ease::InOutSine)
                .OnComplete([] {
                    UIManager::Instance().HidePanel("StartPanel");
                    eng::Scenes::LoadScene("Menu");
                });
}
