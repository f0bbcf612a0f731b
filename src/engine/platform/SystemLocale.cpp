#include "engine/platform/SystemLocale.h"

#include <cctype>
#include <cstdlib>
#include <optional>
#include <string_view>

namespace eng {

namespace {

std::string Var(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

// The language part of one locale name ("zh" of "zh_CN.UTF-8@pinyin"), in
// lower case; nothing for names that say nothing ("", "C", "POSIX", "C.UTF-8").
std::optional<std::string> LanguagePart(std::string_view locale) {
    const size_t end = locale.find_first_of("_-.@");
    std::string code(locale.substr(0, end));
    for (char& c : code) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (code.empty() || code == "c" || code == "posix") return std::nullopt;
    return code;
}

}  // namespace

SystemLocale::Variables SystemLocale::ProcessVariables() {
    return {Var("LANGUAGE"), Var("LC_ALL"), Var("LC_MESSAGES"), Var("LANG")};
}

SystemLanguage SystemLocale::LanguageOf(const Variables& v) {
    std::optional<std::string> code;
    // LANGUAGE lists languages in order of preference: the first one that
    // names a language is the one.
    std::string_view list = v.language;
    while (!code && !list.empty()) {
        const size_t colon = list.find(':');
        code = LanguagePart(list.substr(0, colon));
        list = colon == std::string_view::npos ? std::string_view{} : list.substr(colon + 1);
    }
    for (const std::string* s : {&v.lcAll, &v.lcMessages, &v.lang})
        if (!code) code = LanguagePart(*s);
    return code == "zh" ? SystemLanguage::Chinese : SystemLanguage::English;
}

}  // namespace eng
