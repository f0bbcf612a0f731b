#pragma once
// Every key the game keeps in the store, with its type and the value it reads
// as when absent. The names and conventions are the save format: a store
// written by one build must read the same in the next, so never rename one.
//
// Yes/no flags are written as 50 ("yes") and 0 or absence ("no"); readers
// test "set" as greater than 5. A few readers test otherwise on purpose
// (greater than 4, or exactly 50 for the letter); they say so where they read.

#include <array>
#include <string>
#include <string_view>

namespace shell {

enum class KeyType { Int, Float, String };

struct StoredKey {
    std::string_view name;
    KeyType type;
    std::string_view meaning;
};

namespace keys {
inline constexpr const char* kMoney = "money";
inline constexpr const char* kGameStart = "gamestart";
inline constexpr const char* kImmigrationSection = "immigrationsection";
inline constexpr const char* kNoAds = "noads";
inline constexpr const char* kEnglish = "english";
inline constexpr const char* kSimplifiedChinese = "simplifiedchinese";
inline constexpr const char* kRussian = "russian";
inline constexpr const char* kSpanish = "spanish";
inline constexpr const char* kGerman = "german";
inline constexpr const char* kPortuguese = "portuguese";
inline constexpr const char* kFrench = "french";
inline constexpr const char* kTurkish = "turkish";
inline constexpr const char* kLetter = "letter";
inline constexpr const char* kRacistGeneral = "racistgeneral";
inline constexpr const char* kMedic = "medic";
inline constexpr const char* kEndGameScp = "endgamescp";
inline constexpr const char* kEndGameTrue = "endgametrue";
inline constexpr const char* kEndGameFamilyDead = "endgamefamilydead";
inline constexpr const char* kEndGameMoneyFinish = "endgamemoneyfinish";
inline constexpr const char* kVolume = "volume";
inline constexpr const char* kGameMusicValue = "GameMusicValue";
inline constexpr const char* kGameSoundValue = "GameSoundValue";
inline constexpr const char* kBrawns = "Brawns";
inline constexpr const char* kBrawnsTime = "BrawnsTime";
inline constexpr const char* kFirstBrindleValue = "FirstBrindleValue";
inline constexpr const char* kBrindleLevel = "BrindleLevel";
inline constexpr const char* kCheckDay = "checkDay";
inline constexpr const char* kCheckDayCount = "checkDayCount";
inline constexpr const char* kSummaGift = "SummaGift";
inline constexpr const char* kCurrentBrindleSkinNum = "CurrentBrindleSkinNum";
inline constexpr const char* kGuideClosed = "guide.closed";
inline constexpr const char* kGuideOff = "guideoff";
inline constexpr const char* kControlsPending = "controlspending";
// The day the day-start copies belong to; the copies are "daystart." + key.
inline constexpr const char* kDayStart = "daystart";
// Stems followed by a number without a separator ("CheckInRecord3").
inline constexpr const char* kCheckInRecordStem = "CheckInRecord";
inline constexpr const char* kNewGirdBoxStem = "New_GirdBox";
inline constexpr const char* kBrindleItemSkinStem = "BrindleItemSkin";
}  // namespace keys

// The number a stem key ends in: Numbered("CheckInRecord", 3) is "CheckInRecord3".
std::string Numbered(std::string_view stem, int n);

inline constexpr int kYes = 50;
inline constexpr int kNo = 0;
// The usual test of a flag.
[[nodiscard]] constexpr bool IsSet(int v) {
    return v > 5;
}

// One row per fixed key of the save format (stems excepted), for tools,
// tests and the console's help.
extern const std::array<StoredKey, 34> kStoredKeys;

}  // namespace shell
