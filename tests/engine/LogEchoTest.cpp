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
