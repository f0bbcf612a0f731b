// The table of the game's words: every id in all eight languages, every id
// used by the code or the content, and every text fitting the box it is
// drawn in, in each language.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "engine/content/SceneManager.h"
#include "engine/core/Assets.h"
#include "engine/core/World.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "shell/BasePanel.h"
#include "shell/UIManager.h"
#include "shell/Words.h"
#include "support/RunProgram.h"

namespace fs = std::filesystem;

namespace {

std::string ReadAll(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// Everything the code and the content say, the table itself left out.
std::string Sources() {
    std::string all;
    const fs::path root = DODUDUDUR_SOURCE_DIR;
    for (const char* folder : {"src", "content"})
        for (const auto& e : fs::recursive_directory_iterator(root / folder)) {
            if (!e.is_regular_file()) continue;
            const std::string ext = e.path().extension().string();
            if (ext != ".cpp" && ext != ".h" && ext != ".json") continue;
            if (e.path().filename() == fs::path(shell::Words::kFile).filename()) continue;
            std::string text = ReadAll(e.path());
            if (ext != ".json") {
                // As the compiler reads them: "a" "b" is "ab", and \u2715 is ✕.
                text = std::regex_replace(text, std::regex("\"\\s+\""), "");
                text = std::regex_replace(text, std::regex("\\\\u2715"), "\u2715");
            }
            all += text;
        }
    return all;
}

// The object at `path` in the loaded scene or, for a panel of the panel kit
// ("ShiftSummaryPanel/Box/Title"), in that panel shown over the scene.
const eng::GameObject* FindBox(eng::World& w, const std::string& path) {
    if (const eng::GameObject* g = w.FindPath(path)) return g;
    const std::string panel = path.substr(0, path.find('/'));
    if (!fs::exists(fs::path(eng::Assets::ContentRoot()) / "resources/UI" / (panel + ".json")))
        return nullptr;
    const BasePanel* shown = UIManager::Instance().ShowPanel(panel);
    if (!shown) return nullptr;
    w.StepFrames(1);
    const eng::Transform* t = shown->transform()->Find(path.substr(panel.size() + 1));
    return t ? t->gameObject() : nullptr;
}

}  // namespace

TEST(Words, TheGameTableIsWholeAndEveryIdIsUsed) {
    const shell::Words& words = shell::Words::Game();
    EXPECT_TRUE(words.errors().empty()) << words.errors().front();
    ASSERT_GT(words.entries().size(), 30u);
    const std::string sources = Sources();
    for (const auto& [id, entry] : words.entries()) {
        // The desk's labels, the services' panels and the documents' values
        // ask for their words by the English text, which the content or the
        // code names.
        const bool byEnglish =
            id.starts_with("label.") || id.starts_with("service.") || id.starts_with("doc.value.");
        const std::string named = byEnglish ? entry.texts[0] : id;
        bool used = sources.find("\"" + named + "\"") != std::string::npos;
        // A prompt's mouse form may be asked for through its touch form's id.
        if (!used && named.ends_with(".click"))
            used =
                sources.find("\"" + named.substr(0, named.size() - 6) + "\"") != std::string::npos;
        EXPECT_TRUE(used) << "no code or content names the word \"" << id << "\"";
    }
}

TEST(Words, AFaultyTableNamesTheFileTheIdAndTheField) {
    struct Case {
        const char* json;
        const char* named;  // what the first fault names
        size_t kept;
    } cases[] = {
        {R"({"words": {"a": {"en": "A", "zh": "甲", "ru": "А", "es": "A", "de": "A", "pt": "A",
             "fr": "A", "tr": "A"}}})",
         "", 1},
        {R"({"words": {"a": {"en": "A", "zh": "甲", "ru": "А", "es": "A", "de": "A", "pt": "A",
             "fr": "A"}}})",
         "w.json: word \"a\": field \"tr\"", 0},
        {R"({"words": {"a": {"en": "A", "zh": "", "ru": "А", "es": "A", "de": "A", "pt": "A",
             "fr": "A", "tr": "A"}}})",
         "w.json: word \"a\": field \"zh\"", 0},
        {R"({"words": {"a": {"en": "A", "zh": "甲", "ru": "А", "es": "A", "de": "A", "pt": "A",
             "fr": "A", "tr": "A", "it": "A"}}})",
         "w.json: word \"a\": field \"it\" is not a language", 1},
        {R"({"words": {"a": "A"}})", "w.json: word \"a\": expected an object", 0},
        {R"({"texts": {}})", "w.json: expected an object \"words\"", 0},
        {R"({"words": )", "w.json: ", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        std::vector<std::string> errors;
        const shell::Words w = shell::Words::Parse(c.json, "w.json", errors);
        EXPECT_EQ(w.entries().size(), c.kept);
        if (std::string(c.named).empty()) {
            EXPECT_TRUE(errors.empty());
            continue;
        }
        ASSERT_FALSE(errors.empty());
        EXPECT_EQ(errors.front().rfind(c.named, 0), 0u) << errors.front();
    }
}

