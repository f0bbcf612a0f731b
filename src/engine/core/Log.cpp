#include "engine/core/Log.h"

#include <cstdio>

#include "engine/core/World.h"

namespace eng {

void Log::Write(LogLevel level, std::string text, int64_t frame) {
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
    read_ = 0;
}

static void WriteCurrent(LogLevel level, std::string text) {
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
