// The language manager: the device language it starts with, the one manager
// that stays when a scene brings another, and the 3D texts it switches.

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/World.h"
#include "engine/ui/TextMesh.h"
#include "shell/LanguageManager.h"

namespace {
// Sets the locale variables for one case and puts back what was there.
struct LocaleVariables {
    // These are the variables a locale lookup consults on POSIX systems, where LC_ALL and
    // LC_MESSAGES outrank LANG. All four are cleared, or a value from the machine running the
    // tests could override the LANG of a case.
    static constexpr const char* kNames[4] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    std::string old[4];
    // Kept apart from the text because a variable set to an empty string is not the same as one
    // that was never set.
    bool had[4] = {};
    LocaleVariables() {
        for (int i = 0; i < 4; ++i) {
            if (const char* v = std::getenv(kNames[i])) {
                had[i] = true;
                // Copied into a string, since the pointer from getenv may stop being valid once
                // the environment is changed.
                old[i] = v;
            }
            unsetenv(kNames[i]);
        }
    }
    // Restoring in the destructor also covers a test that leaves early on a failed assertion.
    ~LocaleVariables() {
        for (int i = 0; i < 4; ++i) {
            if (had[i])
                setenv(kNames[i], old[i].c_str(), 1);
            else
                unsetenv(kNames[i]);
        }
    }
};

// Puts the language back to English on both sides of a test, so that no test starts from a choice
// made in an earlier one.
struct OneLanguageManager : ::testing::Test {
    void SetUp() override { LanguageManager::mLanguage = Language::English; }
    void TearDown() override { LanguageManager::mLanguage = Language::English; }
};
}  // namespace

TEST_F(OneLanguageManager, StartsInTheDevicesLanguage) {
    LocaleVariables guard;
    struct Case {
        const char* lang;
        Language chosen;
    };
    // The language part alone decides: both zh locales give Chinese whatever their region or
    // encoding, while Russian and the plain C locale fall back to English.
    for (const Case& c : std::vector<Case>{{"zh_CN.UTF-8", Language::Chinese},
                                           {"en_US.UTF-8", Language::English},
                                           {"zh_TW.Big5", Language::Chinese},
                                           {"ru_RU.UTF-8", Language::English},
                                           {"C", Language::English}}) {
        SCOPED_TRACE(c.lang);
        setenv("LANG", c.lang, 1);
        // Whatever the last run left, the device decides.
        LanguageManager::mLanguage =
            c.chosen == Language::Chinese ? Language::English : Language::Chinese;
        // Built after LANG is set, as the manager reads the device language when it is added. The
        // world ends with each pass, so the next case gets a first manager again.
        eng::World w;
        w.CreateObject("LanguageManager")->AddComponent<LanguageManager>();
        EXPECT_EQ(LanguageManager::mLanguage, c.chosen);
    }
    EXPECT_FALSE(LanguageManager::isLoad) << "each world's manager went with it";
}

TEST_F(OneLanguageManager, ADiscardedSecondManagerLeavesTheFirstInCharge) {
    eng::World w;
    w.CreateObject("LanguageManager")->AddComponent<LanguageManager>();
    w.CreateObject("LanguageManager2")->AddComponent<LanguageManager>();
    w.Step(0.02f);
    ASSERT_EQ(w.FindPath("LanguageManager2"), nullptr);
    // The second manager's removal must not clear the flag that the first one set.
    EXPECT_TRUE(LanguageManager::isLoad) << "the first manager still runs";
    // If that flag had been lost, this one would take itself for the first and stay.
    w.CreateObject("LanguageManager3")->AddComponent<LanguageManager>();
    w.Step(0.02f);
    EXPECT_EQ(w.FindPath("LanguageManager3"), nullptr) << "so a third goes too";
    EXPECT_NE(w.FindPath("LanguageManager"), nullptr);
}

TEST_F(OneLanguageManager, AChangeReaches3DTexts) {
    eng::World w;
    auto* manager = w.CreateObject("LanguageManager")->AddComponent<LanguageManager>();
    auto* sign = w.CreateObject("Sign")->AddComponent<eng::TextMesh>();
    auto* c = sign->gameObject()->AddComponent<LanguageTextMeshComponent>();
    c->EnglishText = "Border";
    c->ChineseText = "边境";
    // Both directions are switched by hand, so the result does not depend on the locale of the
    // machine.
    LanguageManager::mLanguage = Language::English;
    manager->ChangLanguge();
    EXPECT_EQ(sign->text, "Border");
    LanguageManager::mLanguage = Language::Chinese;
    manager->ChangLanguge();
    EXPECT_EQ(sign->text, "边境");
}
