// The booth drawn as the officer sees it from the desk, with a citizen's
// papers laid out: the frame shows the scene, and the desk's slanted edge
// against the grass is smoothed when edge smoothing is on and stepped when
// it is off. The pictures are kept in the test's output folder.

#include <gtest/gtest.h>
#include <stb_image.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <string>

#include "support/RunProgram.h"

using testing_support::RunGame;
using testing_support::TempDir;

namespace {

struct Picture {
    int w = 0, h = 0;
    std::vector<unsigned char> px;
    [[nodiscard]] const unsigned char* At(int x, int y) const {
        return px.data() + (static_cast<size_t>(y) * static_cast<size_t>(w) + x) * 4;
    }
};

bool Load(const std::string& path, Picture& p) {
    int n = 0;
    unsigned char* data = stbi_load(path.c_str(), &p.w, &p.h, &n, 4);
    if (!data) return false;
    p.px.assign(data, data + static_cast<size_t>(p.w) * static_cast<size_t>(p.h) * 4);
    stbi_image_free(data);
    return true;
}

float Distance(const unsigned char* a, const unsigned char* b) {
    float s = 0;
    for (int i = 0; i < 3; ++i) s += std::pow(static_cast<float>(a[i]) - b[i], 2.0f);
    return std::sqrt(s);
}

// Rows across the desk's left edge (grass on the left, the desk to the
// right) where a pixel at the step is a blend of both, out of the rows looked at.
int SmoothedRows(const Picture& p, int& looked) {
    int smoothed = 0;
    looked = 0;
    for (int y = p.h * 430 / 720; y < p.h * 530 / 720; ++y) {
        const unsigned char* grass = p.At(2, y);
        const unsigned char* desk = p.At(p.w * 400 / 1280, y);
        const float span = Distance(grass, desk);
        if (span < 40) continue;
        ++looked;
        for (int x = 3; x < p.w * 400 / 1280; ++x) {
            const unsigned char* c = p.At(x, y);
            if (Distance(c, grass) > 0.2f * span && Distance(c, desk) > 0.2f * span) {
                ++smoothed;
                break;
            }
            if (Distance(c, desk) < Distance(c, grass)) break;  // past the step
        }
    }
    return smoothed;
}

// Where the test keeps its pictures: the build's test output folder.
std::string OutputPath(const std::string& name) {
    const std::string dir = "test-output/render";
    std::filesystem::create_directories(dir);
    return dir + "/" + name;
}

std::string ShotOfTheBooth(const TempDir& d, bool smoothEdges) {
    // The settings first (they take hold when the window opens), the picture next.
    d.Write("settings.txt", std::string("set store graphics.shadows string low\n") +
                                "set store graphics.renderscale float 1\n" +
                                "set store graphics.smoothedges int " + (smoothEdges ? "1" : "0") +
                                "\nquit\n");
    const std::string shot = OutputPath(smoothEdges ? "booth-smooth.png" : "booth-stepped.png");
    d.Write("booth.txt", R"(load TestBooth
frames 2
)" + testing_support::kSitDownAtTheDesk + R"(set Booth/Manager:ImmigrantManager.section1_immigrants ["Queue/Ana"]
# The booth's walls and roof away, so the desk's edge stands against the grass.
set Booth/Walls:GameObject.active false
call Booth/Manager:ImmigrantManager.Next
wait 8
screenshot )" + std::filesystem::absolute(shot).string() +
                             "\nquit\n");
    auto r = RunGame({"--store", d.Path("s.db"), "--script", d.Path("settings.txt")});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    r = RunGame({"--store", d.Path("s.db"), "--seed", "3", "--script", d.Path("booth.txt")});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return shot;
}

}  // namespace

TEST(BoothRender, TheDeskSceneIsDrawnWithSmoothEdgesOnlyWhenAsked) {
    TempDir d;
    Picture smooth, stepped;
    ASSERT_TRUE(Load(ShotOfTheBooth(d, true), smooth)) << "no picture";
    ASSERT_TRUE(Load(ShotOfTheBooth(d, false), stepped)) << "no picture";
    ASSERT_EQ(smooth.w, 1280);
    ASSERT_EQ(smooth.h, 720);

    // Not blank: sky, grass, desk, the citizen and the papers.
    std::set<uint32_t> colours;
    for (int y = 0; y < smooth.h; y += 17)
        for (int x = 0; x < smooth.w; x += 19) {
            const unsigned char* p = smooth.At(x, y);
            colours.insert((p[0] >> 4) << 8 | (p[1] >> 4) << 4 | (p[2] >> 4));
        }
    EXPECT_GT(colours.size(), 10u);

    int looked = 0;
    const int smoothRows = SmoothedRows(smooth, looked);
    ASSERT_GT(looked, 40) << "the desk's edge is not where the desk camera shows it";
    EXPECT_GT(smoothRows, looked / 2) << "edges smoothed in " << smoothRows << " of " << looked;
    const int steppedRows = SmoothedRows(stepped, looked);
    EXPECT_LT(steppedRows, looked / 10) << "edges blended with smoothing off";
}
