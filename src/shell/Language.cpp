/*
 * Keeps the language choice as eight integer flags in the store and picks texts by the position of
 * the first one set. The enum, the key list and each text array must share one order, since the
 * index passes between them by cast.
 */
#include "shell/Language.h"

#include "engine/store/Prefs.h"
#include "shell/StoredKeys.h"

namespace shell {

std::optional<LanguageIndex> ChosenLanguage() {
    for (size_t i = 0; i < kLanguageKeys.size(); ++i)
        if (IsSet(eng::Prefs::GetInt(kLanguageKeys[i]))) return static_cast<LanguageIndex>(i);
    return std::nullopt;
}

std::optional<std::string> Pick(const Texts8& texts) {
    auto l = ChosenLanguage();
    if (!l) return std::nullopt;
    return std::string(texts[static_cast<size_t>(*l)]);
}

void ApplyChosen(std::string& target, const Texts8& texts) {
    if (auto t = Pick(texts)) target = *t;
}

// Writes all eight keys, so that a flag left from an earlier choice can't win the ordered search.
void WriteLanguageKeys(LanguageIndex chosen) {
    for (size_t i = 0; i < kLanguageKeys.size(); ++i)
        eng::Prefs::SetInt(kLanguageKeys[i], static_cast<size_t>(chosen) == i ? kYes : kNo);
}

}  // namespace shell
