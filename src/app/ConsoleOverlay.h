#pragma once
// The console in the window: the backquote key opens a line at the bottom
// of the top half of the screen that runs the same commands as --script,
// with the answers (and the log lines written since) shown above it, the
// last commands kept for the up and down arrows, and the game paused while
// it is open. Escape or the backquote key again closes it.

#include <deque>
#include <functional>
#include <string>
#include <vector>

union SDL_Event;

namespace eng {
class Console;
class UiPainter;
}  // namespace eng

namespace app {

class ConsoleOverlay {
public:
    // `run` executes one line and returns what it printed.
    using Runner = std::function<std::string(const std::string& line)>;
    explicit ConsoleOverlay(Runner run) : run_(std::move(run)) {}

    // True when the event was the overlay's (the game must not see it).
    bool Handle(const SDL_Event& e);
    void Paint(eng::UiPainter& p, int width, int height) const;

    [[nodiscard]] bool open() const { return open_; }
    [[nodiscard]] const std::string& line() const { return line_; }
    [[nodiscard]] const std::deque<std::string>& scrollback() const { return scrollback_; }

    static constexpr size_t kScrollback = 200;
    static constexpr size_t kHistory = 50;

private:
    void SetOpen(bool on);
    void Submit();
    void Print(const std::string& text);

    Runner run_;
    bool open_ = false;
    bool skipText_ = false;  // the backquote's own character, which follows its key
    std::string line_;
    std::vector<std::string> history_;
    size_t recalled_ = 0;  // history_.size() when no command is recalled
    std::deque<std::string> scrollback_;
};

}  // namespace app
