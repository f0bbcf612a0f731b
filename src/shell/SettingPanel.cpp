/*
 * Passes the two sound switches on to the shared ShellAudio, which stores the choice; the panel
 * keeps no state of its own.
 */
#include "shell/SettingPanel.h"

#include "shell/ShellAudio.h"

ENG_REGISTER(SettingPanel)

void SettingPanel::Reflect(eng::ComponentBuilder<SettingPanel>& b) {
    ReflectBase(b);
    b.Method("SoundsOff", &SettingPanel::SoundsOff).Method("SoundsOn", &SettingPanel::SoundsOn);
}

void SettingPanel::SoundsOff() {
    shell::ShellAudio::Instance().SoundsOff();
}
void SettingPanel::SoundsOn() {
    shell::ShellAudio::Instance().SoundsOn();
    // The click comes after SoundsOn, because PlaySound multiplies by the stored factor, which
    // would still be 0 before it.
    shell::ShellAudio::Instance().PlaySound("Sounds/Button");
}
