#include "shell/MsgPanel.h"

#include "engine/ui/Text.h"
#include "shell/Words.h"

ENG_REGISTER(MsgPanel)

void MsgPanel::Reflect(eng::ComponentBuilder<MsgPanel>& b) {
    ReflectBase(b);
    b.Field("message", &MsgPanel::message).Method("HideMe", &MsgPanel::HideMe);
}

void MsgPanel::Init() {
    if (message) message->text = shell::WordOrEnglish(kWord);
}

// Each showing says it in the language chosen now and goes by itself: a
// message shown a second time must not stay up for good.
void MsgPanel::ShowPanel() {
    BasePanel::ShowPanel();
    if (message) message->text = shell::WordOrEnglish(kWord);
    CancelInvoke(&MsgPanel::HideMe);
    Invoke(&MsgPanel::HideMe, kShownSeconds);
}

void MsgPanel::HideMe() {
    Close();
}
