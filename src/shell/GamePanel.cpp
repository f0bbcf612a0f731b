/*
 * Opens the pause panel through the panel manager and plays a click through the shell's audio
 * player.
 */
#include "shell/GamePanel.h"

#include "shell/ShellAudio.h"
#include "shell/UIManager.h"

ENG_REGISTER(GamePanel)

void GamePanel::Reflect(eng::ComponentBuilder<GamePanel>& b) {
    ReflectBase(b);
    b.Method("Pause", &GamePanel::Pause);
}

void GamePanel::Pause() {
    UIManager::Instance().ShowPanel("PausePanel");
    shell::ShellAudio::Instance().PlaySound("Sounds/Button");
}
