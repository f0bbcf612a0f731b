// The banknotes a citizen leaves on the desk: "hand" pockets one, and its
// worth goes to the officer's money.

#include "desk/PlayerDeskController.h"
#include "engine/core/World.h"
#include "shell/AudioManager.h"
#include "shell/Money.h"
#include "shell/UseRows.h"
#include "shell/Words.h"

namespace {

shell::UseRow<PlayerDeskController> Note(const char* tag, int worth) {
    return {tag,

            [](PlayerDeskController&, eng::GameObject& note) {
                return shell::Offer(shell::ControlWord("desk.money.prompt"), !note.IsDestroying());
            },

            [worth](PlayerDeskController&, eng::GameObject& note) {
                eng::Destroy(&note);
                shell::money::Add(worth);
                AudioManager::Play(&AudioManager::winCoinSfx, 0.2f, 0.24f);
            }};
}

const shell::UseRow<PlayerDeskController> kNotes[] = {Note("5grevne", 5), Note("10grevne", 10),
                                                      Note("20grevne", 20)};

}  // namespace
