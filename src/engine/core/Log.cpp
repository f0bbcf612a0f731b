/*
 * Stores log lines with their level and frame, shortens overlong ones and echoes them to stderr
 * when asked. The `Debug` shorthands pass through `WriteCurrent`, which picks the current world's
 * log. `read_` marks how far `TakeNew` has got in the stored lines.
 */
#include "engine/core/Log.h"

#include <cstdio>

#include "engine/core/World.h"

namespace eng {

std::string Bounded(std::string_view text, size_t most) {
    if (text.size() <= most) return std::string(text);
    // Two thirds go to the beginning: a limit of 600 keeps 400 bytes and 200 bytes, so 1000 bytes
    // of plain ASCII lose the middle 400. The note between them comes on top of the limit.
    const size_t head = most * 2 / 3, tail = most - head;
    // Cut between characters, not inside one.
    auto start = [&](size_t i) {
        while (i > 0 && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) --i;
        // Bytes of the form 10xxxxxx continue a UTF-8 character, so the cut moves back to its
        // first byte.
        return i;
    };
    const size_t h = start(head), t = start(text.size() - tail);
    return std::string(text.substr(0, h)) + " [... " + std::to_string(t - h) +
           " characters left out ...] " + std::string(text.substr(t));
}

void Log::Write(LogLevel level, std::string text, int64_t frame) {
    if (text.size() > kMostLine) text = Bounded(text, kMostLine);
    if (echo && (echoInfo || level != LogLevel::Info)) {
        const char* prefix = level == LogLevel::Error     ? "error: "
                             : level == LogLevel::Warning ? "warning: "
                                                          : "";
        std::fprintf(stderr, "%s%s\n", prefix, text.c_str());
    }
    lines_.push_back({level, std::move(text), frame});
}

bool Log::Contains(std::string_view text) const {
    return Count(text) > 0;
}

size_t Log::Count(std::string_view text) const {
    size_t n = 0;
    // Counts lines, not occurrences: a line that holds the text twice adds one.
    for (const auto& l : lines_)
        if (l.text.find(text) != std::string::npos) ++n;
    return n;
}

size_t Log::ErrorCount() const {
    size_t n = 0;
    for (const auto& l : lines_)
        if (l.level == LogLevel::Error) ++n;
    return n;
}

std::vector<LogLine> Log::TakeNew() {
    std::vector<LogLine> out(lines_.begin() + static_cast<std::ptrdiff_t>(read_), lines_.end());
    read_ = lines_.size();
    return out;
}

void Log::Clear() {
    lines_.clear();
    // The mark must go back with the lines, or `TakeNew` would start beyond the end.
    read_ = 0;
}

static void WriteCurrent(LogLevel level, std::string text) {
    // Without a world there is no log or frame count, so the text goes straight to stderr without
    // its level.
    if (World* w = World::Current())
        w->log().Write(level, std::move(text), w->time().frameCount);
    else
        std::fprintf(stderr, "%s\n", text.c_str());
}

void Debug::Log(std::string text) {
    WriteCurrent(LogLevel::Info, std::move(text));
}
void Debug::LogWarning(std::string text) {
    WriteCurrent(LogLevel::Warning, std::move(text));
}
void Debug::LogError(std::string text) {
    WriteCurrent(LogLevel::Error, std::move(text));
}

}  // namespace eng
