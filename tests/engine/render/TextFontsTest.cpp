// Text without a GL context: which face draws which character, UTF-8
// decoding, finding the fonts, line breaking and alignment, and the glyph
// atlas's page.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <tuple>

#include "engine/render/FontLibrary.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/TextLayout.h"
#include "support/RunProgram.h"

using namespace eng;

namespace {

// Tests take the library from Shared instead of opening their own, and a failed load is reported
// with the library's own message.
FontLibrary& Fonts() {
    std::string err;
    FontLibrary* f = FontLibrary::Shared(&err);
    if (!f) ADD_FAILURE() << err;
    return *f;
}

// One white run, for tests about breaking and placing where colour plays no part.
std::vector<TextMarkup::Run> Plain(const std::string& s) {
    return {{s, Color::White()}};
}

// Turns a line's glyph range back into text, one char per glyph. Anything outside ASCII becomes
// '#', so positions in the string still match positions in the line.
std::string Shown(const TextLayout& l, const TextLayout::Line& line) {
    std::string out;
    for (int i = line.first; i < line.first + line.count; ++i) {
        char32_t c = l.glyphs[static_cast<size_t>(i)].cp;
        out += c < 0x80 ? static_cast<char>(c) : '#';
    }
    return out;
}

}  // namespace

// The expected strings have one letter per code point, not per byte, so the text is decoded before
// faces are asked for. Latin letters stay with the Latin face even between ideographs, while the
// ideographic full stop goes to the Chinese one: "按E取印章。" gives C, L and then four C.
TEST(TextFaces, EachCharacterGoesToTheFaceThatHasIt) {
    // L: the Latin face, C: the Chinese one; one letter per character.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Press E", "LLLLLLL"},
        {"按E取印章。", "CLCCCC"},
        {"Buy gas 14 元", "LLLLLLLLLLLC"},
        {"Русский", "LLLLLLL"},
        {"Türkçe ğşıİ", "LLLLLLLLLLL"},
        {"¡Cargando! Chargement... Carregando", std::string(35, 'L')},
        {"Schließen", "LLLLLLLLL"},
        {"简体中文", "CCCC"},
    };
    FontLibrary& fonts = Fonts();
    for (const auto& [text, want] : cases) {
        std::u32string cps;
        TextLayout::DecodeUtf8(text, cps);
        std::string got;
        for (char32_t c : cps) got += fonts.FaceFor(c) == FontFace::Cjk ? 'C' : 'L';
        EXPECT_EQ(got, want) << text;
    }
}

// A broken sequence becomes a single U+FFFD and decoding goes on at the byte that broke it: E4 B8
// 41 gives U+FFFD and then 'A', so the good letter is not swallowed. Overlong forms and surrogates
// also collapse to one mark, whatever their byte count.
TEST(TextFaces, Utf8DecodingSurvivesBrokenBytes) {
    // Some literals are split in two because a hex escape takes as many hex digits as follow it:
    // "\xB8A" would be read as one escape, not as B8 and the letter A.
    const std::vector<std::pair<std::string, std::u32string>> cases = {
        {"A\xC3\xA9", U"A\u00E9"},
        {"\xE4\xB8\xAD!", U"\u4E2D!"},
        {"\xF0\x9F\x98\x80", U"\U0001F600"},
        {"\xE4\xB8", U"\uFFFD"},  // cut short at the end
        {"\xE4\xB8"
         "A",
         U"\uFFFDA"},  // cut short by a new character
        {"\x80"
         "B",
         U"\uFFFDB"},                 // a lone continuation byte
        {"\xC0\xAF", U"\uFFFD"},      // an overlong slash
        {"\xED\xA0\x80", U"\uFFFD"},  // a surrogate
        {"\xFF", U"\uFFFD"},
    };
    for (const auto& [bytes, want] : cases) {
        std::u32string got;
        TextLayout::DecodeUtf8(bytes, got);
        // PrintToString escapes the bytes, which keeps a failure readable when the input is not
        // valid UTF-8.
        EXPECT_EQ(got, want) << testing::PrintToString(bytes);
    }
}

