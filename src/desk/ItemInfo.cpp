#include "desk/ItemInfo.h"

#include "shell/LanguageManager.h"

ENG_REGISTER(ItemInfo)

const std::string& ItemInfo::Shown() const {
    return LanguageManager::mLanguage == Language::Chinese ? itemInfoCH : itemInfo;
}
