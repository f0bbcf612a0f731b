#pragma once
// The language of the operating system, as the game uses it: Chinese or
// English. Read from the locale variables in the order gettext uses for
// messages (LANGUAGE, LC_ALL, LC_MESSAGES, LANG); an empty value, "C" or
// "POSIX" says nothing and the next variable decides. Any Chinese locale
// (zh, zh_CN.UTF-8, zh_TW, zh-Hans, zh_Hant_HK...) is Chinese, everything
// else, and no locale at all, is English.

#include <string>

namespace eng {

enum class SystemLanguage { English = 0, Chinese = 1 };

class SystemLocale {
public:
    struct Variables {
        std::string language;    // LANGUAGE: a list, "zh_CN:en_US"
        std::string lcAll;       // LC_ALL
        std::string lcMessages;  // LC_MESSAGES
        std::string lang;        // LANG
    };
    [[nodiscard]] static Variables ProcessVariables();
    [[nodiscard]] static SystemLanguage LanguageOf(const Variables& v);
};

}  // namespace eng
