// The content is read whole when the game starts, and by --check-content
// alone: a panel, a mark, a sound or a slider that is broken stops the game
// at once, naming the file, the object and the field, where it would
// otherwise have gone missing later with nothing said.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/RunProgram.h"

namespace fs = std::filesystem;
using testing_support::ProgramResult;
using testing_support::RunGame;
using testing_support::TempDir;

namespace {

std::string Read(const fs::path& p) {
    std::ifstream f(p);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// The shipped content copied, with one text of one file replaced.
class BrokenContent {
public:
    BrokenContent(const std::string& file, const std::string& from, const std::string& to) {
        fs::copy(DODUDUDUR_CONTENT_DIR, root(), fs::copy_options::recursive);
        const fs::path p = fs::path(root()) / file;
        std::string text = Read(p);
        const size_t at = text.find(from);
        found_ = at != std::string::npos;
        if (found_) text.replace(at, from.size(), to);
        std::ofstream(p, std::ios::trunc) << text;
    }
    [[nodiscard]] std::string root() const { return dir_.Path("content"); }
    [[nodiscard]] bool found() const { return found_; }

    ProgramResult Run(const std::vector<std::string>& args) const {
        setenv("DODUDUDUR_CONTENT", root().c_str(), 1);
        ProgramResult r = RunGame(args);
        unsetenv("DODUDUDUR_CONTENT");
        return r;
    }

private:
    TempDir dir_;
    bool found_ = false;
};

}  // namespace

TEST(ContentCheck, TheShippedContentHolds) {
    const ProgramResult r = RunGame({"--check-content"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("the content holds"), std::string::npos) << r.out;
    EXPECT_EQ(r.err, "");
}

// Each fault read only when its part is first used, caught at the start.
TEST(ContentCheck, APartReadLaterIsRefusedAtTheStartNamingItsFileAndField) {
    struct Case {
        const char* what;
        const char* file;
        std::string from, to;
        std::string said;  // what the message names
    } cases[] = {
        {"a panel of the menu", "resources/UI/ExitPanel.json", "\"children\": [",
         "\"children\": false, \"x\": [", "resources/UI/ExitPanel.json: object ExitPanel"},
        {"the approval mark", "templates/desk/approved_mark.json", "\"object\": {",
         "\"object\": {\"children\": false,", "templates/desk/approved_mark.json"},
        {"a mark named by a field", "scenes/main.json", "templates/desk/approved_mark.json",
         "templates/desk/approved_markx.json", "field p_approved"},
        {"a sound of the catalogue", "sounds/catalogue.json", "\"item_drop.wav\"",
         "\"item_dropx.wav\"", "sounds/catalogue.json: sounds[0].file"},
        {"a slider whose minimum is above its maximum", "scenes/menu.json", "\"maxValue\": 1",
         "\"maxValue\": -5", "field maxValue"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const BrokenContent content(c.file, c.from, c.to);
        ASSERT_TRUE(content.found()) << c.file << " no longer holds " << c.from;
        const ProgramResult check = content.Run({"--check-content"});
        EXPECT_EQ(check.exitCode, 1);
        EXPECT_NE(check.err.find(c.said), std::string::npos) << check.err;
        EXPECT_EQ(check.out.find("the content holds"), std::string::npos);
        // A start is refused the same way, before any scene.
        const ProgramResult start = content.Run({"--headless", "--frames", "1"});
        EXPECT_EQ(start.exitCode, 1);
        EXPECT_NE(start.err.find(c.said), std::string::npos) << start.err;
    }
}
