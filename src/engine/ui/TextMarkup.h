#pragma once
// The colour markup of texts: <color=NAME>...</color> or <color=#RRGGBB>
// (or #RRGGBBAA), nested to any depth. A tag that is never closed, a closing
// tag with nothing open, and a tag with a colour we don't know are shown as
// the characters they are, so a typo in a line costs its colour, never its
// words.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

class TextMarkup {
public:
    struct Run {
        std::string text;
        Color color;
        bool operator==(const Run&) const = default;
    };

    // Splits `source` into runs of one colour, in order, with the tags taken
    // out. Coloured runs keep the base colour's alpha, so fading a text fades
    // its coloured words too. With markup off the whole text is one run.
    [[nodiscard]] static std::vector<Run> Parse(std::string_view source, Color base,
                                                bool markup = true);
    // The text as shown, without the tags.
    [[nodiscard]] static std::string PlainText(std::string_view source, bool markup = true);
    // Keeps the runs of the last text it was given, so a text drawn every
    // frame is parsed only when it changes.
    class Cache {
    public:
        const std::vector<Run>& Get(const std::string& source, Color base, bool markup);

    private:
        std::vector<Run> runs_;
        std::string source_;
        Color base_;
        bool markup_ = false;
        bool valid_ = false;
    };

    // The colours known by name (case does not matter): red, green, blue,
    // yellow, white, black, orange, grey/gray, cyan, magenta, purple, brown,
    // lime, navy, teal, silver, maroon, olive, aqua, fuchsia, lightblue,
    // darkblue.
    [[nodiscard]] static bool NamedColor(std::string_view name, Color& out);
};

}  // namespace eng
