// The save format's conventions: which language a text is picked in, the
// new-game reset, and dates that read back under any locale.

#include <gtest/gtest.h>

#include <clocale>
#include <locale>

#include "engine/render/GraphicsSettings.h"
#include "engine/store/Prefs.h"
#include "shell/Language.h"
#include "shell/NewGame.h"
#include "shell/StoredDate.h"
#include "shell/StoredKeys.h"

using namespace shell;
using eng::Prefs;

namespace {
// Tests the saved keys and dates by writing raw values, calling the shell's functions and reading
// the store back. The fixture installs a fresh in-memory store for each test and closes it
// afterwards, so the real save is not touched and one test's keys don't reach the next. Tests that
// go through several cases share that one store and wipe it themselves between cases. The date and
// key-stem tests need no store and so run without the fixture.
struct SavedKeys : ::testing::Test {
    void SetUp() override { Prefs::Install(eng::Store::InMemory()); }
    void TearDown() override { Prefs::Close(); }
};
// Indexed by LanguageIndex, so the texts must stand in the order of that enum: German, for
// example, is index 4, the fifth text.
const Texts8 kPenalty = {
    "-5 credit penalty was cut!",       "-5信用点被削减！",
    "-5 кредитный штраф был сокращен!", "-5 multa de crédito se redujo!",
    "-5 Kreditstrafe wurde gekürzt!",   "-5 penalidade de crédito foi cortada!",
    "-5 crédit crédit a été coupé!",    "-5 kredi ceza kesildi!"};
}  // namespace

// Sets raw keys for each case and checks both the language picked and the text ApplyChosen leaves
// in a label. In the case with two languages russian is written first and english still wins, so
// the order of writing doesn't count. The flags stored as 6 and 5 mark the border: 6 reads as set,
// 5 doesn't.
TEST_F(SavedKeys, TheFirstSetLanguageKeyInTheFixedOrderWins) {
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, int>> keys;
        std::optional<LanguageIndex> chosen;
    };
    for (const Case& c : std::vector<Case>{
             {"none set", {}, std::nullopt},
             {"only russian", {{"russian", 50}}, LanguageIndex::Russian},
             {"english and russian", {{"russian", 50}, {"english", 50}}, LanguageIndex::English},
             {"a flag stored as 6", {{"turkish", 6}}, LanguageIndex::Turkish},
             {"a flag stored as 5 is not set", {{"german", 5}}, std::nullopt},
             {"zeros everywhere", {{"english", 0}, {"french", 0}}, std::nullopt},
         }) {
        SCOPED_TRACE(c.name);
        // Without the wipe, the english key of the third case would still be set in the fourth and
        // would win over turkish.
        Prefs::DeleteAll();
        for (auto [k, v] : c.keys) Prefs::SetInt(k, v);
        EXPECT_EQ(ChosenLanguage(), c.chosen);
        // The label starts with text of its own, so leaving it alone can be told from emptying it.
        std::string label = "scene text";
        ApplyChosen(label, kPenalty);
        std::string expected =
            c.chosen ? std::string(kPenalty[static_cast<size_t>(*c.chosen)]) : "scene text";
        EXPECT_EQ(label, expected) << "with no language the text is left as it was";
    }
    Prefs::DeleteAll();
    // An older choice is set first: writing a new language must also clear the flag of the one
    // before it.
    Prefs::SetInt("spanish", 50);
    WriteLanguageKeys(LanguageIndex::SimplifiedChinese);
    EXPECT_EQ(ChosenLanguage(), LanguageIndex::SimplifiedChinese);
    EXPECT_EQ(Prefs::GetInt("spanish"), 0);
}

