// The game with its window, run as a player runs it (on SDL's offscreen
// driver, so no display is needed): it opens, draws and takes screenshots,
// and a key table it can't use stops it with a message naming the entry.

#include <gtest/gtest.h>
#include <stb_image.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include "engine/render/SaveNotice.h"
#include "support/RunProgram.h"

using testing_support::RunGame;
using testing_support::TempDir;

namespace {

// Points the program at a copy of the content folder for one test.
class ContentCopy {
public:
    explicit ContentCopy(const TempDir& d) : root_(d.Path("content")) {
        std::filesystem::copy(DODUDUDUR_SOURCE_DIR "/content", root_,
                              std::filesystem::copy_options::recursive);
        const char* old = std::getenv("DODUDUDUR_CONTENT");
        if (old) saved_ = old;
        had_ = old != nullptr;
        setenv("DODUDUDUR_CONTENT", root_.c_str(), 1);
    }
    ~ContentCopy() {
        if (had_)
            setenv("DODUDUDUR_CONTENT", saved_.c_str(), 1);
        else
            unsetenv("DODUDUDUR_CONTENT");
    }
    ContentCopy(const ContentCopy&) = delete;
    ContentCopy& operator=(const ContentCopy&) = delete;
    [[nodiscard]] std::string Path(const std::string& rel) const { return root_ + "/" + rel; }

private:
    std::string root_, saved_;
    bool had_ = false;
};

}  // namespace

TEST(DesktopGame, OpensItsWindowDrawsAndTakesAScreenshot) {
    TempDir d;
    d.Write("shot.txt", "frames 3\nscreenshot " + d.Path("shot.png") + "\n");
    auto r = RunGame({"--store", d.Path("s.db"), "--script", d.Path("shot.txt"), "--frames", "5"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    int w = 0, h = 0, n = 0;
    unsigned char* px = stbi_load(d.Path("shot.png").c_str(), &w, &h, &n, 4);
    ASSERT_NE(px, nullptr) << "not a PNG";
    EXPECT_EQ(w, 1280) << "the window's drawable size";
    EXPECT_EQ(h, 720);
    std::set<uint32_t> colours;
    for (int y = 0; y < h; y += 23)
        for (int x = 0; x < w; x += 29) {
            const unsigned char* p = px + (static_cast<size_t>(y) * w + x) * 4;
            colours.insert((p[0] >> 4) << 8 | (p[1] >> 4) << 4 | (p[2] >> 4));
        }
    stbi_image_free(px);
    EXPECT_GT(colours.size(), 10u) << "the scene, not a blank frame";
}

TEST(DesktopGame, AKeyTableItCantUseStopsItNamingTheEntry) {
    TempDir d;
    ContentCopy content(d);
    std::ofstream(content.Path("input/desktop.json"))
        << R"({"buttons": {"keye": ["e"], "hand": ["f", "kee"]}})";
    auto r = RunGame({"--store", d.Path("s.db"), "--frames", "3"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("input/desktop.json: buttons.hand[1]: \"kee\" is not a key name"),
              std::string::npos)
        << r.err;

    std::filesystem::remove(content.Path("input/desktop.json"));
    r = RunGame({"--store", d.Path("s.db"), "--frames", "3"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("input/desktop.json"), std::string::npos) << r.err;

    // Headless, a missing table is no fault: a script's keys go in bare.
    r = RunGame({"--headless", "--store", d.Path("s.db"), "--frames", "3"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
}

TEST(DesktopGame, AStoreItCantWriteIsSaidOnScreen) {
    // The file goes read-only under the game (as root, which writes any file,
    // the game runs as nobody): after the first failed save the notice is
    // drawn along the bottom of the window.
    TempDir d;
    const std::vector<std::string> prefix = testing_support::ReadOnlyStore(d, "s.db");
    d.Write("shot.txt",
            "set store money int 25\nwait 4\nscreenshot " + d.Path("shot.png") + "\nquit\n");
    auto r = testing_support::RunGameUnder(
        prefix, {"--store", d.Path("s.db"), "--script", d.Path("shot.txt")});
    EXPECT_EQ(r.exitCode, 1) << "the last save failed too: " << r.err;

    int w = 0, h = 0, n = 0;
    unsigned char* px = stbi_load(d.Path("shot.png").c_str(), &w, &h, &n, 4);
    ASSERT_NE(px, nullptr) << r.err;
    const eng::Rect notice = eng::SaveNotice::LayoutFor(w, h);
    // A point of the strip clear of its text, counted from the top row.
    const int x = static_cast<int>(notice.x + 6), y = h - 1 - static_cast<int>(notice.center().y);
    const unsigned char* p = px + (static_cast<size_t>(y) * w + x) * 4;
    const int red = p[0], green = p[1], blue = p[2];
    stbi_image_free(px);
    EXPECT_GT(red, 90);
    EXPECT_LT(green, 50);
    EXPECT_LT(blue, 50) << "the notice's dark red, not the grass under it";
}
