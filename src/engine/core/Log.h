#pragma once
// The game's log. Every line is kept so a test (or the console's `log`) can
// read what was written; with echo on, warnings and errors are echoed to
// stderr, and the other lines too with echoInfo.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
    int64_t frame;
};

class Log {
public:
    static constexpr size_t kMostLine = 2000;  // a longer line keeps its two ends
    void Write(LogLevel level, std::string text, int64_t frame);
    [[nodiscard]] const std::vector<LogLine>& Lines() const { return lines_; }
    [[nodiscard]] bool Contains(std::string_view text) const;
    [[nodiscard]] size_t Count(std::string_view text) const;
    [[nodiscard]] size_t ErrorCount() const;
    // Lines written since the last call (the console's `log`).
    std::vector<LogLine> TakeNew();
    void Clear();
    bool echo = false;
    bool echoInfo = false;

private:
    std::vector<LogLine> lines_;
    size_t read_ = 0;
};

// A message kept to a readable length: a text longer than `most` keeps its
// beginning and its end, and says how much was left out between them (a
// value quoted in a message may be megabytes long).
std::string Bounded(std::string_view text, size_t most = 600);

// Static shorthands that write to the current world's log.
struct Debug {
    static void Log(std::string text);
    static void LogWarning(std::string text);
    static void LogError(std::string text);
};

}  // namespace eng