// Fills the store with progress, resets it, and checks which keys are gone and which hold starting
// values. It runs with and without the adverts-off purchase flag.
TEST_F(SavedKeys, ANewGameClearsEverythingButAdvertsOff) {
    for (bool noAds : {false, true}) {
        SCOPED_TRACE(noAds);
        Prefs::DeleteAll();
        Prefs::SetInt(keys::kGameStart, 50);
        // A debt is stored, so the 15 expected below can come neither from leaving the money alone
        // nor from adding to it.
        Prefs::SetInt(keys::kMoney, -40);
        Prefs::SetInt(keys::kImmigrationSection, 5);
        Prefs::SetInt(keys::kLetter, 50);
        Prefs::SetString(keys::kBrawnsTime, "2026-01-01T00:00:00Z");
        if (noAds) Prefs::SetInt(keys::kNoAds, 50);
        NewGameReset(noAds, NewGameLanguage::Chosen(LanguageIndex::German));
        // Checks presence as well as value: when adverts were never turned off, the reset must not
        // create the key.
        EXPECT_EQ(Prefs::HasKey(keys::kNoAds), noAds);
        EXPECT_EQ(Prefs::GetInt(keys::kNoAds), noAds ? 50 : 0);
        EXPECT_EQ(Prefs::GetInt(keys::kMoney), 15);
        EXPECT_EQ(Prefs::GetInt(keys::kImmigrationSection), 1);
        EXPECT_FALSE(Prefs::HasKey(keys::kGameStart));
        EXPECT_FALSE(Prefs::HasKey(keys::kLetter));
        EXPECT_FALSE(Prefs::HasKey(keys::kBrawnsTime));
        // The default of -1 tells a missing key from a stored 0, so this asks that the reset
        // writes each language key, with 50 at German's index 4 and 0 at the others.
        for (size_t i = 0; i < kLanguageKeys.size(); ++i)
            EXPECT_EQ(Prefs::GetInt(kLanguageKeys[i], -1), i == 4 ? 50 : 0) << kLanguageKeys[i];
    }
}

// The picture settings are the player's, not the story's: a new game keeps
// them (and a first start, with none stored, stores none).
TEST_F(SavedKeys, ANewGameKeepsThePictureSettings) {
    Prefs::DeleteAll();
    NewGameReset(false, NewGameLanguage::Chosen(LanguageIndex::English));
    // Load gives nothing when no settings are stored, so a reset that wrote default settings would
    // fail here.
    EXPECT_FALSE(eng::GraphicsSettings::Load().has_value());
    eng::GraphicsSettings chosen;
    chosen.shadows = eng::ShadowQuality::Low;
    chosen.edges = eng::EdgeSmoothing::Filter;
    chosen.renderScale = 0.875f;
    chosen.Save();
    // Moves the money off its starting value, so the 15 at the end shows that the second reset
    // really ran.
    Prefs::SetInt(keys::kMoney, 99);
    NewGameReset(false, NewGameLanguage::Chosen(LanguageIndex::English));
    const std::optional<eng::GraphicsSettings> kept = eng::GraphicsSettings::Load();
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(kept->shadows, eng::ShadowQuality::Low);
    EXPECT_EQ(kept->edges, eng::EdgeSmoothing::Filter);
    EXPECT_FLOAT_EQ(kept->renderScale, 0.875f);
    EXPECT_EQ(Prefs::GetInt(keys::kMoney), 15);
}

// With no language chosen, the device flag decides between two keys: false stores english 50 and
// simplifiedchinese 0, true the reverse. The six other keys must stay absent, unlike after a reset
// with a chosen language, which writes zeros for them.
TEST_F(SavedKeys, ANewGameFromTheMainPanelWritesOnlyTheDeviceLanguagePairWhenNoneWasChosen) {
    Prefs::DeleteAll();
    NewGameReset(false, NewGameLanguage::FromDevice(false));
    EXPECT_EQ(Prefs::GetInt("english"), 50);
    EXPECT_EQ(Prefs::GetInt("simplifiedchinese", -1), 0);
    for (const char* k : {"russian", "spanish", "german", "portuguese", "french", "turkish"})
        EXPECT_FALSE(Prefs::HasKey(k)) << k;
    Prefs::DeleteAll();
    NewGameReset(false, NewGameLanguage::FromDevice(true));
    EXPECT_EQ(Prefs::GetInt("simplifiedchinese"), 50);
    EXPECT_EQ(Prefs::GetInt("english", -1), 0);
    // A language the player chose outlives the new game from either menu.
    for (auto from : {NewGameLanguage::FromDevice(true), NewGameLanguage::FromDevice(false)}) {
        Prefs::DeleteAll();
        // A chosen language must stop the device pair from being written; otherwise german and one
        // of that pair would both be set.
        WriteLanguageKeys(LanguageIndex::German);
        NewGameReset(false, from);
        EXPECT_EQ(ChosenLanguage(), LanguageIndex::German);
    }
}

