#pragma once
// The two ways a text is chosen.
//
// The chosen language: eight flags in the store, tested in a fixed order;
// the first one set wins. With none set a text is left as it was and a
// message is not shown at all: there is no fallback to English.
//
// The device language: English or Chinese, read from the system once at
// start (LanguageManager); it picks the second, Chinese, text of two-text
// items.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "shell/StoredKeys.h"

namespace shell {

enum class LanguageIndex {
    English = 0,
    SimplifiedChinese = 1,
    Russian = 2,
    Spanish = 3,
    German = 4,
    Portuguese = 5,
    French = 6,
    Turkish = 7
};

// The language keys in the order they are tested.
inline constexpr std::array<const char*, 8> kLanguageKeys = {
    keys::kEnglish, keys::kSimplifiedChinese, keys::kRussian, keys::kSpanish,
    keys::kGerman,  keys::kPortuguese,        keys::kFrench,  keys::kTurkish};

// The first language whose key is set, or none.
[[nodiscard]] std::optional<LanguageIndex> ChosenLanguage();

// Eight texts in key order.
using Texts8 = std::array<std::string_view, 8>;

// The text of the chosen language, or none when no language is chosen.
[[nodiscard]] std::optional<std::string> Pick(const Texts8& texts);
// Sets `target` to the chosen language's text; leaves it alone when none is chosen.
void ApplyChosen(std::string& target, const Texts8& texts);

// Writes 50 for one language and 0 for the seven others, in key order.
void WriteLanguageKeys(LanguageIndex chosen);

}  // namespace shell
