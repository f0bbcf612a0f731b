/*
 * Turns SDL events into edits of one command line, runs submitted lines through run_ and keeps
 * their answers for drawing. Handle takes the events and calls Submit, which records the command
 * and prints its echo and result into the scrollback; Paint only reads that state. While the
 * overlay is open, keyboard and mouse events are claimed even when they change nothing.
 */
#include "app/ConsoleOverlay.h"

#include <SDL.h>

#include <algorithm>
#include <sstream>

#include "engine/render/UiPainter.h"

namespace app {

void ConsoleOverlay::SetOpen(bool on) {
    // Keeps SDL's text input calls to real changes of state. The unfinished line survives closing.
    if (on == open_) return;
    open_ = on;
    if (on) {
        SDL_StartTextInput();
    } else {
        SDL_StopTextInput();
    }
}

bool ConsoleOverlay::Handle(const SDL_Event& e) {
    // Tested before the open check, since this key has to work while the overlay is closed.
    if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_BACKQUOTE) {
        SetOpen(!open_);
        skipText_ = true;
        return true;
    }
    if (!open_) return false;
    switch (e.type) {
        case SDL_TEXTINPUT: {
            std::string text = e.text.text;
            if (skipText_) {
                skipText_ = false;
                text.erase(std::remove(text.begin(), text.end(), '`'), text.end());
            }
            line_ += text;
            return true;
        }
        case SDL_KEYDOWN:
            // Another key going down ends the wait for the backquote's character, so later text is
            // left whole.
            skipText_ = false;
            switch (e.key.keysym.sym) {
                case SDLK_ESCAPE:
                    SetOpen(false);
                    break;
                case SDLK_RETURN:
                case SDLK_KP_ENTER:
                    Submit();
                    break;
                case SDLK_BACKSPACE:
                    // One character, not one byte of it.
                    while (!line_.empty()) {
                        // UTF-8 continuation bytes have 10 as their top bits. For C3 A9 the loop
                        // removes A9, goes on, removes C3 and stops.
                        const auto c = static_cast<unsigned char>(line_.back());
                        line_.pop_back();
                        if ((c & 0xC0) != 0x80) break;
                    }
                    break;
                case SDLK_UP:
                    if (recalled_ > 0) line_ = history_[--recalled_];
                    break;
                case SDLK_DOWN:
                    if (recalled_ < history_.size()) ++recalled_;
                    // One step past the newest command gives an empty line.
                    line_ = recalled_ < history_.size() ? history_[recalled_] : "";
                    break;
                default:
                    break;
            }
            return true;
        case SDL_KEYUP:
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEWHEEL:
            return true;  // the game is paused underneath
        default:
            return false;
    }
}

void ConsoleOverlay::Print(const std::string& text) {
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) {
        scrollback_.push_back(l);
        if (scrollback_.size() > kScrollback) scrollback_.pop_front();
    }
}

void ConsoleOverlay::Submit() {
    const std::string line = line_;
    line_.clear();
    if (line.find_first_not_of(" \t") == std::string::npos) return;
    // A command repeated straight away is kept once.
    if (history_.empty() || history_.back() != line) history_.push_back(line);
    if (history_.size() > kHistory) history_.erase(history_.begin());
    // Set after the push and the trim, as both change the size that means nothing is recalled.
    recalled_ = history_.size();
    // Echoed before the run, so it stands above the answer.
    Print("> " + line);
    Print(run_(line));
}

void ConsoleOverlay::Paint(eng::UiPainter& p, int width, int height) const {
    if (!open_) return;
    // Screen pixels from the bottom-left corner; the overlay fills the top half.
    const float w = static_cast<float>(width), half = static_cast<float>(height) * 0.5f;
    // At a height of 720 the text size is 16 and a row 20.8 pixels; below 540 the size stays at
    // 12.
    const int size = std::max(12, height / 45);
    const float lineH = static_cast<float>(size) * 1.3f;
    const float pad = static_cast<float>(size) * 0.5f;
    p.Fill({0, half, w, half}, {0.05f, 0.06f, 0.08f, 0.85f});
    // The line being typed at the bottom, the answers above it, newest lowest.
    p.Text({pad, half + pad, w - 2 * pad, lineH}, "> " + line_ + "_", size, {1, 0.9f, 0.5f, 1},
           eng::TextAnchor::MiddleLeft);
    // Rows start just above the input line and climb until one would begin at the top edge.
    float y = half + pad + lineH;
    for (auto it = scrollback_.rbegin(); it != scrollback_.rend() && y < 2 * half; ++it) {
        p.Text({pad, y, w - 2 * pad, lineH}, *it, size, {0.92f, 0.93f, 0.95f, 1},
               eng::TextAnchor::MiddleLeft);
        y += lineH;
    }
}

}  // namespace app