// Goes through three stages in one temporary directory: no font, the Latin one, then both. The
// stages build on each other, so their order matters.
TEST(TextFaces, AMissingFontIsNamedWithItsPackage) {
    testing_support::TempDir d;
    FontLibrary::Files files;
    std::string err;
    EXPECT_FALSE(FontLibrary::FindFiles({d.Path("")}, files, err));
    EXPECT_NE(err.find("DejaVu Sans"), std::string::npos) << err;
    EXPECT_NE(err.find("fonts-dejavu-core"), std::string::npos) << err;

    // With the Latin font found, the Chinese one is what is missing.
    std::filesystem::create_directories(d.Path("truetype/dejavu"));
    // Plain text is enough here, because finding goes by the file's presence and leaves its
    // content to Open.
    d.Write("truetype/dejavu/DejaVuSans.ttf", "not really a font");
    // Cleared so that the checks below can't be met by the message of the stage before.
    err.clear();
    EXPECT_FALSE(FontLibrary::FindFiles({d.Path("")}, files, err));
    EXPECT_NE(err.find("WenQuanYi Micro Hei"), std::string::npos) << err;
    EXPECT_NE(err.find("fonts-wqy-microhei"), std::string::npos) << err;

    // Both found, but one is no font: opening says which file.
    d.Write("wqy-microhei.ttc", "nor this");
    ASSERT_TRUE(FontLibrary::FindFiles({d.Path("")}, files, err)) << err;
    FontLibrary lib;
    err.clear();
    // Open reads the content, so this is where text posing as a font is refused.
    EXPECT_FALSE(lib.Open(files, err));
    EXPECT_NE(err.find("DejaVuSans.ttf"), std::string::npos) << err;
}

TEST(TextLayoutLines, BreaksOnNewlinesAndWrapsAtSpacesToTheBoxWidth) {
    FontLibrary& fonts = Fonts();
    TextLayout one;
    // A box width of 0 turns wrapping off, so the result is the natural width of "one two" at size
    // 20. Measuring it here keeps the test free of numbers tied to one font version.
    one.Build(fonts, Plain("one two"), {20, 0, 0, TextAnchor::UpperLeft, true});
    ASSERT_EQ(one.lines.size(), 1u);
    const float oneTwo = one.width;

    TextLayout l;
    // Two units of slack leave room for "one two" but not for another word, which forces the break
    // at the second space.
    l.Build(fonts, Plain("one two three"), {20, oneTwo + 2, 0, TextAnchor::UpperLeft, true});
    ASSERT_EQ(l.lines.size(), 2u);
    EXPECT_EQ(Shown(l, l.lines[0]), "one two");
    EXPECT_EQ(Shown(l, l.lines[1]), "three");
    for (const auto& line : l.lines) EXPECT_LE(line.width, oneTwo + 2);
    // The space at the break belongs to neither line, so the second one starts at the left edge.
    EXPECT_FLOAT_EQ(l.glyphs[static_cast<size_t>(l.lines[1].first)].x, 0) << "no leading space";
    EXPECT_FLOAT_EQ(l.height, 2.0f * static_cast<float>(l.lineSkip));

    // Two newlines in a row make a line without glyphs between "a" and "b". y grows downwards, so
    // the last glyph has the larger one.
    l.Build(fonts, Plain("a\n\nb"), {20, 0, 0, TextAnchor::UpperLeft, true});
    EXPECT_EQ(l.lines.size(), 3u) << "an empty line still takes its height";
    EXPECT_GT(l.glyphs.back().y, l.glyphs.front().y);

    // A word longer than the box is cut where it overflows rather than overflowing.
    l.Build(fonts, Plain("Yükleniyor"), {20, 40, 0, TextAnchor::UpperLeft, true});
    EXPECT_GT(l.lines.size(), 1u);
    for (const auto& line : l.lines) EXPECT_LE(line.width, 40.0f);
}

TEST(TextLayoutLines, ChineseWrapsBetweenCharactersButKeepsPunctuationWithTheWord) {
    FontLibrary& fonts = Fonts();
    TextLayout l;
    const std::string text = "按E拨打下一位公民。";
    l.Build(fonts, Plain(text), {24, 0, 0, TextAnchor::UpperLeft, true});
    const float whole = l.width;
    const float ideograph = static_cast<float>(fonts.Metrics(FontFace::Cjk, 24, U'按').advance);
    // Room for all but the full stop: it may not start a line, so a character goes with it.
    l.Build(fonts, Plain(text), {24, whole - ideograph * 0.5f, 0, TextAnchor::UpperLeft, true});
    // The full stop would overflow by half a character. Breaking right before it is forbidden, so
    // 民 moves down too, and the ten characters split into eight and two.
    ASSERT_EQ(l.lines.size(), 2u);
    const auto& second = l.lines[1];
    EXPECT_EQ(second.count, 2);
    EXPECT_EQ(l.glyphs[static_cast<size_t>(second.first)].cp, U'民');
    EXPECT_EQ(l.glyphs.back().cp, U'。');
}

