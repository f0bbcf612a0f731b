// The booth drawn as the officer sees it from the desk, with a citizen's
// papers laid out: the frame shows the scene, and the desk's slanted edge
// against the grass is smoothed when edge smoothing is on and stepped when
// it is off. In English, Chinese and Turkish the passport's name reads as
// light letters on its dark red face, the prompt line shows its words when
// the officer looks at the passport, and every letter on screen has a glyph
// in the game's fonts. The pictures are kept in the test's output folder.

#include <SDL_ttf.h>
#include <gtest/gtest.h>
#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/console/Console.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/TextLayout.h"
#include "engine/store/Prefs.h"
#include "engine/ui/RectTransform.h"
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

// `edges` as the store keeps it: 0 off, 1 multisampling, 2 the filter.
std::string ShotOfTheBooth(const TempDir& d, int edges) {
    // The settings first (they take hold when the window opens), the picture next.
    d.Write("settings.txt", std::string("set store graphics.shadows string low\n") +
                                "set store graphics.renderscale float 1\n" +
                                "set store graphics.smoothedges int " + std::to_string(edges) +
                                "\nquit\n");
    const char* names[] = {"booth-stepped.png", "booth-smooth.png", "booth-filtered.png"};
    const std::string shot = OutputPath(names[edges]);
    d.Write("booth.txt", R"(load TestBooth
frames 2
)" + testing_support::kSitDownAtTheDesk +
                             R"(set Booth/Manager:ImmigrantManager.section1_immigrants ["Queue/Ana"]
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
    Picture smooth, filtered, stepped;
    ASSERT_TRUE(Load(ShotOfTheBooth(d, 1), smooth)) << "no picture";
    ASSERT_TRUE(Load(ShotOfTheBooth(d, 2), filtered)) << "no picture";
    ASSERT_TRUE(Load(ShotOfTheBooth(d, 0), stepped)) << "no picture";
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
    const int filteredRows = SmoothedRows(filtered, looked);
    EXPECT_GT(filteredRows, looked / 2)
        << "the filter smoothed edges in " << filteredRows << " of " << looked;
    const int steppedRows = SmoothedRows(stepped, looked);
    EXPECT_LT(steppedRows, looked / 10) << "edges blended with smoothing off";
}

namespace {

constexpr int kWidth = 1280, kHeight = 720;

// The citizen called to the window and her papers laid on the desk.
const std::string kCallAna = std::string("load TestBooth\nframes 2\n") +
                             testing_support::kSitDownAtTheDesk +
                             R"(set Booth/Manager:ImmigrantManager.section1_immigrants ["Queue/Ana"]
# The booth's walls and roof away: the desk in daylight, as the pictures are read.
set Booth/Walls:GameObject.active false
call Booth/Manager:ImmigrantManager.Next
wait 8
)";

// The texts on screen, read back by the script after the first picture: the
// passport's face and the citizen's lines over her head.
std::vector<std::string> ShownTexts() {
    std::vector<std::string> paths;
    for (const char* label : {"Title", "Name", "Gender", "ExpDate", "Country", "Number"})
        paths.push_back(std::string("Passport/Face/") + label + ":Text.text");
    for (int k = 1; k <= 8; ++k)
        paths.push_back("Queue/Ana/Bubbles/Line" + std::to_string(k) + ":TextMesh.text");
    return paths;
}
constexpr const char* kPromptBar = "Booth/Canvas/Prompt";
constexpr const char* kPrompt = "Booth/Canvas/Prompt/Text";
// The prompt grows in as it fades in: its place once it has.
constexpr const char* kLookAtPassport = "lookat Passport\nwait 0.5\n";

// An element's rectangle on the 1280x720 screen, in picture pixels (top row
// first): the booth loaded here too, the passport put where the game's run
// said it lay, and the element's corners projected by its canvas's camera
// (the desk camera for the passport's face).
struct Box {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    [[nodiscard]] int area() const { return std::max(0, x1 - x0) * std::max(0, y1 - y0); }
};

