// Screenshots: the renderer's frame row for row, the plain headless frame of
// the screen's size, and failures that say why and leave nothing behind.

#include <gtest/gtest.h>
#include <stb_image.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/platform/CaptureSource.h"
#include "engine/platform/ScreenCapture.h"
#include "engine/store/TempFolder.h"

using namespace eng;

namespace {

// A frame whose every pixel tells where it is, so a flipped or shifted
// picture shows.
class PatternFrame : public CaptureSource {
public:
    // The buffer is tightly packed RGBA, 4 bytes a pixel with no padding between rows. A 0 by 0
    // frame is allowed and has an empty buffer.
    PatternFrame(int w, int h) : w_(w), h_(h), px_(static_cast<size_t>(w * h * 4)) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                uint8_t* p = &px_[static_cast<size_t>((y * w + x) * 4)];
                // At 37 by 21 red reaches 36 * 7 = 252 and green 20 * 11 = 220, so neither wraps:
                // red alone tells the column and green the row. Much larger frames would repeat.
                // Alpha falls from 255 row by row, so a picture saved as opaque shows as well.
                p[0] = static_cast<uint8_t>(x * 7);
                p[1] = static_cast<uint8_t>(y * 11);
                p[2] = static_cast<uint8_t>(x ^ y);
                p[3] = static_cast<uint8_t>(255 - y);
            }
    }
    [[nodiscard]] int width() const override { return w_; }
    [[nodiscard]] int height() const override { return h_; }
    // Row 0 is the top one. The pointer leads into this object's buffer, so the frame must outlive
    // its use.
    [[nodiscard]] const uint8_t* Row(int y) const override {
        return &px_[static_cast<size_t>(y * w_ * 4)];
    }
    [[nodiscard]] const std::vector<uint8_t>& pixels() const { return px_; }

private:
    int w_, h_;
    std::vector<uint8_t> px_;
};

struct Picture {
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
};

// A file that cannot be read gives a Picture with no pixels rather than an error, so callers check
// the size or the bytes.
Picture Decode(const std::string& file) {
    Picture p;
    int comp = 0;
    // The last argument asks for four channels whatever the file holds, so the bytes compare
    // directly with an RGBA frame.
    unsigned char* data = stbi_load(file.c_str(), &p.w, &p.h, &comp, 4);
    if (data) {
        p.rgba.assign(data, data + static_cast<size_t>(p.w * p.h * 4));
        stbi_image_free(data);
    }
    return p;
}

// The capture source, the clear colour and the screen size are shared by the whole process, so
// what a test changes is put back afterwards.
struct Screenshots : ::testing::Test {
    World world;
    testutil::TempFolder dir;
    int oldW = Screen::width(), oldH = Screen::height();
    Color oldClear = ScreenCapture::clearColor();
    void TearDown() override {
        // The source is a plain pointer to a frame local to the test, already destroyed by now;
        // the next test must not find it.
        ScreenCapture::SetSource(nullptr);
        ScreenCapture::SetClearColor(oldClear);
        Screen::SetSize(oldW, oldH);
    }
};

}  // namespace

TEST_F(Screenshots, HoldTheRenderersFrameTopRowFirst) {
    PatternFrame frame(37, 21);  // odd sizes: no stride rounding hides
    ScreenCapture::SetSource(&frame);
    const std::string file = dir.File("Screenshot_05_03_2024_17_04_09.png");
    ASSERT_TRUE(ScreenCapture::CaptureScreenshot(file));
    Picture p = Decode(file);
    EXPECT_EQ(p.w, 37);
    EXPECT_EQ(p.h, 21);
    // Compared as a whole, alpha included. A plain true or false keeps a failure from printing all
    // 37 * 21 * 4 = 3108 bytes.
    EXPECT_TRUE(p.rgba == frame.pixels());
}

TEST_F(Screenshots, WithNoRendererHoldAPlainFrameOfTheScreenInTheClearColour) {
    Screen::SetSize(64, 36);
    ScreenCapture::SetClearColor(Color(0.2f, 0.4f, 0.6f, 1.0f));
    const std::string file = dir.File("shot.png");
    ASSERT_TRUE(ScreenCapture::CaptureScreenshot(file));
    Picture p = Decode(file);
    ASSERT_EQ(p.w, 64);
    ASSERT_EQ(p.h, 36);
    // The clear colour times 255: 0.2 gives 51, 0.4 gives 102, 0.6 gives 153 and 1 gives 255.
    const uint8_t expected[4] = {51, 102, 153, 255};
    size_t wrong = 0;
    // Wrong bytes are counted, so a failure is one number and not a message for each byte.
    for (size_t i = 0; i < p.rgba.size(); ++i) wrong += p.rgba[i] != expected[i % 4];
    EXPECT_EQ(wrong, 0u);
}

