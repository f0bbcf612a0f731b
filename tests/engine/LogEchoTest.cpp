// What the log echoes to the terminal: with echo on, the warnings and the
// errors; the other lines only with echoInfo as well (--verbose). Every line
// is kept either way.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"

TEST(LogEcho, WarningsAndErrorsGoOutAndTheRestOnlyWhenAskedFor) {
    struct Case {
        bool echo, echoInfo;
        bool infoOut, warningOut;
    } cases[] = {
        {false, false, false, false},
        {true, false, false, true},
        {true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.echo) + std::to_string(c.echoInfo));
        eng::Log log;
        log.echo = c.echo;
        log.echoInfo = c.echoInfo;
        testing::internal::CaptureStderr();
        log.Write(eng::LogLevel::Info, "adverts: no banner available", 1);
        log.Write(eng::LogLevel::Warning, "the store is full", 2);
        const std::string out = testing::internal::GetCapturedStderr();
        EXPECT_EQ(out.find("adverts: no banner available") != std::string::npos, c.infoOut) << out;
        EXPECT_EQ(out.find("warning: the store is full") != std::string::npos, c.warningOut) << out;
        EXPECT_EQ(log.Lines().size(), 2u);
    }
}

// A message quoting a huge value stays readable: its two ends kept, the
// length of what was left out said, never a character cut in half.
TEST(LogEcho, AHugeValueInAMessageKeepsItsEndsAndTheLineStaysShort) {
    const std::string huge = "name: " + std::string(5'000'000, 'x') + "é end";
    const std::string b = eng::Bounded(huge, 600);
    EXPECT_LT(b.size(), 700u);
    EXPECT_EQ(b.rfind("name: ", 0), 0u);
    EXPECT_NE(b.find("é end"), std::string::npos);
    EXPECT_NE(b.find("characters left out"), std::string::npos);
    EXPECT_EQ(eng::Bounded("short", 600), "short");
    eng::Log log;
    log.Write(eng::LogLevel::Error, huge, 1);
    EXPECT_LE(log.Lines().back().text.size(), eng::Log::kMostLine + 100);
}