// The rectangles of several elements, from one run of the booth.
std::vector<Box> ScreenBoxes(const std::string& passportPose,
                             const std::vector<std::string>& elements,
                             const std::string& then = "") {
    eng::Prefs::Install(eng::Store::InMemory());
    eng::Screen::SetSize(kWidth, kHeight);
    std::vector<Box> boxes;
    {
        eng::World w;
        w.random().Seed(3);
        std::string err;
        EXPECT_TRUE(w.GetSystem<eng::SceneManager>().LoadList(err)) << err;
        std::ostringstream out;
        eng::Console console(
            w, [&w] { w.Step(1.0f / 60); }, 1.0f / 60, out, out);
        std::istringstream lines(kCallAna + passportPose + then);
        for (std::string line; std::getline(lines, line);)
            EXPECT_EQ(console.Execute(line), eng::Console::Outcome::Ok) << line << "\n"
                                                                        << out.str();
        for (const std::string& element : elements) {
            eng::GameObject* go = w.FindPath(element);
            auto* rt = go ? go->GetComponent<eng::RectTransform>() : nullptr;
            EXPECT_NE(rt, nullptr) << element;
            Box box;
            if (rt) {
                const eng::Rect r = rt->screenRect();
                box = {static_cast<int>(std::floor(r.x)),
                       kHeight - static_cast<int>(std::ceil(r.y + r.height)),
                       static_cast<int>(std::ceil(r.x + r.width)), kHeight - static_cast<int>(r.y)};
            }
            box.x0 = std::clamp(box.x0, 0, kWidth);
            box.x1 = std::clamp(box.x1, 0, kWidth);
            box.y0 = std::clamp(box.y0, 0, kHeight);
            box.y1 = std::clamp(box.y1, 0, kHeight);
            boxes.push_back(box);
        }
    }
    eng::Prefs::Close();
    return boxes;
}

Box ScreenBox(const std::string& passportPose, const std::string& element,
              const std::string& then = "") {
    return ScreenBoxes(passportPose, {element}, then).front();
}

float Luma(const unsigned char* c) {
    return 0.299f * c[0] + 0.587f * c[1] + 0.114f * c[2];
}

// What a box holds: the colour most of it has (the paper, the bar behind
// the prompt), how many pixels stand out from it as letters do, and how
// bright those letters' ink is on average.
struct Reading {
    unsigned char ground[3] = {0, 0, 0};
    int letters = 0, lighter = 0, pixels = 0;
    float ink = 0;
};

Reading Read(const Picture& p, const Box& b) {
    Reading r;
    std::vector<unsigned char> ch[3];
    for (int y = b.y0; y < b.y1; ++y)
        for (int x = b.x0; x < b.x1; ++x)
            for (int i = 0; i < 3; ++i) ch[i].push_back(p.At(x, y)[i]);
    r.pixels = static_cast<int>(ch[0].size());
    if (!r.pixels) return r;
    for (int i = 0; i < 3; ++i) {
        std::nth_element(ch[i].begin(), ch[i].begin() + r.pixels / 2, ch[i].end());
        r.ground[i] = ch[i][static_cast<size_t>(r.pixels / 2)];
    }
    for (int y = b.y0; y < b.y1; ++y)
        for (int x = b.x0; x < b.x1; ++x) {
            const unsigned char* c = p.At(x, y);
            if (Distance(c, r.ground) < 90) continue;
            ++r.letters;
            r.lighter += Luma(c) > Luma(r.ground);
            r.ink += Luma(c);
        }
    if (r.letters) r.ink /= static_cast<float>(r.letters);
    return r;
}

struct Shown {
    std::string passportPose;  // console lines putting the passport where it lay
    std::vector<std::string> texts;
    std::string prompt;
};

// The script's answers: the passport's position and rotation, then the
// texts shown, then the prompt line.
Shown ReadAnswers(const std::string& out) {
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    Shown s;
    const size_t n = ShownTexts().size();
    if (lines.size() < n + 3) return s;
    const size_t at = lines.size() - (n + 3);
    s.passportPose = "set Passport:Transform.position " + lines[at] +
                     "\nset Passport:Transform.rotation " + lines[at + 1] + "\n";
    s.texts.assign(lines.begin() + static_cast<long>(at + 2),
                   lines.begin() + static_cast<long>(at + 2 + n));
    s.prompt = lines.back();
    return s;
}

// A text as drawn: without its markup's tags.
std::string Plain(const std::string& s) {
    std::string out;
    bool tag = false;
    for (char c : s) {
        if (c == '<') tag = true;
        if (!tag) out += c;
        if (c == '>') tag = false;
    }
    return out;
}

struct Language {
    const char* name;
    const char* storeKey;
};

}  // namespace

namespace {

// The pictures' settings, stored before the window opens: cheap shadows, the
// whole picture drawn, edges smoothed.
testing_support::ProgramResult StoreTheShotsSettings(const TempDir& d) {
    d.Write("settings.txt",
            "set store graphics.shadows string low\nset store graphics.renderscale float 1\n"
            "set store graphics.smoothedges int 1\nquit\n");
    return RunGame({"--store", d.Path("s.db"), "--script", d.Path("settings.txt")});
}

}  // namespace

