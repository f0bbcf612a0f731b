// A script's expect with each operator at the value itself, where a strict
// and a loose comparison part.

#include <gtest/gtest.h>

#include <sstream>

#include "engine/console/Console.h"
#include "engine/core/World.h"
#include "engine/store/Prefs.h"

using namespace eng;

TEST(ConsoleExpect, EachOperatorAtTheBoundary) {
    Prefs::Install(Store::InMemory());
    World w;
    std::ostringstream out, err;
    Console console{w, [&] { w.Step(1 / 60.0f); }, 1 / 60.0f, out, err};
    struct Case {
        const char* op;
        int code;  // 0 holds, 1 fails
    };
    for (const Case& c :
         std::vector<Case>{{"==", 0}, {"!=", 1}, {"<", 1}, {"<=", 0}, {">", 1}, {">=", 0}}) {
        SCOPED_TRACE(c.op);
        err.str("");
        const std::string script =
            std::string("set store money int 20\nexpect store money ") + c.op + " 20\n";
        EXPECT_EQ(console.RunScript(script, "t.txt"), c.code) << err.str();
    }
    Prefs::Close();
}
