/*
 * Gives the shell's panels their common life: one Init, a fade and bounce on showing, and a fade
 * on hiding that ends by switching the object off. The hiding_ flag ties the two together, so that
 * showing a panel again calls off a hide still under way.
 */
#include "shell/BasePanel.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "shell/UIManager.h"

ENG_REGISTER(BasePanel)
ENG_REGISTER(PendingPanel)

void BasePanel::Reflect(eng::ComponentBuilder<BasePanel>& b) {
    b.Field("sceneBound", &BasePanel::sceneBound).Method("Close", &BasePanel::Close);
}

void BasePanel::Start() {
    // A repeated Start must not run Init again, as derived panels add their listeners there.
    if (inited_) return;
    inited_ = true;
    ++initCount_;
    Init();
}

eng::CanvasGroup* BasePanel::Group() {
    eng::CanvasGroup* g = GetComponent<eng::CanvasGroup>();
    // The fades need a CanvasGroup, so a panel built without one gets it on first use.
    if (!g) g = gameObject()->AddComponent<eng::CanvasGroup>();
    return g;
}

void BasePanel::StopAnimation() {
    fade_.Kill();
    bounce_.Kill();
}

void BasePanel::ShowPanel() {
    StopAnimation();
    hiding_ = false;
    gameObject()->SetActive(true);
    eng::CanvasGroup* g = Group();
    g->alpha = 0;
    g->interactable = true;
    // Starts slightly small; OutBack overshoots full size before settling at 1.
    transform()->SetLocalScale({0.92f, 0.92f, 1});
    auto& tw = eng::TweenSystem::Get();
    fade_ = tw.Fade(g, 1, kShowSeconds).SetUnscaledTime().SetEase(eng::Ease::OutQuad);
    bounce_ = tw.Scale(transform(), eng::Vec3{1, 1, 1}, kShowSeconds)
                  .SetUnscaledTime()
                  .SetEase(eng::Ease::OutBack);
}

void BasePanel::HidePanel(std::function<void()> cellBack) {
    StopAnimation();
    hiding_ = true;
    eng::CanvasGroup* g = Group();
    g->interactable = false;  // no second tap on a panel that is going
    eng::Ref<BasePanel> self(this);
    fade_ = eng::TweenSystem::Get()
                .Fade(g, 0, kHideSeconds)
                .SetUnscaledTime()
                .SetEase(eng::Ease::InQuad)
                .OnComplete([self, cb = std::move(cellBack)] {
                    BasePanel* p = self.get();
                    // A panel destroyed or shown again meanwhile is left alone, and cellBack is
                    // not called.
                    if (!p || !p->hiding_) return;
                    p->hiding_ = false;
                    p->gameObject()->SetActive(false);
                    if (cb) cb();
                });
}

void BasePanel::Close() {
    UIManager::Instance().HidePanel(panelName);
}
