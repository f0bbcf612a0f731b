// Where the store lives, for each way the player or the system can say it.

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/store/StorePath.h"

using namespace eng;

namespace {
// Runs a table of flag and environment combinations through StorePath::Resolve, each row naming
// the path that must come back. The rows pin down the order of preference: flag, store variable,
// XDG data home, then home. They pass a hand-built Environment, so the machine's own variables
// play no part. A separate test sets real process variables, reads them through
// ProcessEnvironment, and relies on KeepVariable to restore them.
struct PathCase {
    const char* name;
    std::optional<std::string> flag;
    StorePath::Environment env;
    std::string expected;  // empty: no place, with an error
};
void PrintTo(const PathCase& c, std::ostream* os) {
    *os << c.name;
}

// All three sources are filled, so a row using this shows which one wins: without a flag the
// answer is /env/store.db, not a path under /xdg.
const StorePath::Environment kAll{"/env/store.db", "/xdg", "/home/officer"};

const PathCase kCases[] = {
    {"flag beats everything", "/tmp/mine.db", kAll, "/tmp/mine.db"},
    {"relative flag kept as given", "saves/s.db", kAll, "saves/s.db"},
    {"empty flag is an error", "", kAll, ""},
    {"environment variable", std::nullopt, kAll, "/env/store.db"},
    {"XDG data home", std::nullopt, {"", "/xdg", "/home/officer"}, "/xdg/dodududur/store.db"},
    {"XDG trailing slash", std::nullopt, {"", "/xdg//", "/h"}, "/xdg/dodududur/store.db"},
    {"XDG at the root", std::nullopt, {"", "/", "/h"}, "/dodududur/store.db"},
    {"relative XDG ignored",
     std::nullopt,
     {"", "data", "/home/officer"},
     "/home/officer/.local/share/dodududur/store.db"},
    {"home",
     std::nullopt,
     {"", "", "/home/officer"},
     "/home/officer/.local/share/dodududur/store.db"},
    {"home with trailing slash",
     std::nullopt,
     {"", "", "/home/officer/"},
     "/home/officer/.local/share/dodududur/store.db"},
    {"nothing at all", std::nullopt, {"", "", ""}, ""},
};
}  // namespace

class StorePathCase : public ::testing::TestWithParam<PathCase> {};

TEST_P(StorePathCase, Resolves) {
    const PathCase& c = GetParam();
    const StorePath::Result r = StorePath::Resolve(c.flag, c.env);
    EXPECT_EQ(r.path, c.expected);
    // A path and an error exclude each other: a row with no expected path needs a message.
    EXPECT_EQ(r.error.empty(), !c.expected.empty()) << r.error;
}

INSTANTIATE_TEST_SUITE_P(Table, StorePathCase, ::testing::ValuesIn(kCases));

namespace {
// Puts a variable back as it was when the test ends.
struct KeepVariable {
    std::string name;
    // Without a value the variable was unset, which is not the same as set to an empty string, and
    // the destructor treats the two differently.
    std::optional<std::string> old;
    explicit KeepVariable(std::string n) : name(std::move(n)) {
        if (const char* v = std::getenv(name.c_str())) old = v;
    }
    ~KeepVariable() {
        if (old)
            setenv(name.c_str(), old->c_str(), 1);
        else
            unsetenv(name.c_str());
    }
};
}  // namespace

TEST(StorePathEnvironment, ReadsTheProcessVariables) {
    // Built before the first setenv, because each guard reads the old value in its constructor.
    KeepVariable a("DODUDUDUR_STORE"), b("XDG_DATA_HOME"), c("HOME");
    setenv("DODUDUDUR_STORE", "/from/env.db", 1);
    setenv("XDG_DATA_HOME", "/xdg-here", 1);
    setenv("HOME", "/home/tester", 1);
    StorePath::Environment e = StorePath::ProcessEnvironment();
    EXPECT_EQ(e.store, "/from/env.db");
    EXPECT_EQ(e.xdgDataHome, "/xdg-here");
    EXPECT_EQ(e.home, "/home/tester");
    unsetenv("DODUDUDUR_STORE");
    EXPECT_EQ(StorePath::Resolve(std::nullopt, StorePath::ProcessEnvironment()).path,
              "/xdg-here/dodududur/store.db");
}
