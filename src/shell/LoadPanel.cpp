/*
 * Fills a progress bar with a linear tween and runs a callback when it ends. The bar shows time
 * passed, not the progress of any real load.
 */
#include "shell/LoadPanel.h"

#include "engine/tween/TweenSystem.h"
#include "engine/ui/Image.h"
#include "shell/UIManager.h"

ENG_REGISTER(LoadPanel)

void LoadPanel::Reflect(eng::ComponentBuilder<LoadPanel>& b) {
    ReflectBase(b);
    b.Field("bar", &LoadPanel::bar).Field("seconds", &LoadPanel::seconds);
}

void LoadPanel::Run(std::function<void()> done) {
    if (running_) return;
    running_ = true;
    if (bar) bar->fillAmount = 0;
    // The callbacks hold Refs and test them before use, since the panel or the image may be gone
    // before the tween ends.
    eng::Ref<LoadPanel> self(this);
    eng::Ref<eng::Image> img = bar;
    fill_ = eng::TweenSystem::Get()
                .Float(0, 1, seconds,
                       [img](float v) {
                           if (eng::Image* i = img.get()) i->fillAmount = v;
                       })
                .SetTarget(this)
                .SetUnscaledTime()
                .SetEase(eng::Ease::Linear)
                .OnComplete([self, done = std::move(done)] {
                    if (!self) return;
                    // Cleared before the callback, so code called from done already sees the panel
                    // as idle.
                    self->running_ = false;
                    if (done) done();
                    UIManager::Instance().HidePanel("LoadPanel");
                });
}
