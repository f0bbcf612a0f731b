/*
 * Finds the two font files, reads them into memory and serves faces, metrics and glyph bitmaps
 * from fonts opened on those bytes. Shared runs FindFiles and Open once; after that the queries go
 * through Font, which opens a face at a size on demand and closes the least recently used one when
 * too many are open. Open fonts read from data_ for as long as they live, so they must be closed
 * before those bytes are replaced or freed. The face and metrics caches describe the loaded files
 * and are emptied when Open loads others.
 */
#include "engine/render/FontLibrary.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace eng {

namespace {

namespace fs = std::filesystem;

// Characters below this are looked up in a flat table: Latin, Greek,
// Cyrillic, punctuation... everything the eight languages use outside Chinese.
constexpr char32_t kLowRange = 0x3000;
// Opened sizes kept at once; a text fading through sizes must not hold every one.
constexpr size_t kMaxOpenFonts = 24;
// Metrics entries before the cache starts over (a few hundred kilobytes).
constexpr size_t kMaxMetrics = 1u << 16;

struct Wanted {
    const char* file;
    const char* name;
    const char* package;
};
// Indexed by FontFace, and FindFiles hands entry 0 to `latin` and entry 1 to `cjk`, so the order
// must follow the enum.
constexpr Wanted kWanted[kFontFaceCount] = {
    {"DejaVuSans.ttf", "DejaVu Sans", "fonts-dejavu-core"},
    {"wqy-microhei.ttc", "WenQuanYi Micro Hei", "fonts-wqy-microhei"},
};

bool ReadFile(const std::string& path, std::vector<uint8_t>& out, std::string& err) {
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        err = "can't read the font " + path;
        return false;
    }
    f.seekg(0, std::ios::end);
    const std::streamoff size = f.tellg();
    // A failed tellg gives -1 and lands here too. The bound of 64 MiB also keeps the size within
    // the int that SDL_RWFromConstMem takes.
    if (size <= 0 || size > (64 << 20)) {
        err = "the font " + path + " is empty or too large";
        return false;
    }
    out.resize(static_cast<size_t>(size));
    f.seekg(0);
    f.read(reinterpret_cast<char*>(out.data()), size);
    if (!f) {
        err = "can't read the font " + path;
        return false;
    }
    return true;
}

bool EnsureTtf(std::string& err) {
    // TTF_Init counts its calls, so the count is left alone when the library is already running.
    if (TTF_WasInit() > 0) return true;
    if (TTF_Init() != 0) {
        err = std::string("the font library does not start: ") + TTF_GetError();
        return false;
    }
    return true;
}

}  // namespace

FontLibrary::FontLibrary() : lowFaces_(kLowRange, -1) {}

FontLibrary::~FontLibrary() {
    // This runs before the members are destroyed, while data_ still holds the bytes the fonts
    // read.
    for (auto& [k, f] : open_) TTF_CloseFont(f.font);
}

std::vector<std::string> FontLibrary::DefaultFolders() {
    std::vector<std::string> out = {"/usr/share/fonts", "/usr/local/share/fonts"};
    // An empty XDG_DATA_HOME counts as unset and falls through to HOME.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data)
        out.push_back(std::string(data) + "/fonts");
    else if (const char* home = std::getenv("HOME"); home && *home)
        out.push_back(std::string(home) + "/.local/share/fonts");
    return out;
}

