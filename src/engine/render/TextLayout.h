#pragma once
// Where each character of a text goes: runs of colour (from the markup) are
// split into glyphs, each drawn by the face that has it, broken into lines on
// "\n" and, when the box has a width, wrapped at spaces (and between Chinese
// characters, which have none), then aligned in the box by its anchor.
//
// Positions are pixels from the box's top-left corner, y growing down. A box
// of no size stands for a point: the anchor says which point of the text sits
// there (3D texts).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/FontFace.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/TextMarkup.h"

namespace eng {

class FontLibrary;

class TextLayout {
public:
    struct Options {
        int pixelSize = 14;
        float width = 0;  // 0: no box to wrap in
        float height = 0;
        TextAnchor anchor = TextAnchor::UpperLeft;
        bool wrap = true;
        bool operator==(const Options&) const = default;
    };
    struct Glyph {
        char32_t cp = 0;
        FontFace face = FontFace::Latin;
        float x = 0;  // the pen
        float y = 0;  // the top of this face's line: the glyph's ascent line
        Color color;
    };
    struct Line {
        float width = 0;  // trailing spaces left out
        int first = 0;    // index into glyphs
        int count = 0;
    };

    std::vector<Glyph> glyphs;  // inked or not (spaces keep their place)
    std::vector<Line> lines;
    float width = 0;   // of the widest line
    float height = 0;  // of all lines
    int pixelSize = 0;
    int lineSkip = 0;

    void Build(FontLibrary& fonts, const std::vector<TextMarkup::Run>& runs, const Options& o);

    // UTF-8 to code points; a broken sequence becomes U+FFFD and decoding goes on.
    static void DecodeUtf8(std::string_view s, std::u32string& out);
    // Whether a line may end just before this character (ideographs and kana).
    [[nodiscard]] static bool BreaksBefore(char32_t cp);
};

}  // namespace eng
