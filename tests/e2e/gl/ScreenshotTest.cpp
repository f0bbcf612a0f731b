// A headless run's screenshot is a real drawing of the scene, as a PNG.

#include <gtest/gtest.h>
#include <stb_image.h>

#include <set>

#include "support/RunProgram.h"

using testing_support::RunGame;
using testing_support::TempDir;

TEST(Screenshot, AHeadlessScreenshotDrawsTheScene) {
    TempDir d;
    d.Write("shot.txt", "frames 2\nscreenshot " + d.Path("shot.png") + "\n");
    auto r = RunGame({"--headless", "--store", d.Path("s.db"), "--script", d.Path("shot.txt")});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    int w = 0, h = 0, n = 0;
    unsigned char* px = stbi_load(d.Path("shot.png").c_str(), &w, &h, &n, 4);
    ASSERT_NE(px, nullptr) << "not a PNG";
    EXPECT_EQ(w, 1920);
    EXPECT_EQ(h, 1080);
    std::set<uint32_t> colours;
    // A coarse grid is enough: 30 rows of 47 columns, 1410 samples, instead of about two million
    // pixels.
    for (int y = 0; y < h; y += 37)
        for (int x = 0; x < w; x += 41) {
            const unsigned char* p = px + (static_cast<size_t>(y) * w + x) * 4;
            // Keeps the top four bits of each channel, so shades that differ slightly usually
            // count as one colour: (200, 100, 50) becomes 12, 6, 3, packed as 0xC63. Slight noise
            // on a flat frame then adds few entries to the set.
            colours.insert((p[0] >> 4) << 8 | (p[1] >> 4) << 4 | (p[2] >> 4));
        }
    stbi_image_free(px);
    EXPECT_GT(colours.size(), 10u) << "more than a blank frame";
}

TEST(Screenshot, AnUnwritablePathFailsTheScript) {
    TempDir d;
    d.Write("shot.txt", "screenshot /nonexistent/folder/shot.png\n");
    auto r = RunGame({"--headless", "--store", d.Path("s.db"), "--script", d.Path("shot.txt")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("shot.txt:1:"), std::string::npos) << r.err;
}
