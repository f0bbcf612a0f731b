// The six days are written once, in tools/days/, and the content holds what
// tools/days/make_days.py makes of them: a citizen changed by hand in a day's
// template (or a change to the tool not run again) fails here, with the
// tool's own list of the files that differ.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/RunProgram.h"

using testing_support::TempDir;

namespace {

namespace fs = std::filesystem;

std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

struct CheckRun {
    int exitCode = -1;
    std::string out;  // stdout and stderr together
};

// `make_days.py --check` run from the repository at `root`.
CheckRun RunCheck(const fs::path& root, const TempDir& scratch) {
    const std::string out = scratch.Path("check-out");
    const std::string command =
        "cd '" + root.string() + "' && python3 tools/days/make_days.py --check >'" + out + "' 2>&1";
    const int status = std::system(command.c_str());
    CheckRun r;
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = Slurp(out);
    return r;
}

}  // namespace

TEST(DaysTool, TheContentHoldsWhatTheDaysToolMakes) {
    TempDir scratch;
    const CheckRun r = RunCheck(DODUDUDUR_SOURCE_DIR, scratch);
    EXPECT_EQ(r.exitCode, 0) << r.out;
}

// The check itself: in a copy of what the tool reads and makes, one day's
// template changed by hand is named (and only it), and left as it was.
TEST(DaysTool, TheCheckNamesTheFileThatDiffersAndWritesNothing) {
    TempDir copy;
    const fs::path from = DODUDUDUR_SOURCE_DIR, to = copy.root();
    for (const char* folder : {"tools/days", "content/templates/days", "content/rules",
                               "content/words", "tests/content/scripts"}) {
        fs::create_directories(to / folder);
        for (const auto& e : fs::directory_iterator(from / folder))
            if (e.is_regular_file()) fs::copy_file(e.path(), to / folder / e.path().filename());
    }
    fs::create_directories(to / "content/scenes");
    fs::copy_file(from / "content/scenes/main.json", to / "content/scenes/main.json");

    TempDir scratch;
    const CheckRun same = RunCheck(to, scratch);
    ASSERT_EQ(same.exitCode, 0) << "the copy agrees before the change\n" << same.out;

    const fs::path day3 = to / "content/templates/days/day3.json";
    const std::string edited = Slurp(day3) + " ";
    { std::ofstream(day3, std::ios::binary) << edited; }
    const CheckRun changed = RunCheck(to, scratch);
    EXPECT_EQ(changed.exitCode, 1) << changed.out;
    EXPECT_NE(changed.out.find("content/templates/days/day3.json"), std::string::npos)
        << changed.out;
    for (int day : {1, 2, 4, 5, 6})
        EXPECT_EQ(changed.out.find("day" + std::to_string(day) + ".json"), std::string::npos)
            << changed.out;
    EXPECT_EQ(Slurp(day3), edited) << "a check writes nothing";
}
