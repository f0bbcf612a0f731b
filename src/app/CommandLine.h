#pragma once
// The program's command-line flags. Players' scripts and the end-to-end tests
// rely on them: extend the table, never change what a flag means.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace app {

struct Options {
    bool help = false;
    bool version = false;
    bool headless = false;
    std::optional<uint64_t> seed;
    std::optional<int64_t> frames;
    std::optional<std::string> store;
    std::optional<std::string> scene;
    std::optional<std::string> script;
    // The window: full screen or not (the last of --windowed and
    // --fullscreen wins; else the stored setting), and its size in pixels.
    std::optional<bool> fullScreen;
    std::optional<std::pair<int, int>> size;
    // --quality low|high: the graphics settings chosen by name.
    std::optional<bool> highQuality;
    // --verbose: the game's whole log on the terminal, not only its warnings
    // and errors.
    bool verbose = false;
    // --check-content: the content folder is read whole and the program ends.
    bool checkContent = false;
    // --show-adverts: the desktop's stand-ins for adverts are drawn (there
    // is no advertising network on the desktop; without it none is shown).
    bool showAdverts = false;
};

struct ParseResult {
    Options options;
    std::string error;  // empty when the line was understood
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string UsageText();

}  // namespace app
