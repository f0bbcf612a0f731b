#pragma once
// What the player is told while the saved game can't be written (the file
// went read-only, the disk is full): a line on screen that says so and why,
// up from the failed save until one succeeds again. The writes themselves
// stay pending in the store and are tried again at every save.
//
// For the first seconds of a run whose saved game could not be read, the
// same strip says what became of it: set aside whole (and where it is), or
// which values start afresh.

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "engine/store/Store.h"
#include "engine/ui/Rect.h"

namespace eng {

class UiPainter;

class SaveNotice {
public:
    // Languages in the game's order: English, simplified Chinese, Russian,
    // Spanish, German, Portuguese, French, Turkish.
    static constexpr int kLanguages = 8;

    // The problem of the open store, None when saving works (or no store is open).
    [[nodiscard]] static Store::Problem Current();
    [[nodiscard]] static bool shown() { return Current() != Store::Problem::None; }
    // How long the word about an unreadable saved game stays up, in seconds
    // of the run's unscaled time.
    static constexpr double kStartSeconds = 15;

    // The notice as shown now, in the chosen language; empty when there is none.
    [[nodiscard]] static std::string Text();
    // The notice for one problem in one language (0 to 7); empty for None.
    [[nodiscard]] static std::string TextFor(Store::Problem p, int language);
    // What a run says of the store `s` at its start; empty when it was read whole.
    [[nodiscard]] static std::string StartTextFor(const Store& s, int language);

    // Where the game keeps the player's language: a function giving its
    // index (English when unset or out of range).
    static void SetLanguageSource(std::function<int()> source);

    // The strip along the bottom of a w x h screen, and its drawing.
    [[nodiscard]] static Rect LayoutFor(int width, int height);
    static void Paint(UiPainter& p, int width, int height);
};

}  // namespace eng
