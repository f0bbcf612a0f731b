/*
 * Turns SDL key codes and mouse buttons into lower-case names, and checks whether a written name
 * is one of them. IsKnown looks first in a set that Named builds once from SDL's scancode names,
 * the control-character names and the five mouse names. Other character keys go by the character
 * itself in UTF-8, which OfKey writes out and IsKnown recognises by its length.
 */
#include "engine/platform/KeyNames.h"

#include <SDL.h>

#include <cctype>
#include <unordered_set>

namespace eng {

namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// U+00E9 takes the two-byte branch and becomes 0xC3 0xA9. OfKey has already refused codes above
// 0x10FFFF, so four bytes are enough.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Keys whose code is a control character.
const char* ControlName(int32_t k) {
    switch (k) {
        case SDLK_RETURN:
            return "return";
        case SDLK_ESCAPE:
            return "escape";
        case SDLK_BACKSPACE:
            return "backspace";
        case SDLK_TAB:
            return "tab";
        case SDLK_SPACE:
            return "space";
        case SDLK_DELETE:
            return "delete";
        default:
            return nullptr;
    }
}

const std::unordered_set<std::string>& Named() {
    static const std::unordered_set<std::string> names = [] {
        std::unordered_set<std::string> s;
        for (int sc = 0; sc < SDL_NUM_SCANCODES; ++sc) {
            const char* n = SDL_GetScancodeName(static_cast<SDL_Scancode>(sc));
            // SDL gives an empty name to scancodes without one; adding it would put an empty entry
            // in the set.
            if (n && *n) s.insert(Lower(n));
        }
        // A key listed here needs its case in ControlName, because a null name can't be made into
        // a string.
        for (int32_t k :
             {SDLK_RETURN, SDLK_ESCAPE, SDLK_BACKSPACE, SDLK_TAB, SDLK_SPACE, SDLK_DELETE})
            s.insert(ControlName(k));
        for (int b = 0; b < 5; ++b) s.insert("mouse " + std::to_string(b));
        return s;
    }();
    return names;
}

}  // namespace

std::string KeyNames::OfKey(int32_t k) {
    if (k == SDLK_UNKNOWN) return {};
    // Keys that type no character carry their scancode under this marker bit: F1 is 0x4000003A,
    // and clearing the bit leaves scancode 0x3A.
    if (k & SDLK_SCANCODE_MASK) {
        const char* n = SDL_GetScancodeName(static_cast<SDL_Scancode>(k & ~SDLK_SCANCODE_MASK));
        return n ? Lower(n) : std::string();
    }
    // Has to come before the range check, which would turn away return, escape, tab and backspace
    // as codes below 0x20.
    if (const char* n = ControlName(k)) return n;
    if (k < 0x20 || k > 0x10FFFF) return {};
    if (k < 0x80) return std::string(1, static_cast<char>(std::tolower(k)));
    std::string out;
    AppendUtf8(out, static_cast<char32_t>(k));
    return out;
}

// SDL counts the middle button as 2 and the right as 3, so subtracting 1 would swap "mouse 1" and
// "mouse 2".
std::string KeyNames::OfMouseButton(uint8_t b) {
    switch (b) {
        case SDL_BUTTON_LEFT:
            return "mouse 0";
        case SDL_BUTTON_RIGHT:
            return "mouse 1";
        case SDL_BUTTON_MIDDLE:
            return "mouse 2";
        case SDL_BUTTON_X1:
            return "mouse 3";
        case SDL_BUTTON_X2:
            return "mouse 4";
        default:
            return {};
    }
}

bool KeyNames::IsKnown(std::string_view name) {
    if (name.empty()) return false;
    const std::string n = Lower(name);
    if (Named().count(n)) return true;
    // One printable character: the key that types it.
    const auto c0 = static_cast<unsigned char>(n[0]);
    if (n.size() == 1) return c0 > 0x20 && c0 < 0x7F;
    // The first byte tells how long its UTF-8 character is, and the name must be exactly that
    // long. A lead byte of 0xC3 needs 2 bytes in all; "ab" starts with a plain letter, gets 0 and
    // fails.
    const size_t len = c0 >= 0xF0 ? 4 : c0 >= 0xE0 ? 3 : c0 >= 0xC0 ? 2 : 0;
    return len == n.size();
}

}  // namespace eng
