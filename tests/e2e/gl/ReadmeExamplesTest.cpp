// Every shell example of the README that runs the game is run here as a
// reader would paste it, so the README never shows a command that fails.
// (The block that installs and builds everything is what runs these tests.)
// Files the examples write under /tmp go to a folder of the test's own. In
// this runner because the examples may take screenshots.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include "support/RunProgram.h"

using testing_support::TempDir;

namespace {

std::string Slurp(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

// The text of each ```sh block.
std::vector<std::string> ShellBlocks(const std::string& markdown) {
    std::vector<std::string> blocks;
    std::istringstream in(markdown);
    std::string line, block;
    bool inBlock = false;
    while (std::getline(in, line)) {
        if (!inBlock && line == "```sh") {
            inBlock = true;
            block.clear();
        } else if (inBlock && line.rfind("```", 0) == 0) {
            inBlock = false;
            blocks.push_back(block);
        } else if (inBlock) {
            block += line + "\n";
        }
    }
    return blocks;
}

void ReplaceAll(std::string& s, const std::string& from, const std::string& to) {
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
}

}  // namespace

TEST(Readme, EveryShellExampleThatRunsTheGameSucceeds) {
    const std::string game = "build/release/dodududur";
    int run = 0;
    for (std::string block : ShellBlocks(Slurp(DODUDUDUR_SOURCE_DIR "/README.md"))) {
        if (block.find(game) == std::string::npos) continue;
        SCOPED_TRACE(block);
        TempDir d;
        // The example's own files first: the game may itself be built under /tmp.
        ReplaceAll(block, "/tmp/", d.root() + "/");
        ReplaceAll(block, game, DODUDUDUR_BINARY);
        d.Write("example.sh", "set -e\n" + block);
        const std::string command = "cd " DODUDUDUR_SOURCE_DIR " && bash " + d.Path("example.sh") +
                                    " >" + d.Path("out") + " 2>" + d.Path("err");
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << Slurp(d.Path("out")) << Slurp(d.Path("err"));
        ++run;
    }
    EXPECT_GE(run, 1) << "the README shows how to run a script";
}
