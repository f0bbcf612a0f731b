#include "desk/Quests.h"

#include "engine/store/Prefs.h"
#include "shell/StoredKeys.h"

ENG_REGISTER(Quests)

void Quests::Start() {
    // Taken in an earlier session; a deal taken this session is set at the window.
    if (shell::IsSet(eng::Prefs::GetInt(shell::keys::kRacistGeneral))) racistGeneralQuest = true;
    if (shell::IsSet(eng::Prefs::GetInt(shell::keys::kMedic))) medicQuest = true;
}
