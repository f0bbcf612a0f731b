#include "desk/GameLoadManager.h"

#include "desk/ImmigrantManager.h"
#include "engine/store/Prefs.h"
#include "shell/DayStart.h"
#include "shell/StoredKeys.h"

ENG_REGISTER(GameLoadManager)

void GameLoadManager::Awake() {
    // In Awake, so the queue has its day before anything of the scene starts.
    // "gamestart" is the previous visit's: the scene writes it half a second
    // after it starts.
    ImmigrantManager* q = immigrantManager.get();
    int day = q ? q->section : 1;
    if (shell::IsSet(eng::Prefs::GetInt(shell::keys::kGameStart))) {
        day = eng::Prefs::GetInt(shell::keys::kImmigrationSection);
        if (q) q->section = day;
    }
    shell::BeginOrReplayDay(day);
}
