/*
 * Works out each new amount in 64 bits and clamps it to the int range before storing it.
 */
#include "shell/Money.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "engine/store/Prefs.h"
#include "shell/StoredKeys.h"

namespace shell::money {

namespace {
int Clamped(int64_t value) {
    return static_cast<int>(std::clamp<int64_t>(value, INT_MIN, INT_MAX));
}
}  // namespace

int Sum(int a, int b) {
    return Clamped(static_cast<int64_t>(a) + b);
}

int Get() {
    return eng::Prefs::GetInt(keys::kMoney);
}

void Add(int amount) {
    eng::Prefs::SetInt(keys::kMoney, Sum(Get(), amount));
}

void Cut(int amount) {
    const int now = Get();
    // With 15 stored, a cut of 20 gives -5, raised to 0; with -5 stored, nothing is written.
    if (now < 0) return;
    eng::Prefs::SetInt(keys::kMoney, Clamped(std::max<int64_t>(int64_t{now} - amount, 0)));
}

}  // namespace shell::money
