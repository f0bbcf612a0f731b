/*
 * Empties the store and writes a new game's first values, in that order, because DeleteAll would
 * take anything written before it.
 */
#include "shell/NewGame.h"

#include "engine/store/Prefs.h"
#include "shell/StoredKeys.h"

namespace shell {

void NewGameReset(bool noAdsWasSet, NewGameLanguage language) {
    eng::Prefs::DeleteAll();
    // The caller passes the flag in, since the stored one is already gone here.
    if (noAdsWasSet) eng::Prefs::SetInt(keys::kNoAds, kYes);
    eng::Prefs::SetInt(keys::kMoney, kNewGameMoney);
    eng::Prefs::SetInt(keys::kImmigrationSection, 1);
    if (language.deviceOnly) {
        bool zh = language.language == LanguageIndex::SimplifiedChinese;
        eng::Prefs::SetInt(keys::kEnglish, zh ? kNo : kYes);
        eng::Prefs::SetInt(keys::kSimplifiedChinese, zh ? kYes : kNo);
    } else {
        WriteLanguageKeys(language.language);
    }
}

}  // namespace shell
