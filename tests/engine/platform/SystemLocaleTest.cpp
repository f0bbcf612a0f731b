// The system's language from the locale variables, for the ways systems set
// them; and leaving the program through the application.

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/SystemLocale.h"

using namespace eng;

namespace {
struct LocaleCase {
    SystemLocale::Variables vars;  // LANGUAGE, LC_ALL, LC_MESSAGES, LANG
    SystemLanguage expected;
};
void PrintTo(const LocaleCase& c, std::ostream* os) {
    *os << "LANGUAGE='" << c.vars.language << "' LC_ALL='" << c.vars.lcAll << "' LC_MESSAGES='"
        << c.vars.lcMessages << "' LANG='" << c.vars.lang << "'";
}

constexpr SystemLanguage En = SystemLanguage::English;
constexpr SystemLanguage Zh = SystemLanguage::Chinese;

const LocaleCase kCases[] = {
    // nothing set, or only the neutral locales
    {{"", "", "", ""}, En},
    {{"", "C", "POSIX", "C.UTF-8"}, En},
    // every Chinese form in LANG
    {{"", "", "", "zh"}, Zh},
    {{"", "", "", "zh_CN.UTF-8"}, Zh},
    {{"", "", "", "zh_TW.Big5"}, Zh},
    {{"", "", "", "zh_HK.UTF-8"}, Zh},
    {{"", "", "", "zh_SG"}, Zh},
    {{"", "", "", "zh-Hans"}, Zh},
    {{"", "", "", "zh_Hant_TW"}, Zh},
    {{"", "", "", "ZH_cn"}, Zh},
    {{"", "", "", "zh_CN.GB18030@pinyin"}, Zh},
    // not Chinese, though it starts alike
    {{"", "", "", "zha_CN"}, En},
    {{"", "", "", "en_US.UTF-8"}, En},
    {{"", "", "", "ru_RU.UTF-8"}, En},
    // precedence: LANGUAGE, then LC_ALL, then LC_MESSAGES, then LANG
    {{"zh_CN:en_US", "en_US.UTF-8", "en_US", "en_US"}, Zh},
    {{"en_US:zh_CN", "zh_CN", "zh_CN", "zh_CN"}, En},
    {{"", "zh_TW", "en_US", "en_US"}, Zh},
    {{"", "en_GB", "zh_CN", "zh_CN"}, En},
    {{"", "", "zh_CN.UTF-8", "en_US"}, Zh},
    {{"", "", "de_DE", "zh_CN"}, En},
    // neutral values fall through to the next variable
    {{"C", "POSIX", "C.UTF-8", "zh_CN.UTF-8"}, Zh},
    {{":", "C", "", "zh_HK"}, Zh},
    {{"::zh", "", "", "en_US"}, Zh},
};
}  // namespace

class LocaleLanguage : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(LocaleLanguage, Is) {
    EXPECT_EQ(SystemLocale::LanguageOf(GetParam().vars), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Table, LocaleLanguage, ::testing::ValuesIn(kCases));

TEST(ApplicationLanguage, ReadsThisProcesssLocale) {
    const char* names[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    std::string old[4];
    bool had[4];
    for (int i = 0; i < 4; ++i) {
        const char* v = std::getenv(names[i]);
        had[i] = v != nullptr;
        if (v) old[i] = v;
        unsetenv(names[i]);
    }
    setenv("LANG", "zh_CN.UTF-8", 1);
    EXPECT_EQ(Application::systemLanguage(), SystemLanguage::Chinese);
    setenv("LC_ALL", "en_US.UTF-8", 1);
    EXPECT_EQ(Application::systemLanguage(), SystemLanguage::English);
    for (int i = 0; i < 4; ++i) {
        if (had[i])
            setenv(names[i], old[i].c_str(), 1);
        else
            unsetenv(names[i]);
    }
}

TEST(ApplicationQuit, EndsTheCurrentWorldWithItsCode) {
    World w;
    EXPECT_FALSE(w.quitRequested());
    Application::Quit(3);
    EXPECT_TRUE(w.quitRequested());
    EXPECT_EQ(w.exitCode(), 3);
}
