#include "world/GlobalItemInfo.h"

#include "shell/LanguageManager.h"

// Picks one of the two stored labels afresh on each call.
ENG_REGISTER(GlobalItemInfo)

const std::string& GlobalItemInfo::Shown() const {
    return LanguageManager::mLanguage == Language::Chinese ? itemInfoch : itemInfo;
}