TEST_F(Screenshots, AFailureSaysWhyInTheLogAndLeavesNoFile) {
    struct Case {
        std::string path;
        std::string reason;  // part of what the log says
    } cases[] = {
        {dir.File("no/such/folder/shot.png"), "No such file or directory"},
        {dir.path(), "Is a directory"},
        {"", "no file name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Emptied for each case, so the count of one error below belongs to this path alone.
        world.log().Clear();
        EXPECT_FALSE(ScreenCapture::CaptureScreenshot(c.path));
        ASSERT_EQ(world.log().ErrorCount(), 1u);
        const std::string& said = world.log().Lines().back().text;
        EXPECT_NE(said.find(c.reason), std::string::npos) << said;
        EXPECT_NE(said.find(c.path), std::string::npos) << said;
    }
    // The missing folders are not made on the way to the failure, and no half-written side file
    // stays behind.
    EXPECT_FALSE(std::filesystem::exists(dir.File("no")));
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

// What is not a plain file is never replaced by a picture: a link (nor what
// it points at), a pipe, a device; a link planted as the side file is not
// followed either.
TEST_F(Screenshots, OnlyANewOrPlainFileIsWritten) {
    namespace fs = std::filesystem;
    const std::string target = dir.File("kept.txt");
    std::ofstream(target) << "kept";
    const std::string link = dir.File("link.png");
    fs::create_symlink(target, link);
    const std::string pipe = dir.File("pipe.png");
    // Opening a pipe for writing normally waits for a reader, and there is none, so it has to be
    // refused by its type before such an open.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0644), 0);
    const std::string planted = dir.File("shot.png");
    // The picture is first written beside its target under this name. Here the target itself is
    // free and just the side file is a link.
    fs::create_symlink(target, planted + ".part");
    for (const std::string& path : {link, pipe, std::string("/dev/null"), planted}) {
        SCOPED_TRACE(path);
        world.log().Clear();
        EXPECT_FALSE(ScreenCapture::CaptureScreenshot(path));
        ASSERT_EQ(world.log().ErrorCount(), 1u);
        EXPECT_NE(world.log().Lines().back().text.find("plain file"), std::string::npos)
            << world.log().Lines().back().text;
    }
    // Each is still what it was: moving a finished picture over the name would have replaced the
    // link or the pipe itself.
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_TRUE(fs::is_fifo(pipe));
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    // Both links lead to this file, so one read covers the link given as the path and the one
    // planted as the side file.
    std::ifstream back(target);
    std::string text;
    back >> text;
    EXPECT_EQ(text, "kept") << "nothing written through a link";
    EXPECT_FALSE(fs::exists(planted));
}

TEST_F(Screenshots, AFailedShotKeepsAnEarlierFileOfTheSameName) {
    const std::string file = dir.File("Screenshot.png");
    testutil::WriteBytes(file, "an earlier picture");
    // An empty frame makes the capture fail while the path itself is good, so the earlier file is
    // at stake.
    PatternFrame frame(0, 0);
    ScreenCapture::SetSource(&frame);
    EXPECT_FALSE(ScreenCapture::CaptureScreenshot(file));
    EXPECT_EQ(testutil::ReadBytes(file), "an earlier picture");
    // One entry in the folder is the earlier picture, so no side file was left.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                            std::filesystem::directory_iterator()),
              1);

    PatternFrame real(4, 3);
    ScreenCapture::SetSource(&real);
    ASSERT_TRUE(ScreenCapture::CaptureScreenshot(file));
    EXPECT_EQ(Decode(file).w, 4);  // a second shot of the same name replaces the first
}

// This overload hands the reason back in err, where the caller can read it without the log.
TEST_F(Screenshots, AnEmptyFrameIsRefused) {
    PatternFrame frame(0, 0);
    ScreenCapture::SetSource(&frame);
    std::string err;
    EXPECT_FALSE(ScreenCapture::CaptureScreenshot(dir.File("empty.png"), err));
    EXPECT_NE(err.find("empty"), std::string::npos) << err;
    EXPECT_FALSE(std::filesystem::exists(dir.File("empty.png")));
}
