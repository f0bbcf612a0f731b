/*
 * Keeps the guide choice as an "off" flag in the store, so a flag that isn't set means the guide
 * is on.
 */
#include "shell/GuideOption.h"

#include "engine/store/Prefs.h"
#include "engine/ui/Text.h"
#include "shell/StoredKeys.h"
#include "shell/Words.h"

ENG_REGISTER(GuideOption)

void GuideOption::Reflect(eng::ComponentBuilder<GuideOption>& b) {
    b.Field("value", &GuideOption::value).Method("Toggle", &GuideOption::Toggle);
}

bool GuideOption::GuideWanted() {
    return !shell::IsSet(eng::Prefs::GetInt(shell::keys::kGuideOff));
}

void GuideOption::Toggle() {
    // The value is inverted: with the guide on, kYes is stored under the off key, and Show then
    // reads it back as "options.off".
    eng::Prefs::SetInt(shell::keys::kGuideOff, GuideWanted() ? shell::kYes : shell::kNo);
    Show();
}

void GuideOption::Show() {
    if (eng::Text* t = value.get())
        t->text = shell::WordOrEnglish(GuideWanted() ? "options.on" : "options.off");
}
