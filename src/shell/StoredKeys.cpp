/*
 * Describes the save format as data: one row for each fixed key, with its type and meaning, and a
 * helper that builds the numbered keys. The rows take their names from the constants in keys, so a
 * name is spelled in one place, while type and meaning are kept by hand and must follow the code
 * that reads and writes the key.
 */
#include "shell/StoredKeys.h"

namespace shell {

// The number is added without padding or separator, so 12 after "CheckInRecord" gives
// "CheckInRecord12". A stem should not end in a digit, or two stems could build the same key.
std::string Numbered(std::string_view stem, int n) {
    return std::string(stem) + std::to_string(n);
}

// The size is written here and in the header, and both must change with the rows: a row too many
// does not compile, while one too few leaves an empty row at the end. Not every Int row is a 50 or
// 0 flag. The ones described as "1 once" hold 1, which IsSet reads as not set because it asks for
// more than 5. The "daystart." copies have no rows of their own.
const std::array<StoredKey, 34> kStoredKeys = {{
    {keys::kMoney, KeyType::Int,
     "the money in grevne, also the reward shell's coins; a new game sets 15"},
    {keys::kGameStart, KeyType::Int, "flag: a game is in progress (Continue is offered)"},
    {keys::kImmigrationSection, KeyType::Int,
     "the working day, 1 to 6, 7 once the sixth is closed"},
    {keys::kNoAds, KeyType::Int, "flag: adverts are off; survives a new game"},
    {keys::kEnglish, KeyType::Int, "flag: English is the chosen language"},
    {keys::kSimplifiedChinese, KeyType::Int, "flag: Simplified Chinese is the chosen language"},
    {keys::kRussian, KeyType::Int, "flag: Russian is the chosen language"},
    {keys::kSpanish, KeyType::Int, "flag: Spanish is the chosen language"},
    {keys::kGerman, KeyType::Int, "flag: German is the chosen language"},
    {keys::kPortuguese, KeyType::Int, "flag: Portuguese is the chosen language"},
    {keys::kFrench, KeyType::Int, "flag: French is the chosen language"},
    {keys::kTurkish, KeyType::Int, "flag: Turkish is the chosen language"},
    {keys::kLetter, KeyType::Int,
     "flag: the letter at the door was signed (read as exactly 50 once)"},
    {keys::kRacistGeneral, KeyType::Int, "flag: the general's quest was accepted"},
    {keys::kMedic, KeyType::Int, "flag: the medic's quest was accepted"},
    {keys::kEndGameScp, KeyType::Int, "spies let through, 2 for each"},
    {keys::kEndGameTrue, KeyType::Int, "flag: finished with the true ending"},
    {keys::kEndGameFamilyDead, KeyType::Int, "flag: the whole family died"},
    {keys::kEndGameMoneyFinish, KeyType::Int, "flag: the money did not cover the rent"},
    {keys::kVolume, KeyType::Float, "master volume: the mixer's \"volume\" in decibels"},
    {keys::kGameMusicValue, KeyType::Float, "music volume factor, 1 normal, 0 silent"},
    {keys::kGameSoundValue, KeyType::Float, "interface sound volume factor, 1 normal, 0 silent"},
    {keys::kBrawns, KeyType::Int, "stamina points"},
    {keys::kBrawnsTime, KeyType::String, "time of the last stamina step (ISO 8601, UTC)"},
    {keys::kFirstBrindleValue, KeyType::Int, "1 once the reward shell was set up on this device"},
    {keys::kBrindleLevel, KeyType::Int, "starting level of the level selector"},
    {keys::kCheckDay, KeyType::String, "day of the first sign-in of the cycle (ISO 8601 date)"},
    {keys::kCheckDayCount, KeyType::Int, "sign-ins made so far"},
    {keys::kSummaGift, KeyType::Int, "1 once the gift box was claimed"},
    {keys::kCurrentBrindleSkinNum, KeyType::Int, "id of the skin in use"},
    {keys::kGuideClosed, KeyType::Int, "flag: the first day's guide was closed with its X"},
    {keys::kGuideOff, KeyType::Int,
     "flag: the first day's guide is switched off in the options; survives a new game"},
    {keys::kControlsPending, KeyType::Int,
     "flag: a new game has begun and the controls sheet is still to open by itself at its "
     "first sit-down"},
    {keys::kDayStart, KeyType::Int,
     "the day whose starting money, spies and quests are kept as \"daystart.\" + key, so "
     "a restarted or continued day is played from its start"},
}};

}  // namespace shell
