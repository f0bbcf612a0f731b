#include "shell/NewGame.h"

#include <optional>

#include "engine/render/GraphicsSettings.h"
#include "engine/store/Prefs.h"
#include "shell/StoredKeys.h"

namespace shell {

void NewGameReset(bool noAdsWasSet, NewGameLanguage language) {
    // A new game starts the story again, not the player's picture settings
    // nor the guide's switch.
    const std::optional<eng::GraphicsSettings> picture = eng::GraphicsSettings::Load();
    const bool guideOff = IsSet(eng::Prefs::GetInt(keys::kGuideOff));
    eng::Prefs::DeleteAll();
    if (picture) picture->Save();
    if (guideOff) eng::Prefs::SetInt(keys::kGuideOff, kYes);
    if (noAdsWasSet) eng::Prefs::SetInt(keys::kNoAds, kYes);
    eng::Prefs::SetInt(keys::kMoney, kNewGameMoney);
    eng::Prefs::SetInt(keys::kImmigrationSection, 1);
    // The keys and the mouse are shown once, when the officer first sits down.
    eng::Prefs::SetInt(keys::kControlsPending, kYes);
    if (language.deviceOnly) {
        bool zh = language.language == LanguageIndex::SimplifiedChinese;
        eng::Prefs::SetInt(keys::kEnglish, zh ? kNo : kYes);
        eng::Prefs::SetInt(keys::kSimplifiedChinese, zh ? kYes : kNo);
    } else {
        WriteLanguageKeys(language.language);
    }
}

}  // namespace shell
