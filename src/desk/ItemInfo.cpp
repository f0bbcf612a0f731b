/*
 * Picks a desk label's text by the device language first, then by the player's chosen language,
 * and falls back to the English name.
 */
#include "desk/ItemInfo.h"

#include "shell/Language.h"
#include "shell/LanguageManager.h"
#include "shell/Words.h"

ENG_REGISTER(ItemInfo)

std::string ItemInfo::Shown() const {
    if (LanguageManager::mLanguage == Language::Chinese) return itemInfoCH;
    const auto chosen = shell::ChosenLanguage();
    // No choice counts as index 0, the place of the English text in an entry.
    const auto index = chosen ? static_cast<int>(*chosen) : 0;
    if (index < static_cast<int>(shell::LanguageIndex::Russian)) return itemInfo;
    // The desk's labels are the table's "label." entries, found by their English.
    for (const auto& [id, entry] : shell::Words::Game().entries())
        if (id.starts_with("label.") && entry.texts[0] == itemInfo)
            return entry.texts[static_cast<size_t>(index)];
    return itemInfo;
}
