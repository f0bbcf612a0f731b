#include "shell/NewGame.h"

#include <optional>
#include <utility>
#include <vector>

#include "engine/render/GraphicsSettings.h"
#include "engine/store/Prefs.h"
#include "shell/StoredKeys.h"

namespace shell {

void NewGameReset(bool noAdsWasSet, NewGameLanguage language) {
    // A new game starts the story again, not the player's own settings: the
    // picture, the volumes, the guide's switch and the language he chose.
    const std::optional<eng::GraphicsSettings> picture = eng::GraphicsSettings::Load();
    const std::optional<LanguageIndex> chosen = ChosenLanguage();
    std::vector<std::pair<const char*, float>> volumes;
    for (const char* k : {keys::kVolume, keys::kGameMusicValue, keys::kGameSoundValue})
        if (eng::Prefs::HasKey(k)) volumes.emplace_back(k, eng::Prefs::GetFloat(k));
    const bool guideOff = IsSet(eng::Prefs::GetInt(keys::kGuideOff));
    eng::Prefs::DeleteAll();
    if (picture) picture->Save();
    for (const auto& [k, v] : volumes) eng::Prefs::SetFloat(k, v);
    if (guideOff) eng::Prefs::SetInt(keys::kGuideOff, kYes);
    if (noAdsWasSet) eng::Prefs::SetInt(keys::kNoAds, kYes);
    eng::Prefs::SetInt(keys::kMoney, kNewGameMoney);
    eng::Prefs::SetInt(keys::kImmigrationSection, 1);
    // The keys and the mouse are shown once, when the officer first sits down.
    eng::Prefs::SetInt(keys::kControlsPending, kYes);
    const bool pair =
        !chosen || *chosen == LanguageIndex::English || *chosen == LanguageIndex::SimplifiedChinese;
    if (language.deviceOnly && !pair) {
        WriteLanguageKeys(*chosen);
    } else if (language.deviceOnly) {
        // The main panel's pair: the language chosen, else the device's.
        const LanguageIndex l = chosen ? *chosen : language.language;
        const bool zh = l == LanguageIndex::SimplifiedChinese;
        eng::Prefs::SetInt(keys::kEnglish, zh ? kNo : kYes);
        eng::Prefs::SetInt(keys::kSimplifiedChinese, zh ? kYes : kNo);
    } else {
        WriteLanguageKeys(language.language);
    }
}

}  // namespace shell
