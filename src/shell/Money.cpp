#include "shell/Money.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "engine/store/Prefs.h"
#include "shell/StoredKeys.h"

namespace shell::money {

namespace {
void Store(int64_t value) {
    eng::Prefs::SetInt(keys::kMoney,
                       static_cast<int>(std::clamp<int64_t>(value, INT_MIN, INT_MAX)));
}
}  // namespace

int Get() {
    return eng::Prefs::GetInt(keys::kMoney);
}

void Add(int amount) {
    Store(static_cast<int64_t>(Get()) + amount);
}

void Cut(int amount) {
    const int now = Get();
    if (now < 0) return;
    Store(std::max<int64_t>(static_cast<int64_t>(now) - amount, 0));
}

}  // namespace shell::money