// A text that names its box ("Scene:Object/Path") is laid out there in each
// language: no word is broken across lines and the lines stay in the box.
TEST(Words, EveryTextFitsTheBoxItIsDrawnIn) {
    std::string err;
    eng::FontLibrary* fonts = eng::FontLibrary::Shared(&err);
    ASSERT_NE(fonts, nullptr) << err;
    std::map<std::string, std::vector<std::pair<std::string, const shell::Words::Entry*>>> byScene;
    for (const auto& [id, e] : shell::Words::Game().entries())
        if (!e.box.empty()) byScene[e.box.substr(0, e.box.find(':'))].push_back({id, &e});
    ASSERT_FALSE(byScene.empty());
    int checked = 0;
    for (const auto& [scene, words] : byScene) {
        eng::World w;
        auto& sm = w.GetSystem<eng::SceneManager>();
        ASSERT_TRUE(sm.LoadList(err)) << err;
        const eng::SceneInfo* info = sm.Find(scene);
        ASSERT_NE(info, nullptr) << "no scene " << scene;
        ASSERT_TRUE(sm.LoadNow(*info, err)) << err;
        w.StepFrames(1);
        for (const auto& [id, e] : words) {
            const std::string path = e->box.substr(e->box.find(':') + 1);
            const eng::GameObject* g = FindBox(w, path);
            ASSERT_NE(g, nullptr) << id << ": no " << e->box;
            const auto* text = g->GetComponent<eng::Text>();
            const auto* rt = g->GetComponent<eng::RectTransform>();
            ASSERT_TRUE(text && rt) << id << ": " << e->box << " is not a text in a box";
            const eng::Rect box = rt->rect();
            for (const std::string& t : e->texts) {
                eng::TextLayout layout;
                layout.Build(*fonts, {{t, eng::Color::White()}},
                             {text->fontSize, box.width, box.height, text->alignment, true});
                std::u32string cps;
                eng::TextLayout::DecodeUtf8(t, cps);
                bool cjk = false;
                size_t breaks = 1;
                for (char32_t cp : cps) {
                    cjk = cjk || eng::TextLayout::BreaksBefore(cp);
                    breaks += cp == U' ' || cp == U'\n';
                }
                if (!cjk) {
                    EXPECT_LE(layout.lines.size(), breaks) << id << " \"" << t << "\"";
                }
                EXPECT_LE(layout.height, box.height + 1) << id << " \"" << t << "\"";
                EXPECT_LE(layout.width, box.width + 1) << id << " \"" << t << "\"";
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 100);
}

TEST(Words, ATableThatIsNotWholeStopsTheGameNamingTheIdAndTheField) {
    testing_support::TempDir content;
    content.Write("words/words.json", R"({"words": {"walk.door.open": {"en": "Open"}}})");
    setenv("DODUDUDUR_CONTENT", content.root().c_str(), 1);
    const testing_support::ProgramResult r =
        testing_support::RunGame({"--headless", "--frames", "1"});
    unsetenv("DODUDUDUR_CONTENT");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("content/words/words.json: word \"walk.door.open\": field \"zh\""),
              std::string::npos)
        << r.err;
}