TEST(BoothRender, ThePassportAndThePromptReadInEachLanguage) {
    eng::FontLibrary::Files fonts;
    std::string err;
    ASSERT_TRUE(eng::FontLibrary::FindFiles(eng::FontLibrary::DefaultFolders(), fonts, err)) << err;
    ASSERT_EQ(TTF_Init(), 0);
    TTF_Font* latin = TTF_OpenFont(fonts.latin.c_str(), 16);
    TTF_Font* cjk = TTF_OpenFont(fonts.cjk.c_str(), 16);
    ASSERT_TRUE(latin && cjk);

    TempDir d;
    auto r = StoreTheShotsSettings(d);
    ASSERT_EQ(r.exitCode, 0) << r.err;

    const Language languages[] = {
        {"english", "english"}, {"chinese", "simplifiedchinese"}, {"turkish", "turkish"}};
    for (const Language& lang : languages) {
        SCOPED_TRACE(lang.name);
        const std::string desk = OutputPath(std::string("passport-") + lang.name + ".png");
        const std::string looking = OutputPath(std::string("prompt-") + lang.name + ".png");
        // The one language chosen: the store keeps the last run's choice.
        std::string script;
        for (const Language& other : languages)
            script += std::string("set store ") + other.storeKey + " int " +
                      (&other == &lang ? "50" : "0") + "\n";
        script += kCallAna + std::string("screenshot ") + std::filesystem::absolute(desk).string() +
                  "\nget Passport:Transform.position\nget Passport:Transform.rotation\n";
        for (const std::string& t : ShownTexts()) script += "get " + t + "\n";
        script += kLookAtPassport + std::string("screenshot ") +
                  std::filesystem::absolute(looking).string() + "\nget " + kPrompt +
                  ":Text.text\nquit\n";
        d.Write("booth.txt", script);
        r = RunGame({"--store", d.Path("s.db"), "--seed", "3", "--script", d.Path("booth.txt")});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const Shown shown = ReadAnswers(r.out);
        ASSERT_FALSE(shown.passportPose.empty()) << r.out;

        // The name on the passport: light letters on the dark red face.
        Picture atDesk;
        ASSERT_TRUE(Load(desk, atDesk)) << "no picture";
        const Box name = ScreenBox(shown.passportPose, "Passport/Face/Name");
        ASSERT_GT(name.area(), 200) << "the passport's name is off screen";
        const Reading n = Read(atDesk, name);
        // Measured against the frame's own paper, not a set brightness: how
        // light a picture comes out (and how far a prompt has faded in when
        // it is taken) is the driver's and the machine's.
        EXPECT_GT(n.ink, Luma(n.ground) + 60)
            << "the passport's face is dark under its light letters: ink " << n.ink << ", face "
            << Luma(n.ground);
        EXPECT_GT(n.ground[0], n.ground[1] + 30) << "and red";
        EXPECT_GT(n.letters, n.pixels / 30) << "no letters in the name's place";
        EXPECT_LT(n.letters, n.pixels / 2) << "the name's place is not the paper";
        EXPECT_GT(n.lighter, n.letters * 9 / 10) << "the letters are light on the dark face";

        // Looking at the passport: the prompt line has its words on its dark
        // bar, in the player's language.
        Picture atPassport;
        ASSERT_TRUE(Load(looking, atPassport)) << "no picture";
        const Box line = ScreenBox(shown.passportPose, kPromptBar, kLookAtPassport);
        ASSERT_GT(line.area(), 200) << "the prompt line is off screen";
        const Reading p = Read(atPassport, line);
        // The desk just above the bar, as wide and as high: what the bar
        // darkens.
        const int h = line.y1 - line.y0;
        const Reading above = Read(atPassport, {line.x0, line.y0 - h - 4, line.x1, line.y0 - 4});
        EXPECT_FALSE(shown.prompt.empty());
        EXPECT_LT(Luma(p.ground), Luma(above.ground) - 15)
            << "no prompt bar where the prompt line is: bar " << Luma(p.ground) << ", desk "
            << Luma(above.ground);
        EXPECT_GT(p.lighter, 100) << "the prompt line shows no words";
        EXPECT_GT(p.ink, Luma(p.ground) + 60)
            << "the words do not stand out on the bar: ink " << p.ink << ", bar " << Luma(p.ground);

        // Every letter shown has its glyph: no boxes in their place.
        std::vector<std::string> texts = shown.texts;
        texts.push_back(shown.prompt);
        for (const std::string& text : texts) {
            std::u32string cps;
            eng::TextLayout::DecodeUtf8(Plain(text), cps);
            for (char32_t cp : cps)
                if (cp >= 0x20 && !TTF_GlyphIsProvided32(latin, cp) &&
                    !TTF_GlyphIsProvided32(cjk, cp))
                    ADD_FAILURE() << '"' << text << "\": no glyph for U+" << std::hex
                                  << static_cast<int>(cp);
        }
    }
    TTF_CloseFont(latin);
    TTF_CloseFont(cjk);
    TTF_Quit();
}

