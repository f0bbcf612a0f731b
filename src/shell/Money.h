#pragma once
// The officer's money, the stored key "money": the one place the game
// changes it. Sums saturate at the int's ends instead of wrapping round.

namespace shell::money {

[[nodiscard]] int Get();
// a + b, held at the int's ends (for the coin store's own key too).
[[nodiscard]] int Sum(int a, int b);
// Adds `amount` (a negative amount spends).
void Add(int amount);
// A penalty: takes `amount`, but not below 0; a debt already there stays.
void Cut(int amount);

}  // namespace shell::money
