/*
 * Sets a label's text only when it differs, so callers can run every frame; the longer overload
 * first picks the value by device language.
 */
#include "desk/DocumentLabel.h"

#include "engine/ui/Text.h"
#include "shell/LanguageManager.h"

namespace desk {

void ShowValue(const eng::Ref<eng::Text>& label, const std::string& value) {
    eng::Text* t = label.get();
    if (t && t->text != value) t->text = value;
}

void ShowValue(const eng::Ref<eng::Text>& label, const std::string& value,
               const std::string& chinese) {
    ShowValue(label, DeviceText(value, chinese));
}

}  // namespace desk
