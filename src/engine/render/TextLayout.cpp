/*
 * Turns runs of coloured UTF-8 text into placed glyphs and measured lines for a box of a given
 * size. Build decodes the runs into one flat list of characters with face, advance and kerning,
 * cuts that list into spans at newlines and where the width runs out, then walks the spans to set
 * pen positions and align them. The working lists are thread_local, so they keep their memory
 * between calls; the results go into the object's own fields, replacing the last ones.
 */
#include "engine/render/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/render/FontLibrary.h"

namespace eng {

namespace {

// A no-break space (0xA0) is not among them, so it never offers a break.
bool IsSpace(char32_t c) {
    return c == ' ' || c == '\t' || c == 0x3000;
}

bool Ideographic(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
           (c >= 0x20000 && c <= 0x3FFFF);
}

// Chinese punctuation that must not begin a line: it stays with the word before.
bool ClosesLine(char32_t c) {
    switch (c) {
        case 0x3001:
        case 0x3002:
        case 0xFF0C:
        case 0xFF0E:
        case 0xFF01:
        case 0xFF1F:
        case 0xFF1A:
        case 0xFF1B:
        case 0xFF09:
        case 0x300D:
        case 0x300F:
        case 0x3011:
        // This and the next two lie outside the Ideographic ranges, so listing them matters only
        // to the character before: an ideograph followed by one offers no break after itself.
        case 0x2019:
        case 0x201D:
        case 0x2026:
            return true;
        default:
            return false;
    }
}

float AnchorX(TextAnchor a) {
    switch (a) {
        case TextAnchor::UpperCenter:
        case TextAnchor::MiddleCenter:
        case TextAnchor::LowerCenter:
            return 0.5f;
        case TextAnchor::UpperRight:
        case TextAnchor::MiddleRight:
        case TextAnchor::LowerRight:
            return 1.0f;
        default:
            return 0.0f;
    }
}

float AnchorY(TextAnchor a) {
    switch (a) {
        case TextAnchor::MiddleLeft:
        case TextAnchor::MiddleCenter:
        case TextAnchor::MiddleRight:
            return 0.5f;
        case TextAnchor::LowerLeft:
        case TextAnchor::LowerCenter:
        case TextAnchor::LowerRight:
            return 1.0f;
        default:
            return 0.0f;
    }
}

struct Char {
    char32_t cp;
    FontFace face;
    uint16_t run;
    float advance;
    float kern;  // with the character before, when both are of one face on one line
};

}  // namespace

bool TextLayout::BreaksBefore(char32_t cp) {
    return Ideographic(cp) && !ClosesLine(cp);
}

void TextLayout::DecodeUtf8(std::string_view s, std::u32string& out) {
    out.clear();
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    const size_t n = s.size();
    // The least value each length may encode, indexed by the number of continuation bytes; a lower
    // one is an overlong form, as C0 80 is for 0.
    static constexpr char32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
    size_t i = 0;
    while (i < n) {
        const unsigned char c = p[i];
        size_t extra = 0;
        char32_t cp = 0;
        if (c < 0x80) {
            cp = c;
        } else if ((c & 0xE0) == 0xC0) {
            cp = c & 0x1F;
            extra = 1;
        } else if ((c & 0xF0) == 0xE0) {
            cp = c & 0x0F;
            extra = 2;
        } else if ((c & 0xF8) == 0xF0) {
            cp = c & 0x07;
            extra = 3;
        } else {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        size_t k = 1;
        // Each continuation byte adds six bits: E4 BD A0 goes 0x4, 0x13D, 0x4F60. A byte that does
        // not fit stops the loop unread, so after E4 BD 41 one replacement covers two bytes and
        // the 41 still comes out as 'A'.
        for (; k <= extra && i + k < n && (p[i + k] & 0xC0) == 0x80; ++k)
            cp = (cp << 6) | (p[i + k] & 0x3F);
        // A cut sequence, an overlong form, a surrogate or a value past
        // Unicode: one replacement for the bytes read so far.
        if (k <= extra || cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(0xFFFD);
            i += k;
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
}

void TextLayout::Build(FontLibrary& fonts, const std::vector<TextMarkup::Run>& runs,
                       const Options& o) {
    glyphs.clear();
    lines.clear();
    width = height = 0;
    pixelSize = FontLibrary::ClampSize(o.pixelSize);
    const int px = pixelSize;

    // Every character with its face and advance; kerning joins neighbours of one face.
    thread_local std::u32string cps;
    thread_local std::vector<Char> chars;
    chars.clear();
    bool usesFace[kFontFaceCount] = {false, false};
    for (size_t r = 0; r < runs.size(); ++r) {
        DecodeUtf8(runs[r].text, cps);
        for (char32_t cp : cps) {
            // Dropped, so a CR LF pair makes one line break.
            if (cp == '\r') continue;
            FontFace face = cp == '\n' ? FontFace::Latin : fonts.FaceFor(cp);
            float adv = cp == '\n' ? 0.0f : static_cast<float>(fonts.Metrics(face, px, cp).advance);
            if (cp == '\t') adv = static_cast<float>(fonts.Metrics(face, px, ' ').advance) * 4;
            if (cp != '\n') usesFace[static_cast<int>(face)] = true;
            chars.push_back({cp, face, static_cast<uint16_t>(r), adv, 0.0f});
        }
    }
    // Pairs are taken across run borders, so a change of colour inside a word keeps its kerning.
    for (size_t k = 1; k < chars.size(); ++k)
        if (chars[k].face == chars[k - 1].face && chars[k].cp != '\n' && chars[k - 1].cp != '\n')
            chars[k].kern =
                static_cast<float>(fonts.Kerning(chars[k].face, px, chars[k - 1].cp, chars[k].cp));

    // One line height for the whole text, so lines stay evenly spaced
    // whichever faces each one uses; glyphs share one baseline.
    int ascent = 0;
    lineSkip = 0;
    FontLibrary::LineMetrics faceLine[kFontFaceCount];
    // Text with nothing but newlines, or none at all, still needs a line height.
    if (!usesFace[0] && !usesFace[1]) usesFace[0] = true;
    for (int f = 0; f < kFontFaceCount; ++f) {
        faceLine[f] = fonts.Line(static_cast<FontFace>(f), px);
        if (!usesFace[f]) continue;
        ascent = std::max(ascent, faceLine[f].ascent);
        lineSkip = std::max(lineSkip, faceLine[f].lineSkip);
    }
    if (lineSkip <= 0) lineSkip = px;

    const bool wrap = o.wrap && o.width > 0;
    const float limit = o.width;
    struct Span {
        size_t begin, end;
        float width;
    };
    thread_local std::vector<Span> spans;
    spans.clear();
    size_t i = 0;
    const size_t n = chars.size();
    // Each turn cuts one line. Empty text gives one empty line, and a newline at the very end
    // gives an empty line after it.
    while (true) {
        const size_t start = i;
        float w = 0;
        size_t lastBreak = start;  // a line may end here; start: nowhere yet
        size_t j = start;
        bool wrapped = false;
        while (j < n && chars[j].cp != '\n') {
            const Char& c = chars[j];
            const float adv = c.advance + (j > start ? c.kern : 0.0f);
            if (!IsSpace(c.cp) && BreaksBefore(c.cp) && j > start) lastBreak = j;
            // A line's first character is placed even if wider than the limit, so the loop moves
            // on. With limit 50 and 10 a character, "abc def" overflows at 'e' (60); the last
            // break, 4, ends the line, the trim takes it to 3, and the next starts at 'd'.
            if (wrap && j > start && !IsSpace(c.cp) && w + adv > limit) {
                wrapped = true;
                break;
            }
            w += adv;
            if (IsSpace(c.cp) ||
                (Ideographic(c.cp) && (j + 1 >= n || !ClosesLine(chars[j + 1].cp))))
                lastBreak = j + 1;
            ++j;
        }
        size_t end = j;
        if (wrapped && lastBreak > start) end = lastBreak;
        // The spaces a wrapped line ends on hang off it: they are not drawn.
        while (wrapped && end > start + 1 && IsSpace(chars[end - 1].cp)) --end;
        spans.push_back({start, end, 0});
        i = end;
        if (wrapped) {
            while (i < n && IsSpace(chars[i].cp)) ++i;  // a wrapped line's spaces hang off its end
            // No end test is needed: the character that overflowed is no space, so the skip stops
            // at or before it.
            continue;
        }
        if (i >= n) break;
        ++i;  // past the '\n'
    }

    // Pen positions, line by line.
    const float ax = AnchorX(o.anchor), ay = AnchorY(o.anchor);
    const float total = static_cast<float>(lineSkip) * static_cast<float>(spans.size());
    height = total;
    // Negative when the text is taller than the box and not anchored at the top.
    const float top = std::round((o.height - total) * ay);
    for (size_t l = 0; l < spans.size(); ++l) {
        const Span& s = spans[l];
        float pen = 0, inked = 0;
        Line line;
        line.first = static_cast<int>(glyphs.size());
        for (size_t k = s.begin; k < s.end; ++k) {
            const Char& c = chars[k];
            if (k > s.begin) pen += c.kern;
            Glyph g;
            g.cp = c.cp;
            g.face = c.face;
            g.x = pen;
            // Moves a face with a smaller ascent down to the shared baseline: with a greatest
            // ascent of 20, one of 16 starts 4 lower.
            g.y = static_cast<float>(ascent - faceLine[static_cast<int>(c.face)].ascent);
            g.color = runs[c.run].color;
            glyphs.push_back(g);
            pen += c.advance;
            // Spaces at the end keep their glyphs but count neither for the width nor for
            // alignment.
            if (!IsSpace(c.cp)) inked = pen;
        }
        line.count = static_cast<int>(glyphs.size()) - line.first;
        line.width = inked;
        const float left = std::round((o.width - inked) * ax);
        const float lineTop = top + static_cast<float>(lineSkip) * static_cast<float>(l);
        for (int g = line.first; g < line.first + line.count; ++g) {
            glyphs[static_cast<size_t>(g)].x += left;
            glyphs[static_cast<size_t>(g)].y += lineTop;
        }
        width = std::max(width, inked);
        lines.push_back(line);
    }
}

}  // namespace eng
