// Every scene and template the game ships loads, and every reference in it
// resolves: a typo in content fails here, not in front of a player.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/content/ContentLoader.h"
#include "engine/content/SceneManager.h"
#include "engine/content/Template.h"
#include "engine/core/World.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "shell/OneTextConverterText.h"

using namespace eng;
namespace fs = std::filesystem;

TEST(ShippedContent, EverySceneInTheListLoads) {
    World w;
    auto& sm = w.GetSystem<SceneManager>();
    std::string err;
    ASSERT_TRUE(sm.LoadList(err)) << err;
    ASSERT_FALSE(sm.list().empty());
    for (const SceneInfo& s : sm.list()) {
        SCOPED_TRACE(s.name);
        EXPECT_TRUE(sm.LoadNow(s, err)) << err;
        w.StepFrames(3);
        EXPECT_EQ(w.log().ErrorCount(), 0u)
            << (w.log().Lines().empty() ? "" : w.log().Lines().back().text);
    }
}

// Templates placed in a shipped scene may point at that scene's objects; the
// scene test builds those. The others must build on their own.
static bool UsedByAScene(const fs::path& root, const std::string& rel) {
    for (const auto& e : fs::recursive_directory_iterator(root / "scenes")) {
        if (e.path().extension() != ".json") continue;
        std::ifstream f(e.path());
        std::string text((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
        if (text.find("\"" + rel + "\"") != std::string::npos) return true;
    }
    return false;
}

TEST(ShippedContent, EveryTemplateBuilds) {
    const fs::path root = Assets::ContentRoot();
    for (const char* folder : {"templates", "resources"}) {
        if (!fs::exists(root / folder)) continue;
        for (const auto& e : fs::recursive_directory_iterator(root / folder)) {
            if (e.path().extension() != ".json") continue;
            std::string rel = fs::relative(e.path(), root).string();
            SCOPED_TRACE(rel);
            if (UsedByAScene(root, rel)) continue;
            World w;
            std::string err;
            auto t = Assets::Load<Template>(rel, err);
            ASSERT_TRUE(t) << err;
            EXPECT_NE(ContentLoader::Instantiate(w, *t, nullptr, err), nullptr) << err;
        }
    }
}

// Every interface label of every scene, in each of its eight languages, fits
// its box: no word is broken across lines (a word wider than the box), and
// the lines stay inside the box's height.
TEST(ShippedContent, EveryLabelFitsItsBoxInEveryLanguage) {
    std::string err;
    FontLibrary* fonts = FontLibrary::Shared(&err);
    ASSERT_NE(fonts, nullptr) << err;
    World w;
    auto& sm = w.GetSystem<SceneManager>();
    ASSERT_TRUE(sm.LoadList(err)) << err;
    int checked = 0;
    for (const SceneInfo& s : sm.list()) {
        ASSERT_TRUE(sm.LoadNow(s, err)) << err;
        w.StepFrames(1);
        for (Transform* root : w.Roots()) {
            for (OneTextConverterText* c :
                 root->gameObject()->GetComponentsInChildren<OneTextConverterText>(true)) {
                Text* text = c->str.get();
                if (!text) continue;
                auto* rt = text->GetComponent<RectTransform>();
                if (!rt) continue;
                const Rect box = rt->rect();
                if (box.width <= 0 || box.height <= 0) continue;
                for (std::string_view language : c->Texts()) {
                    const std::string t(language);
                    if (t.empty()) continue;
                    TextLayout layout;
                    layout.Build(*fonts, TextMarkup::Parse(t, Color::White(), text->richText),
                                 {text->fontSize, box.width, box.height, text->alignment, true});
                    ++checked;
                    std::u32string cps;
                    TextLayout::DecodeUtf8(t, cps);
                    // Chinese breaks between any two characters; the others at spaces.
                    bool cjk = false;
                    long breaks = 1;
                    for (char32_t cp : cps) {
                        cjk = cjk || TextLayout::BreaksBefore(cp);
                        breaks += cp == U' ' || cp == U'\n';
                    }
                    const std::string where =
                        s.name + ": " + c->gameObject()->name + " \"" + t + "\"";
                    if (!cjk) {
                        EXPECT_LE(static_cast<long>(layout.lines.size()), breaks) << where;
                    }
                    EXPECT_LE(layout.height, box.height + 1)
                        << where << " (" << layout.height << " in " << box.height << ")";
                }
            }
        }
    }
    EXPECT_GT(checked, 100);
}
