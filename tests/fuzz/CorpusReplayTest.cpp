// Every input the fuzz targets keep (fuzz/corpus/TARGET: the ones that once
// broke a target among them) and every shipped file they start from, run
// through the same functions libFuzzer drives, here under GCC and the
// sanitizers: a fault found once fails the tests for good.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "FuzzTargets.h"

namespace fs = std::filesystem;

namespace {

std::string ReadAll(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// The shipped folders each target starts from, as fuzz/seeds.txt lists them.
std::map<std::string, std::vector<std::string>> SeedFolders() {
    std::map<std::string, std::vector<std::string>> out;
    std::ifstream f(std::string(DODUDUDUR_SOURCE_DIR) + "/fuzz/seeds.txt");
    for (std::string line; std::getline(f, line);) {
        if (line.empty() || line[0] == '#') continue;
        const size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        std::istringstream folders(line.substr(colon + 1));
        auto& list = out[line.substr(0, colon)];
        for (std::string folder; folders >> folder;) list.push_back(folder);
    }
    return out;
}

std::vector<fs::path> FilesUnder(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto& e : fs::recursive_directory_iterator(folder, ec))
        if (e.is_regular_file()) files.push_back(e.path());
    std::sort(files.begin(), files.end());
    return files;
}

fuzz::Outcome Feed(const fuzz::Target& t, const std::string& bytes) {
    return t.run(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

class CorpusReplay : public ::testing::TestWithParam<std::string> {
protected:
    const fuzz::Target& target() {
        const fuzz::Target* t = fuzz::FindTarget(GetParam());
        EXPECT_NE(t, nullptr);
        return *t;
    }
};

}  // namespace

TEST(FuzzTargets, EveryTargetHasItsSeedsListedAndACorpusFolder) {
    const auto seeds = SeedFolders();
    for (const fuzz::Target& t : fuzz::Targets()) {
        EXPECT_TRUE(seeds.count(t.name)) << t.name << " is not in fuzz/seeds.txt";
        EXPECT_TRUE(fs::is_directory(fuzz::CorpusFolder(t.name))) << fuzz::CorpusFolder(t.name);
        if (!seeds.count(t.name)) continue;
        for (const std::string& folder : seeds.at(t.name))
            EXPECT_FALSE(FilesUnder(std::string(DODUDUDUR_SOURCE_DIR) + "/" + folder).empty())
                << t.name << ": no files under " << folder;
    }
}

// What a target refuses it says why, in lines of a readable length; and a
// target takes nothing that breaks the game.
TEST(FuzzTargets, RefusalsSayWhyAndStayReadable) {
    const std::string longName(100000, 'x');
    struct Case {
        const char* target;
        std::string bytes;
    } cases[] = {
        {"content", "{\"objects\": [{\"name\": \"" + longName + "/\"}]}"},
        {"content", "{\"objects\": [{\"components\": [{\"type\": \"NoSuchThing\"}]}]}"},
        {"content", "[1, 2"},
        {"console", "press nope\n"},
        {"console", "axis Horizontal 1e308\n"},
        {"console", "set store " + longName + " float 1e39\n"},
        {"keys", "{\"mouse\": {\"Mouse X\": {\"motion\": \"x\", \"scale\": 1e39}}}"},
        {"keys", "not a table"},
        {"store", "SQLite format 3 but nothing after it"},
        {"day", "{\"object\": {\"name\": \"Day1\", \"children\": false}}"},
    };
    for (const Case& c : cases) {
        const fuzz::Target* t = fuzz::FindTarget(c.target);
        ASSERT_NE(t, nullptr) << c.target;
        const fuzz::Outcome o = Feed(*t, c.bytes);
        EXPECT_EQ(fuzz::Broken(o), "") << c.target << ": " << c.bytes.substr(0, 80);
        if (std::string(c.target) != "store") {
            EXPECT_FALSE(o.accepted) << c.target << " took " << c.bytes.substr(0, 80);
        }
    }
}

TEST_P(CorpusReplay, KeptInputsNeitherCrashNorGoUnexplained) {
    const fuzz::Target& t = target();
    for (const fs::path& file : FilesUnder(fuzz::CorpusFolder(t.name))) {
        const fuzz::Outcome o = Feed(t, ReadAll(file));
        EXPECT_EQ(fuzz::Broken(o), "") << file;
    }
}

// The shipped files are what the game runs: the key table and the first
// day are taken as they stand; a scene list, a template that needs the scene
// around it, another day in the first day's place or a script cut short by
// the target's few frames is refused, saying why.
TEST_P(CorpusReplay, ShippedFilesAreTaken) {
    const fuzz::Target& t = target();
    const auto seeds = SeedFolders();
    if (!seeds.count(t.name)) return;
    for (const std::string& folder : seeds.at(t.name)) {
        for (const fs::path& file : FilesUnder(std::string(DODUDUDUR_SOURCE_DIR) + "/" + folder)) {
            const fuzz::Outcome o = Feed(t, ReadAll(file));
            EXPECT_EQ(fuzz::Broken(o), "") << file;
            if (GetParam() == "keys" || (GetParam() == "day" && file.filename() == "day1.json")) {
                EXPECT_TRUE(o.accepted) << file << ":\n" << o.message;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, CorpusReplay,
                         ::testing::Values("content", "console", "store", "keys", "day"),
                         [](const auto& info) { return info.param; });

// scripts/fuzz as the README shows it, short of building with clang: its
// list names every target, and a target it doesn't know is a usage error.
TEST(FuzzScript, ListsEveryTargetAndRefusesAnUnknownOne) {
    const std::string script = std::string(DODUDUDUR_SOURCE_DIR) + "/scripts/fuzz";
    auto run = [&](const std::string& args, std::string& out) {
        std::string cmd = script + " " + args + " 2>&1";
        FILE* p = popen(cmd.c_str(), "r");
        out.clear();
        char buf[512];
        while (p && fgets(buf, sizeof buf, p)) out += buf;
        const int status = p ? pclose(p) : -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    std::string out;
    EXPECT_EQ(run("--list", out), 0) << out;
    for (const fuzz::Target& t : fuzz::Targets())
        EXPECT_NE(out.find(std::string(t.name) + " "), std::string::npos) << t.name << "\n" << out;
    for (const char* bad : {"nosuchtarget", "content 0", "content ten", "kills -3", "a b c"}) {
        EXPECT_EQ(run(bad, out), 2) << bad << "\n" << out;
        EXPECT_NE(out.find("usage: scripts/fuzz"), std::string::npos) << bad << "\n" << out;
    }
}
