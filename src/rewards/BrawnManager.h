#pragma once
// The reward shell's store of coins, stamina ("brawns") and the music and
// sound factors. Coins are the officer's money ("money"): every read and
// every change starts from the store, because the desk, the day end and the
// pastimes change "money" directly. Stamina and its regeneration clock are
// read once and then kept in memory; only this class writes them.
//
// Stamina comes back one point per BrawnsTime seconds up to BrawnsMax, all
// the points of the elapsed periods at once or none: with 9 and two periods
// gone it stays 9 (10 would be passed) while 8 becomes 10. The clock starts
// again at every step, so the rest of a period is dropped.

#include <chrono>
#include <string>

#include "shell/StoredKeys.h"

class BrawnManager {
public:
    using Clock = std::chrono::system_clock;

    // The one store of the run (of the world, in a test).
    static BrawnManager& Instance();

    int coins = 0;
    std::string CoinsPPName = "money";
    int brawns = -1;
    int BrawnsMax = 10;
    int BrawnsTime = 300;
    std::chrono::duration<double> nextGetBrawnsTime{0};
    std::string getBrawnsTime;
    float musicValue = 1;
    std::string MusicPPName = shell::keys::kGameMusicValue;
    float soundValue = 1;
    std::string SoundPPName = shell::keys::kGameSoundValue;

    [[nodiscard]] int Coins();
    void SetCoins(int v);
    void AddCoins(int coinsNum);
    void DelCoins(int coinsNum);

    [[nodiscard]] int Brawns();
    void SetBrawns(int v);
    [[nodiscard]] const std::string& GetBrawnsTime();
    void SetBrawnsTime(const std::string& text);
    void AddBrawnByTime(int brawnNum);
    void AddBrawns(int brawnNum);

    // The factors; absent keys read as 1 (a new game deletes them, and a
    // player who never switched sounds off hears them).
    [[nodiscard]] float MusicValue();
    void SetMusicValue(float v);
    void ChangeMusicValue(float value);
    [[nodiscard]] float SoundValue();
    void SetSoundValue(float v);
    void ChangeSoundValue(float value);

    // One regeneration step at `now`: returns the time since the last step
    // (zero when the step was taken now). A clock that can't be read back
    // starts again at `now`.
    std::chrono::duration<double> Regenerate(Clock::time_point now);
};