TEST(TextLayoutLines, TheAnchorPlacesLinesInTheBoxOrAboutAPoint) {
    FontLibrary& fonts = Fonts();
    struct Case {
        TextAnchor anchor;
        float box;       // square box side; 0 for a point
        float wantLeft;  // as a fraction of (box - line width)
        float wantTop;   // as a fraction of (box - text height)
    };
    const Case cases[] = {
        {TextAnchor::UpperLeft, 300, 0, 0},        {TextAnchor::MiddleCenter, 300, 0.5f, 0.5f},
        {TextAnchor::LowerRight, 300, 1, 1},       {TextAnchor::UpperRight, 300, 1, 0},
        {TextAnchor::MiddleCenter, 0, 0.5f, 0.5f}, {TextAnchor::LowerLeft, 0, 0, 1},
    };
    for (const Case& c : cases) {
        TextLayout l;
        l.Build(fonts, Plain("Kapat"), {30, c.box, c.box, c.anchor, true});
        ASSERT_EQ(l.lines.size(), 1u);
        const float left = l.glyphs.front().x;
        const float top = l.glyphs.front().y;
        EXPECT_NEAR(left, (c.box - l.lines[0].width) * c.wantLeft, 1.0f)
            << static_cast<int>(c.anchor) << " box " << c.box;
        EXPECT_NEAR(top, (c.box - l.height) * c.wantTop, 1.0f)
            << static_cast<int>(c.anchor) << " box " << c.box;
    }
}

TEST(TextLayoutLines, RunsKeepTheirColours) {
    TextLayout l;
    l.Build(Fonts(), {{"ab", Color::Red()}, {"c", Color::Green()}},
            {16, 0, 0, TextAnchor::UpperLeft, true});
    ASSERT_EQ(l.glyphs.size(), 3u);
    EXPECT_EQ(l.glyphs[0].color, Color::Red());
    EXPECT_EQ(l.glyphs[1].color, Color::Red());
    EXPECT_EQ(l.glyphs[2].color, Color::Green());
    // A new run continues the line where the last one ended instead of starting again at its left
    // edge.
    EXPECT_GT(l.glyphs[2].x, l.glyphs[1].x);
}

// A small page of 128 x 128 is used so that it fills up within the test. Find draws a glyph on
// first use, hands back the same entry later, and returns null when there is no room.
TEST(GlyphAtlasPage, GlyphsGetTheirOwnPlaceUntilThePageIsFull) {
    FontLibrary& fonts = Fonts();
    GlyphAtlas atlas(128);
    const GlyphAtlas::Entry* a = atlas.Find(fonts, FontFace::Latin, 24, U'A');
    ASSERT_NE(a, nullptr);
    EXPECT_GT(a->w, 0);
    EXPECT_EQ(atlas.Find(fonts, FontFace::Latin, 24, U'A'), a) << "rendered once";
    // A glyph without ink still gets an entry, with width 0, so null keeps its one meaning of a
    // full page.
    const GlyphAtlas::Entry* space = atlas.Find(fonts, FontFace::Latin, 24, U' ');
    ASSERT_NE(space, nullptr);
    EXPECT_EQ(space->w, 0) << "a space has no ink";

    // Coverage lands where the entry says, and nowhere two glyphs meet.
    std::vector<std::tuple<int, int, int, int>> boxes;
    bool full = false;
    // The range also takes in the six marks between 'Z' and 'a'. It stops at the first glyph that
    // finds no room.
    for (char32_t c = U'A'; c <= U'z'; ++c) {
        const GlyphAtlas::Entry* e = atlas.Find(fonts, FontFace::Latin, 24, c);
        if (!e) {
            full = true;
            break;
        }
        if (e->w) boxes.emplace_back(e->x, e->y, e->w, e->h);
    }
    EXPECT_TRUE(full) << "52 letters of 24 px can't fit in 128 x 128";
    for (size_t i = 0; i < boxes.size(); ++i)
        for (size_t j = i + 1; j < boxes.size(); ++j) {
            auto [ax, ay, aw, ah] = boxes[i];
            auto [bx, by, bw, bh] = boxes[j];
            // Two boxes are apart if one ends before the other begins on either axis. Touching is
            // allowed: a box at x 0 with width 10 passes beside one at x 10.
            EXPECT_TRUE(ax + aw <= bx || bx + bw <= ax || ay + ah <= by || by + bh <= ay)
                << "glyphs " << i << " and " << j << " overlap";
        }
    int inked = 0;
    // Boxes alone would not show that glyph bitmaps were copied in, so covered pixels are counted
    // as well.
    for (uint8_t px : atlas.pixels()) inked += px > 0;
    EXPECT_GT(inked, 200);

    // Read before the clear, since the test asks that the number grows, not by how much.
    const uint64_t gen = atlas.generation();
    atlas.Clear();
    EXPECT_GT(atlas.generation(), gen);
    EXPECT_EQ(atlas.glyphCount(), 0u);
    EXPECT_NE(atlas.Find(fonts, FontFace::Cjk, 24, U'中'), nullptr) << "room again after a clear";
}