// Which keys a new game keeps: the player's own settings stay, the story
// goes.
TEST_F(SavedKeys, ANewGameKeepsThePlayersSettingsAndClearsTheProgress) {
    struct Key {
        const char* name;
        bool kept;
    } keysTable[] = {
        {keys::kVolume, true},         {keys::kGameMusicValue, true}, {keys::kGameSoundValue, true},
        {keys::kGuideOff, true},       {keys::kGameStart, false},     {keys::kLetter, false},
        {keys::kRacistGeneral, false}, {keys::kMedic, false},         {keys::kEndGameScp, false},
        {keys::kGuideClosed, false},   {keys::kCheckDayCount, false}, {keys::kDayStart, false},
    };
    Prefs::DeleteAll();
    // Gives each key a value first, so a key missing after the reset was removed by it. Only
    // presence is checked for most of them, so the stored type doesn't matter here.
    for (const Key& k : keysTable) Prefs::SetFloat(k.name, 7.0f);
    // These two get values of their own, since they are read back below: the flag as an int, the
    // volume as a float other than the shared 7.
    Prefs::SetInt(keys::kGuideOff, 50);
    Prefs::SetFloat(keys::kVolume, -12.5f);
    NewGameReset(false, NewGameLanguage::Chosen(LanguageIndex::French));
    for (const Key& k : keysTable) EXPECT_EQ(Prefs::HasKey(k.name), k.kept) << k.name;
    EXPECT_FLOAT_EQ(Prefs::GetFloat(keys::kVolume), -12.5f);
    EXPECT_TRUE(IsSet(Prefs::GetInt(keys::kGuideOff)));
    EXPECT_EQ(ChosenLanguage(), LanguageIndex::French);
}

// The number is joined on with no separator or padding. The stem's spelling is part of the stored
// key, so changing a letter would lose what was saved under it.
TEST(StoredKeyStems, TheNumberFollowsTheStem) {
    EXPECT_EQ(Numbered(keys::kCheckInRecordStem, 3), "CheckInRecord3");
    EXPECT_EQ(Numbered(keys::kNewGirdBoxStem, 0), "New_GirdBox0");
}

TEST(StoredDates, ReadBackTheSameUnderAnyLocale) {
    // Whole seconds, because the written form goes no finer and the comparison after reading back
    // is exact.
    const WallTime t = WallTime(std::chrono::seconds(1798000123));  // a moment in 2026
    const char* locales[] = {"C", "C.utf8"};
    std::string written[2];
    for (int i = 0; i < 2; ++i) {
        // Both are set because C functions follow setlocale while C++ streams take the global
        // std::locale when they are built. std::locale throws if the system has no locale of that
        // name.
        std::setlocale(LC_ALL, locales[i]);
        std::locale::global(std::locale(locales[i]));
        written[i] = FormatTime(t);
    }
    EXPECT_EQ(written[0], written[1]);
    for (int i = 0; i < 2; ++i) {
        // Reads each text under the other locale: what was written under "C" is parsed under
        // "C.utf8", and the reverse.
        std::setlocale(LC_ALL, locales[1 - i]);
        std::locale::global(std::locale(locales[1 - i]));
        auto back = ParseTime(written[i]);
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(*back, t);
    }
    // The locale belongs to the whole process, so it is put back for the tests that run after this
    // one.
    std::setlocale(LC_ALL, "C");
    std::locale::global(std::locale::classic());
    EXPECT_EQ(FormatTime(t), "2026-12-23T04:28:43Z");
    CalendarDay d{2026, 12, 23};
    EXPECT_EQ(ParseDay(FormatDay(d)), d);
}

// One form is accepted: padded ASCII digits, a T, and a closing Z for times. Well-shaped text with
// impossible values is refused too, such as 30 February, hour 24, month 13 or second 60.
TEST(StoredDates, TextInAnyOtherFormReadsAsAbsent) {
    for (const char* s :
         {"", "23.12.2026 04:28:43", "12/23/2026 4:28:43 AM", "2026-12-23 04:28:43",
          "2026-02-30T00:00:00Z", "2026-12-23T24:00:00Z", "2026-12-23T04:28:43",
          "２０２６-12-23T04:28:43Z", "2026-13-01T00:00:00Z", "2026-12-23T04:28:60Z"})
        EXPECT_FALSE(ParseTime(s).has_value()) << s;
    for (const char* s : {"", "23.12.2026", "2026-2-3", "2025-02-29", "2026/12/23"})
        EXPECT_FALSE(ParseDay(s).has_value()) << s;
    // The counterpart of 2025-02-29 above: the same day is accepted in a leap year.
    EXPECT_TRUE(ParseDay("2024-02-29").has_value());
}

// Counts across a year's end (30 December to 2 January is 3) and across a leap day (28 February to
// 1 March 2024 is 2). An earlier day gives a negative count.
TEST(StoredDates, DaysBetweenCalendarDays) {
    EXPECT_EQ((CalendarDay{2027, 1, 2}).DaysSince({2026, 12, 30}), 3);
    EXPECT_EQ((CalendarDay{2024, 3, 1}).DaysSince({2024, 2, 28}), 2);
    EXPECT_EQ((CalendarDay{2026, 12, 23}).DaysSince({2026, 12, 24}), -1);
}
