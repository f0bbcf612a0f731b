/*
 * Puts a caller's text on the tips panel, which the panel manager creates or brings back to the
 * front.
 */
#include "shell/TipsPanel.h"

#include "engine/ui/Text.h"
#include "shell/UIManager.h"

ENG_REGISTER(TipsPanel)

void TipsPanel::Reflect(eng::ComponentBuilder<TipsPanel>& b) {
    ReflectBase(b);
    b.Field("tipText", &TipsPanel::tipText);
}

void TipsPanel::SetTip(const std::string& text) {
    if (tipText) tipText->text = text;
}

void TipsPanel::Show(const std::string& text) {
    // The text is set after showing, since the panel may not exist before.
    if (TipsPanel* p = UIManager::Instance().ShowPanel<TipsPanel>()) p->SetTip(text);
}
