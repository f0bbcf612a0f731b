/*
 * Fills document labels, picking the text by chosen language for words and by device language for
 * values that come with a Chinese twin.
 */
#include "desk/DocumentLabel.h"

#include <optional>
#include <string_view>

#include "engine/ui/Text.h"
#include "shell/LanguageManager.h"
#include "shell/Words.h"

namespace desk {

namespace {

constexpr std::string_view kValues = "doc.value.";

std::optional<std::string> ChosenWord(const std::string& english) {
    const auto& entries = shell::Words::Game().entries();
    // Keys are sorted, so the scan starts at the first key with the prefix and stops at the first
    // without it.
    for (auto it = entries.lower_bound(kValues); it != entries.end(); ++it) {
        if (!it->first.starts_with(kValues)) break;
        if (it->second.texts[0] == english) return shell::Word(it->first);
    }
    return std::nullopt;
}

}  // namespace

void ShowValue(const eng::Ref<eng::Text>& label, const std::string& value) {
    eng::Text* t = label.get();
    if (t && t->text != value) t->text = value;
}

void ShowValue(const eng::Ref<eng::Text>& label, const std::string& value,
               const std::string& chinese) {
    ShowValue(label, DeviceText(value, chinese));
}

void ShowWord(const eng::Ref<eng::Text>& label, const std::string& value,
              const std::string& chinese) {
    // An empty result, whether from an unmatched value or a missing word, falls back to the
    // device's text.
    if (std::optional<std::string> word = ChosenWord(value))
        ShowValue(label, *word);
    else
        ShowValue(label, value, chinese);
}

}  // namespace desk
