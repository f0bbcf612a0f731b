#pragma once
// The game's words: every text a player can read, by id, in the eight
// languages, in one table of content (content/words/words.json) that
// translators can work on alone. Code, rows and scenes name a text by its id.
//
// An entry may name the box it is drawn in ("box": "Scene:Object/Path"), so
// the content check can lay each language out in it.

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/Language.h"

namespace eng {
class Value;
}

namespace shell {

class Words {
public:
    static constexpr std::string_view kFile = "words/words.json";
    // The language codes of the table, in key order of the languages.
    static constexpr std::array<std::string_view, 8> kCodes = {"en", "zh", "ru", "es",
                                                               "de", "pt", "fr", "tr"};

    struct Entry {
        std::array<std::string, 8> texts;
        std::string box;  // "Scene:Object/Path" of the text it is drawn in, or empty
    };

    // The table of the content folder, read once.
    static const Words& Game();
    // Reads a table from JSON text; `errors` names the file, the id and the
    // field of each fault. A faulty entry is left out.
    static Words Parse(std::string_view json, const std::string& file,
                       std::vector<std::string>& errors);
    static Words Read(const eng::Value& doc, const std::string& file,
                      std::vector<std::string>& errors);

    [[nodiscard]] const Entry* Find(std::string_view id) const;
    [[nodiscard]] const std::map<std::string, Entry, std::less<>>& entries() const {
        return entries_;
    }
    // The faults found when the game's table was read (empty when none).
    [[nodiscard]] const std::vector<std::string>& errors() const { return errors_; }

private:
    std::map<std::string, Entry, std::less<>> entries_;
    std::vector<std::string> errors_;
};

// The eight texts of `id` (eight empty ones, reported once, for an id the
// table lacks).
[[nodiscard]] Texts8 WordTexts(std::string_view id);
// The text of `id` in the chosen language; none while no language is chosen.
[[nodiscard]] std::optional<std::string> Word(std::string_view id);
// The text of `id` in the chosen language, English before one is chosen
// (for what must read as something even then: figures, verdicts, values).
[[nodiscard]] std::string WordOrEnglish(std::string_view id);
// `text` with `figure` where it says "%d" ("You made %d mistakes.").
[[nodiscard]] std::string WithFigure(std::string text, int figure);

// A prompt in the controls the player uses: with the keys and the mouse the
// table's "ID.click" where it has one, with the touch controls `id` itself.
[[nodiscard]] std::string ControlId(std::string_view id);
[[nodiscard]] std::optional<std::string> ControlWord(std::string_view id);

}  // namespace shell
