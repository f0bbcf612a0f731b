// The window's command-line options, run as a player types them: the size of
// the picture the window shows, the graphics settings the quality flag keeps
// in the store, bad values refused with the usage, and a machine with no
// display told to run headless instead of playing unseen.

#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "support/RunProgram.h"

using testing_support::RunGame;
using testing_support::TempDir;

namespace {

// Sets an environment variable (or removes it, for nullopt) for one scope.
class EnvVar {
public:
    EnvVar(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) saved_ = old;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    ~EnvVar() {
        if (saved_)
            setenv(name_, saved_->c_str(), 1);
        else
            unsetenv(name_);
    }
    EnvVar(const EnvVar&) = delete;
    EnvVar& operator=(const EnvVar&) = delete;

private:
    const char* name_;
    std::optional<std::string> saved_;
};

struct WindowCase {
    const char* name;
    std::vector<std::string> flags;
    bool noDisplay = false;  // as on a machine with no X server to talk to
    int exitCode = 0;
    int shotWidth = 0, shotHeight = 0;  // the screenshot's size, when one is taken
    std::vector<std::string> expects;   // console expects on the stored settings
    const char* errorHas = nullptr;     // what stderr must say
};

void PrintTo(const WindowCase& c, std::ostream* os) {
    *os << c.name;
}

class WindowOptions : public testing::TestWithParam<WindowCase> {};

TEST_P(WindowOptions, RunAsTyped) {
    const WindowCase& c = GetParam();
    TempDir d;
    std::string script = "frames 3\nscreenshot " + d.Path("shot.png") + "\n";
    for (const std::string& e : c.expects) script += "expect " + e + "\n";
    d.Write("run.txt", script);
    std::vector<std::string> args = {"--store",         d.Path("s.db"), "--script",
                                     d.Path("run.txt"), "--frames",     "3"};
    args.insert(args.end(), c.flags.begin(), c.flags.end());

    // A newcomer's machine with no display: nothing names a video driver,
    // and SDL is left to find one (it falls back to drawing unseen).
    std::optional<EnvVar> driver, display, wayland;
    if (c.noDisplay) {
        driver.emplace("SDL_VIDEODRIVER", std::nullopt);
        display.emplace("DISPLAY", std::nullopt);
        wayland.emplace("WAYLAND_DISPLAY", std::nullopt);
    }
    const auto r = RunGame(args);
    ASSERT_EQ(r.exitCode, c.exitCode) << r.err;
    if (c.errorHas) {
        EXPECT_NE(r.err.find(c.errorHas), std::string::npos) << r.err;
    }
    if (c.noDisplay && c.exitCode == 1) {
        // One line, nothing more.
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
    }
    if (c.shotWidth) {
        int w = 0, h = 0, n = 0;
        unsigned char* px = stbi_load(d.Path("shot.png").c_str(), &w, &h, &n, 4);
        ASSERT_NE(px, nullptr) << "no screenshot";
        stbi_image_free(px);
        EXPECT_EQ(w, c.shotWidth);
        EXPECT_EQ(h, c.shotHeight);
    }
}

INSTANTIATE_TEST_SUITE_P(
    CommandLines, WindowOptions,
    testing::Values(
        WindowCase{"DefaultWindow",
                   {},
                   false,
                   0,
                   1280,
                   720,
                   {"store graphics.window == windowed"},
                   nullptr},
        WindowCase{"SizeSetsTheDrawable", {"--size", "800x600"}, false, 0, 800, 600, {}, nullptr},
        WindowCase{
            "SizeInlineValue", {"--windowed", "--size=1024x576"}, false, 0, 1024, 576, {}, nullptr},
        WindowCase{"QualityLowIsKept",
                   {"--quality", "low"},
                   false,
                   0,
                   1280,
                   720,
                   {"store graphics.shadows == low", "store graphics.renderscale < 1",
                    "store graphics.smoothedges == 1"},
                   nullptr},
        WindowCase{"QualityHighIsKept",
                   {"--quality", "high"},
                   false,
                   0,
                   1280,
                   720,
                   {"store graphics.shadows == high", "store graphics.renderscale == 1"},
                   nullptr},
        WindowCase{"FullScreenRuns", {"--fullscreen"}, false, 0, 0, 0, {}, nullptr},
        WindowCase{"SizeWithoutHeight", {"--size", "800"}, false, 2, 0, 0, {}, "--size"},
        WindowCase{"SizeTooSmall", {"--size", "10x10"}, false, 2, 0, 0, {}, "--size"},
        WindowCase{"QualityUnknown", {"--quality", "medium"}, false, 2, 0, 0, {}, "--quality"},
        WindowCase{"NoDisplaySaysSoInOneLine", {}, true, 1, 0, 0, {}, "--headless"},
        WindowCase{"NoDisplayHeadlessRuns", {"--headless"}, true, 0, 1920, 1080, {}, nullptr}),
    [](const testing::TestParamInfo<WindowCase>& i) { return std::string(i.param.name); });

}  // namespace

// A display named but not there (an X server gone): SDL would fall back to
// drawing unseen; the game says so in its one line instead of playing unseen.
TEST(WindowOptionsUnseen, ADisplayThatDoesNotAnswerIsNoWindow) {
    TempDir d;
    EnvVar driver("SDL_VIDEODRIVER", std::nullopt);
    EnvVar display("DISPLAY", ":97");
    EnvVar wayland("WAYLAND_DISPLAY", std::nullopt);
    EnvVar runtime("XDG_RUNTIME_DIR", d.Path(""));
    const auto r = RunGame({"--store", d.Path("s.db"), "--frames", "3"});
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_NE(r.err.find("--headless"), std::string::npos) << r.err;
}