bool FontLibrary::FindFiles(const std::vector<std::string>& folders, Files& out, std::string& err) {
    std::string found[kFontFaceCount];
    for (const std::string& folder : folders) {
        std::error_code ec;
        if (!fs::is_directory(folder, ec)) continue;
        // The error_code forms keep an unreadable folder from throwing: an error while stepping
        // ends this folder's walk and the search goes on with the next.
        for (auto it = fs::recursive_directory_iterator(
                 folder, fs::directory_options::skip_permission_denied, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            if (!it->is_regular_file(ec)) continue;
            const std::string name = it->path().filename().string();
            // The first match stays, so earlier folders win. The file name must match exactly,
            // case included.
            for (int i = 0; i < kFontFaceCount; ++i)
                if (found[i].empty() && name == kWanted[i].file) found[i] = it->path().string();
        }
    }
    // Only the first missing font is reported, and `out` is left untouched unless both are found.
    for (int i = 0; i < kFontFaceCount; ++i) {
        if (!found[i].empty()) continue;
        std::string where;
        for (const std::string& f : folders) where += (where.empty() ? "" : ", ") + f;
        err = std::string("the font ") + kWanted[i].name + " (" + kWanted[i].file +
              ") is not installed: it is not under " + where + "; install the Debian package " +
              kWanted[i].package + " (scripts/install-deps)";
        return false;
    }
    out.latin = found[0];
    out.cjk = found[1];
    return true;
}

FontLibrary* FontLibrary::Shared(std::string* err) {
    struct Holder {
        std::unique_ptr<FontLibrary> lib;
        std::string error;
        bool tried = false;
    };
    static Holder h;
    if (!h.tried) {
        // Set before the attempt, so a failure is remembered too: fonts installed while the
        // program runs are not picked up by Shared.
        h.tried = true;
        Files files;
        auto lib = std::make_unique<FontLibrary>();
        if (FindFiles(DefaultFolders(), files, h.error) && lib->Open(files, h.error))
            h.lib = std::move(lib);
    }
    if (!h.lib && err) *err = h.error;
    return h.lib.get();
}

bool FontLibrary::Open(const Files& files, std::string& err) {
    if (!EnsureTtf(err)) return false;
    std::array<std::vector<uint8_t>, kFontFaceCount> data;
    // Both files are read before anything is replaced, so an unreadable one leaves the fonts of an
    // earlier Open in use.
    if (!ReadFile(files.latin, data[0], err) || !ReadFile(files.cjk, data[1], err)) return false;
    // The old fonts go before data_ is replaced, because they still read from its old bytes.
    for (auto& [k, f] : open_) TTF_CloseFont(f.font);
    open_.clear();
    metrics_.clear();
    std::fill(lowFaces_.begin(), lowFaces_.end(), -1);
    highFaces_.clear();
    data_ = std::move(data);
    // Both must really open: a damaged file is reported now, not as blank text later.
    for (int i = 0; i < kFontFaceCount; ++i) {
        if (!Font(static_cast<FontFace>(i), 16)) {
            err = std::string("the font ") + (i == 0 ? files.latin : files.cjk) +
                  " can't be opened: " + TTF_GetError();
            data_ = {};
            return false;
        }
    }
    return true;
}

int FontLibrary::ClampSize(int px) {
    return std::clamp(px, kMinPixelSize, kMaxPixelSize);
}

// Null before Open has loaded the face. The font stays owned by open_, and a later call for
// another face or size may close it, so callers use the pointer at once and don't store it.
_TTF_Font* FontLibrary::Font(FontFace face, int px) {
    const auto fi = static_cast<size_t>(face);
    if (data_[fi].empty()) return nullptr;
    px = ClampSize(px);
    // The face sits above the size: the Chinese face at 16 pixels has the key 0x10010. Clamping
    // first lets sizes 2 and 4 share one font.
    const uint32_t key = static_cast<uint32_t>(fi) << 16 | static_cast<uint32_t>(px);
    if (auto it = open_.find(key); it != open_.end()) {
        it->second.lastUse = ++useClock_;
        return it->second.font;
    }
    // Makes room before opening, so the count never passes kMaxOpenFonts. The clock rises on every
    // use, so the smallest lastUse is the font idle the longest.
    if (open_.size() >= kMaxOpenFonts) {
        auto oldest = std::min_element(
            open_.begin(), open_.end(),
            [](const auto& a, const auto& b) { return a.second.lastUse < b.second.lastUse; });
        TTF_CloseFont(oldest->second.font);
        open_.erase(oldest);
    }
    // SDL does not copy this memory; the font reads glyphs from data_ whenever it needs them.
    SDL_RWops* rw = SDL_RWFromConstMem(data_[fi].data(), static_cast<int>(data_[fi].size()));
    if (!rw) return nullptr;
    // The 1 hands `rw` over to the library, which closes it even when opening fails. The 0 picks
    // the first face in the file, which matters for a .ttc collection.
    TTF_Font* f = TTF_OpenFontIndexRW(rw, 1, px, 0);
    if (!f) return nullptr;
    TTF_SetFontKerning(f, 1);
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    open_[key] = {f, ++useClock_};
    return f;
}

// The answer is stored even when the fonts are not loaded, as Latin; Open resets both tables, so
// such answers don't outlast it.
FontFace FontLibrary::FaceFor(char32_t cp) {
    if (cp < kLowRange && lowFaces_[cp] >= 0) return static_cast<FontFace>(lowFaces_[cp]);
    if (cp >= kLowRange)
        if (auto it = highFaces_.find(cp); it != highFaces_.end()) return it->second;
    FontFace face = FontFace::Latin;
    TTF_Font* latin = Font(FontFace::Latin, 16);
    // This call may close a font to make room, but not `latin`, which has just become the most
    // recently used.
    TTF_Font* cjk = Font(FontFace::Cjk, 16);
    // The Chinese face is chosen only when Latin lacks the character and Chinese has it. Spaces
    // and control characters skip the test and stay Latin.
    if (latin && cjk && cp > 0x20 && !TTF_GlyphIsProvided32(latin, cp) &&
        TTF_GlyphIsProvided32(cjk, cp))
        face = FontFace::Cjk;
    if (cp < kLowRange)
        lowFaces_[cp] = static_cast<int8_t>(face);
    else
        highFaces_[cp] = face;
    return face;
}

// The reference points into the cache: it survives the adding of entries, but not the clearing of
// a full cache or another Open, so copy the values to keep them.
const FontLibrary::GlyphMetrics& FontLibrary::Metrics(FontFace face, int px, char32_t cp) {
    px = ClampSize(px);
    const uint64_t key = Key(face, px, cp);
    if (auto it = metrics_.find(key); it != metrics_.end()) return it->second;
    if (metrics_.size() >= kMaxMetrics) metrics_.clear();
    GlyphMetrics m;
    if (TTF_Font* f = Font(face, px)) {
        // A failed lookup is cached as zeros, so the font is not asked again for that character.
        if (TTF_GlyphMetrics32(f, cp, &m.minx, &m.maxx, &m.miny, &m.maxy, &m.advance) != 0) m = {};
    }
    return metrics_[key] = m;
}

int FontLibrary::Kerning(FontFace face, int px, char32_t left, char32_t right) {
    TTF_Font* f = Font(face, px);
    // Without a font the pair simply gets no adjustment.
    return f ? TTF_GetFontKerningSizeGlyphs32(f, left, right) : 0;
}

FontLibrary::LineMetrics FontLibrary::Line(FontFace face, int px) {
    LineMetrics l;
    if (TTF_Font* f = Font(face, px)) {
        l.ascent = TTF_FontAscent(f);
        l.descent = TTF_FontDescent(f);
        l.lineSkip = TTF_FontLineSkip(f);
    }
    return l;
}

bool FontLibrary::Rasterize(FontFace face, int px, char32_t cp, GlyphBitmap& out) {
    // Cleared first, so a false return leaves an empty bitmap and not the last glyph.
    out = {};
    TTF_Font* f = Font(face, px);
    if (!f) return false;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
    if (TTF_GlyphMetrics32(f, cp, &minx, &maxx, &miny, &maxy, &adv) != 0) return false;
    // The ink is plain white, so a pixel's alpha alone is its coverage.
    SDL_Surface* s = TTF_RenderGlyph32_Blended(f, cp, SDL_Color{255, 255, 255, 255});
    if (!s) return false;
    // The surface's left edge is the pen, moved left by any overhang, and its
    // top is the face's ascent line. Keep only the inked box of it.
    SDL_Surface* argb = s;
    // The alpha reader below takes the top byte of 32-bit pixels, which holds only for this
    // format. A failed conversion gives null and ends as a glyph with no ink.
    if (s->format->format != SDL_PIXELFORMAT_ARGB8888)
        argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    bool inked = false;
    if (argb && SDL_LockSurface(argb) == 0) {
        // The box starts inside out, so a surface without ink leaves x1 at -1 and fails the test
        // after the scan.
        int x0 = argb->w, y0 = argb->h, x1 = -1, y1 = -1;
        auto alpha = [&](int x, int y) {
            // Rows are stepped by pitch, in bytes, since a surface may pad them beyond its width.
            const auto* row = static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch;
            return static_cast<uint8_t>(reinterpret_cast<const uint32_t*>(row)[x] >> 24);
        };
        for (int y = 0; y < argb->h; ++y)
            for (int x = 0; x < argb->w; ++x)
                if (alpha(x, y)) {
                    x0 = std::min(x0, x);
                    x1 = std::max(x1, x);
                    y0 = std::min(y0, y);
                    y1 = std::max(y1, y);
                }
        if (x1 >= x0 && y1 >= y0) {
            inked = true;
            out.w = x1 - x0 + 1;
            out.h = y1 - y0 + 1;
            // With minx -2 and ink in column 0 the bitmap starts 2 left of the pen; with minx 3
            // the surface starts at the pen, so ink in column 3 gives 3.
            out.left = x0 + std::min(0, minx);
            out.top = y0;
            out.coverage.resize(static_cast<size_t>(out.w) * static_cast<size_t>(out.h));
            for (int y = 0; y < out.h; ++y)
                for (int x = 0; x < out.w; ++x)
                    out.coverage[static_cast<size_t>(y) * static_cast<size_t>(out.w) +
                                 static_cast<size_t>(x)] = alpha(x0 + x, y0 + y);
        }
        SDL_UnlockSurface(argb);
    }
    // A converted copy is freed apart from the original; without a conversion both names hold one
    // surface, which must be freed once.
    if (argb != s) SDL_FreeSurface(argb);
    SDL_FreeSurface(s);
    return inked;
}

}  // namespace eng
