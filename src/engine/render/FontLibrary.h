#pragma once
// The game's fonts, opened through SDL2_ttf from the files Debian installs,
// and what text layout and the glyph atlas need from them: which face draws
// a character, glyph and line metrics at a pixel size, and a glyph's coverage
// bitmap. SDL2_ttf has no fallback of its own, so a character the Latin face
// lacks goes to the Chinese face; one that neither has is drawn by the Latin
// face (its missing-glyph box), so the gap shows.
//
// Sizes are whole pixels (4 to 256). Opened sizes are kept for reuse up to a
// bound; metrics are cached per face, size and character.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/FontFace.h"

struct _TTF_Font;

namespace eng {

class FontLibrary {
public:
    static constexpr int kMinPixelSize = 4;
    static constexpr int kMaxPixelSize = 256;

    struct Files {
        std::string latin;  // DejaVuSans.ttf
        std::string cjk;    // wqy-microhei.ttc
    };
    struct GlyphMetrics {
        int advance = 0;
        int minx = 0, maxx = 0, miny = 0, maxy = 0;  // ink box about the pen and baseline
    };
    struct LineMetrics {
        int ascent = 0;   // baseline below the line's top
        int descent = 0;  // negative: below the baseline
        int lineSkip = 0;
    };
    // A glyph as white ink: `coverage` is w x h bytes, rows from the top; the
    // ink's top-left corner sits `left` right of the pen and `top` below the
    // line's top (the face's ascent above the baseline).
    struct GlyphBitmap {
        int w = 0, h = 0;
        int left = 0, top = 0;
        std::vector<uint8_t> coverage;
    };

    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The folders searched for fonts: the system's and the user's, as
    // fontconfig on Debian lists them.
    [[nodiscard]] static std::vector<std::string> DefaultFolders();
    // Finds both font files under `folders`; false with a message that names
    // the missing font and the package that brings it.
    static bool FindFiles(const std::vector<std::string>& folders, Files& out, std::string& err);
    // The program's fonts, found and opened on first use. Null when they
    // can't be, with the reason in `err` (the same reason on every call).
    [[nodiscard]] static FontLibrary* Shared(std::string* err = nullptr);

    // Reads both files; false with the reason (and nothing opened).
    bool Open(const Files& files, std::string& err);

    [[nodiscard]] FontFace FaceFor(char32_t cp);
    [[nodiscard]] const GlyphMetrics& Metrics(FontFace face, int px, char32_t cp);
    // Extra pixels between two characters of one face (negative pulls them together).
    [[nodiscard]] int Kerning(FontFace face, int px, char32_t left, char32_t right);
    [[nodiscard]] LineMetrics Line(FontFace face, int px);
    // False when the glyph has no ink (a space) or can't be drawn.
    bool Rasterize(FontFace face, int px, char32_t cp, GlyphBitmap& out);

    [[nodiscard]] static int ClampSize(int px);
    [[nodiscard]] int openFonts() const { return static_cast<int>(open_.size()); }

private:
    struct OpenFont {
        _TTF_Font* font = nullptr;
        uint64_t lastUse = 0;
    };
    _TTF_Font* Font(FontFace face, int px);
    static uint64_t Key(FontFace face, int px, char32_t cp) {
        return (static_cast<uint64_t>(face) << 40) | (static_cast<uint64_t>(px) << 24) | cp;
    }

    std::array<std::vector<uint8_t>, kFontFaceCount> data_;
    std::unordered_map<uint32_t, OpenFont> open_;  // by face << 16 | size
    uint64_t useClock_ = 0;
    std::vector<int8_t> lowFaces_;  // FaceFor of the characters below kLowRange; -1 unknown
    std::unordered_map<char32_t, FontFace> highFaces_;
    std::unordered_map<uint64_t, GlyphMetrics> metrics_;
};

}  // namespace eng
