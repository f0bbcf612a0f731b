#pragma once
// Starting a new game: both menus clear the store the same way.

#include <optional>

#include "shell/Language.h"

namespace shell {

// What a menu writes into the language keys after the clear.
struct NewGameLanguage {
    // The game's own menu: this language 50, the other seven 0.
    static NewGameLanguage Chosen(LanguageIndex l) { return {l, false}; }
    // The reward shell's main panel: the language the player chose, kept;
    // with none chosen yet, "english" and "simplifiedchinese" by the device
    // language, the six others left absent.
    static NewGameLanguage FromDevice(bool deviceIsChinese) {
        return {deviceIsChinese ? LanguageIndex::SimplifiedChinese : LanguageIndex::English, true};
    }
    LanguageIndex language;
    bool deviceOnly;
};

// Deletes the progress: every key but the player's own settings (the
// picture, the volumes, the guide's switch, the language he chose); writes
// "noads" 50 again when the menu saw it set when it started, "money" 15,
// "immigrationsection" 1, then the language keys. "gamestart" stays absent
// until the game scene writes it.
void NewGameReset(bool noAdsWasSet, NewGameLanguage language);

inline constexpr int kNewGameMoney = 15;

}  // namespace shell
