/*
 * Stores coins, stamina, the time of the last regeneration step and two volume factors in Prefs,
 * with the public fields as copies. Every setter updates the field, writes the key and saves at
 * once. Regenerate drives stamina over time through the same getters and setters, and the main
 * panel calls it.
 */
#include "rewards/BrawnManager.h"

#include <climits>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/store/Prefs.h"
#include "shell/Money.h"
#include "shell/StoredDate.h"
#include "shell/StoredKeys.h"
#include "shell/WorldOwned.h"

using eng::Prefs;

BrawnManager& BrawnManager::Instance() {
    return shell::PerWorld<BrawnManager>();
}

int BrawnManager::Coins() {
    coins = Prefs::GetInt(CoinsPPName);
    return coins;
}

void BrawnManager::SetCoins(int v) {
    coins = v;
    Prefs::SetInt(CoinsPPName, v);
    Prefs::Save();
}

void BrawnManager::AddCoins(int coinsNum) {
    SetCoins(shell::money::Sum(Prefs::GetInt(CoinsPPName), coinsNum));
}

void BrawnManager::DelCoins(int coinsNum) {
    // Negating INT_MIN overflows an int, so INT_MAX, the nearest amount, is taken off instead.
    SetCoins(
        shell::money::Sum(Prefs::GetInt(CoinsPPName), coinsNum == INT_MIN ? INT_MAX : -coinsNum));
}

int BrawnManager::Brawns() {
    // -1 marks stamina as not loaded yet. Later changes must go through SetBrawns, as the stored
    // value is not read again.
    if (brawns == -1) brawns = Prefs::GetInt(shell::keys::kBrawns);
    return brawns;
}

void BrawnManager::SetBrawns(int v) {
    brawns = v;
    Prefs::SetInt(shell::keys::kBrawns, v);
    Prefs::Save();
}

const std::string& BrawnManager::GetBrawnsTime() {
    if (getBrawnsTime.empty()) getBrawnsTime = Prefs::GetString(shell::keys::kBrawnsTime);
    return getBrawnsTime;
}

void BrawnManager::SetBrawnsTime(const std::string& text) {
    getBrawnsTime = text;
    Prefs::SetString(shell::keys::kBrawnsTime, text);
    Prefs::Save();
}

void BrawnManager::AddBrawnByTime(int brawnNum) {
    // Reaching BrawnsMax exactly is allowed, and passing it refuses the whole amount. AddBrawns
    // has no such limit.
    if (Brawns() + brawnNum > BrawnsMax) {
        eng::Debug::Log("已达体力上限");
        return;
    }
    SetBrawns(Brawns() + brawnNum);
}

void BrawnManager::AddBrawns(int brawnNum) {
    SetBrawns(Brawns() + brawnNum);
}

float BrawnManager::MusicValue() {
    musicValue = Prefs::GetFloat(MusicPPName, 1.0f);
    return musicValue;
}
void BrawnManager::SetMusicValue(float v) {
    musicValue = v;
    Prefs::SetFloat(MusicPPName, v);
    Prefs::Save();
}
void BrawnManager::ChangeMusicValue(float value) {
    SetMusicValue(MusicValue() + value);
}
float BrawnManager::SoundValue() {
    soundValue = Prefs::GetFloat(SoundPPName, 1.0f);
    return soundValue;
}
void BrawnManager::SetSoundValue(float v) {
    soundValue = v;
    Prefs::SetFloat(SoundPPName, v);
    Prefs::Save();
}
void BrawnManager::ChangeSoundValue(float value) {
    SetSoundValue(SoundValue() + value);
}

std::chrono::duration<double> BrawnManager::Regenerate(Clock::time_point now) {
    auto last = shell::ParseTime(GetBrawnsTime());
    // With no readable time the elapsed span is unknown, so no points are given and counting
    // starts from now.
    if (!last) {
        SetBrawnsTime(shell::FormatTime(now));
        nextGetBrawnsTime = {};
        return nextGetBrawnsTime;
    }
    std::chrono::duration<double> elapsed = now - *last;
    if (elapsed.count() > BrawnsTime) {
        // Whole periods only: 650 seconds at 300 each give 2 points. Exactly 300 does not pass the
        // test above and waits for a later call.
        int n = static_cast<int>(elapsed.count()) / BrawnsTime;
        AddBrawnByTime(n);
        // The clock restarts even when the points were refused, so time spent at full stamina is
        // not saved up.
        SetBrawnsTime(shell::FormatTime(now));
        nextGetBrawnsTime = {};
        return nextGetBrawnsTime;
    }
    nextGetBrawnsTime = elapsed;
    return elapsed;
}