namespace {

bool Inside(const Box& b) {
    return b.area() > 0 && b.x0 > 0 && b.y0 > 0 && b.x1 < kWidth && b.y1 < kHeight;
}

}  // namespace

// The passport taken into the hand stands whole in the picture, and each of
// its fields and the label above it is drawn inside the frame, letters on
// the paper, in English, German and Chinese.
TEST(BoothRender, TheHeldPassportIsDrawnWholeWithItsLabelsInEachLanguage) {
    TempDir d;
    auto r = StoreTheShotsSettings(d);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string take = "lookat Passport\nframes 1\npress hand\nwait 1\n";
    const char* held = "Booth/DeskCamera/TakeItemPos/Passport/Face/";
    const Language languages[] = {
        {"english", "english"}, {"german", "german"}, {"chinese", "simplifiedchinese"}};
    for (const Language& lang : languages) {
        SCOPED_TRACE(lang.name);
        const std::string shot = OutputPath(std::string("held-passport-") + lang.name + ".png");
        std::string script;
        for (const Language& other : languages)
            script += std::string("set store ") + other.storeKey + " int " +
                      (&other == &lang ? "50" : "0") + "\n";
        script +=
            kCallAna + take + "screenshot " + std::filesystem::absolute(shot).string() + "\nquit\n";
        d.Write("held.txt", script);
        r = RunGame({"--store", d.Path("s.db"), "--seed", "3", "--script", d.Path("held.txt")});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        Picture p;
        ASSERT_TRUE(Load(shot, p)) << "no picture";
        // The language chosen for the boxes' run too.
        const std::string chosen = std::string("set store ") + lang.storeKey + " int 50\n";
        std::vector<std::string> parts;
        for (const char* field : {"Name", "Gender", "ExpDate", "Country", "Number"}) {
            parts.push_back(std::string(held) + field);
            parts.push_back(std::string(held) + field + "Label");
        }
        const std::vector<Box> boxes = ScreenBoxes(chosen + take, parts);
        ASSERT_EQ(boxes.size(), parts.size());
        for (size_t i = 0; i < parts.size(); ++i) {
            SCOPED_TRACE(parts[i]);
            const Box& b = boxes[i];
            EXPECT_TRUE(Inside(b))
                << "drawn past the frame: " << b.x0 << "," << b.y0 << " to " << b.x1 << "," << b.y1;
            const Reading read = Read(p, b);
            EXPECT_GT(read.letters, 30) << "no letters where it is drawn";
            EXPECT_GT(read.lighter, read.letters * 8 / 10) << "light letters on the face";
        }
    }
}

// At the computer, the line saying how to leave it stands clear of the day's
// announcement on its screen.
TEST(BoothRender, TheLeaveTheComputerLineKeepsClearOfTheAnnouncement) {
    const std::string computer = R"(lookat Booth/Computer
press hand
wait 25
lookat Booth/Computer
press hand
frames 2
click Booth/Computer/Desktop/Announcements
wait 1.5
)";
    const std::vector<Box> boxes = ScreenBoxes(
        computer,
        {"Booth/Canvas/Tips/ExitComputer", "Booth/Computer/Desktop/AnnouncementPanel/Day1"});
    const Box tip = boxes[0], text = boxes[1];
    ASSERT_GT(tip.area(), 0);
    ASSERT_GT(text.area(), 0);
    const bool apart =
        tip.x1 <= text.x0 || text.x1 <= tip.x0 || tip.y1 <= text.y0 || text.y1 <= tip.y0;
    EXPECT_TRUE(apart) << "the tip at " << tip.x0 << "," << tip.y0 << " to " << tip.x1 << ","
                       << tip.y1 << " covers the announcement at " << text.x0 << "," << text.y0
                       << " to " << text.x1 << "," << text.y1;
}
