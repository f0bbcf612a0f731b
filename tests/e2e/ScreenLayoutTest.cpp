// The game's own screens as a player meets them, at 1280x720 and at 800x600:
// no two visible texts or buttons of one layer cover each other. A dialog
// laid over the game on a dimmed ground starts a layer of its own (it is
// meant to cover what lies under it); a label inside its button is part of it.

#include <gtest/gtest.h>

#include <algorithm>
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
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMarkup.h"
#include "support/RunProgram.h"

using namespace eng;

namespace {

struct Drawn {
    const GameObject* what;
    const GameObject* layer;
    Rect r;  // screen pixels
};

// Shown at all: active, on an overlay canvas, not faded out by a group.
const Canvas* OverlayCanvas(const GameObject& g) {
    const Canvas* canvas = g.GetComponentInParent<Canvas>();
    if (!canvas || canvas->worldSpace()) return nullptr;
    for (const Transform* t = g.transform(); t; t = t->parent())
        if (const auto* group = t->gameObject()->GetComponent<CanvasGroup>();
            group && group->alpha < 0.05f)
            return nullptr;
    return canvas;
}

// The layer an element is drawn in: the nearest covering dialog above it (a
// full-screen element with a ground of its own), else the game's own screen,
// which every overlay canvas draws on together (null).
const GameObject* LayerOf(const GameObject& g, const Canvas& canvas) {
    for (const Transform* t = g.transform()->parent(); t; t = t->parent()) {
        const GameObject* o = t->gameObject();
        const auto* rt = o->GetComponent<RectTransform>();
        const auto* ground = o->GetComponent<Image>();
        if (rt && ground && ground->color.a > 0.2f && rt->anchorMin == Vec2{0, 0} &&
            rt->anchorMax == Vec2{1, 1})
            return o;
        if (o == canvas.gameObject()) break;
    }
    return nullptr;
}

// Where a text's letters are, not its whole box.
Rect Letters(FontLibrary& fonts, const Text& text, const RectTransform& rt) {
    const Rect box = rt.rect();
    const Rect screen = rt.screenRect();
    TextLayout layout;
    layout.Build(fonts, TextMarkup::Parse(text.text, Color::White(), text.richText),
                 {text.fontSize, box.width, box.height, text.alignment, true});
    const float sx = box.width > 0 ? screen.width / box.width : 1;
    const float sy = box.height > 0 ? screen.height / box.height : 1;
    const float w = std::min(layout.width, box.width) * sx;
    const float h = std::min(layout.height, box.height) * sy;
    const int a = static_cast<int>(text.alignment);
    const float x = screen.x + (a % 3 == 0   ? 0
                                : a % 3 == 1 ? (screen.width - w) / 2
                                             : screen.width - w);
    // Screen rectangles count up from the bottom.
    const float y = screen.y + (a / 3 == 0   ? screen.height - h
                                : a / 3 == 1 ? (screen.height - h) / 2
                                             : 0);
    return {x, y, w, h};
}

std::vector<Drawn> DrawnOnScreen(World& w, FontLibrary& fonts) {
    std::vector<Drawn> out;
    for (Transform* root : w.Roots()) {
        for (Text* t : root->gameObject()->GetComponentsInChildren<Text>()) {
            if (!t->isActiveAndEnabled() || t->text.empty() || t->color.a < 0.05f) continue;
            const Canvas* c = OverlayCanvas(*t->gameObject());
            auto* rt = t->GetComponent<RectTransform>();
            if (!c || !rt) continue;
            out.push_back(
                {t->gameObject(), LayerOf(*t->gameObject(), *c), Letters(fonts, *t, *rt)});
        }
        for (Button* b : root->gameObject()->GetComponentsInChildren<Button>()) {
            if (!b->isActiveAndEnabled()) continue;
            const Canvas* c = OverlayCanvas(*b->gameObject());
            auto* rt = b->GetComponent<RectTransform>();
            if (!c || !rt) continue;
            out.push_back({b->gameObject(), LayerOf(*b->gameObject(), *c), rt->screenRect()});
        }
    }
    return out;
}

bool Overlap(const Rect& a, const Rect& b) {
    constexpr float kSlack = 1;  // touching edges are not a cover
    return a.x + a.width > b.x + kSlack && b.x + b.width > a.x + kSlack &&
           a.y + a.height > b.y + kSlack && b.y + b.height > a.y + kSlack;
}

bool Related(const GameObject* a, const GameObject* b) {
    return a->transform()->IsChildOf(b->transform()) || b->transform()->IsChildOf(a->transform());
}

struct ScreenCase {
    const char* name;
    const char* lines;
};

const std::string kSit = testing_support::kSitDownAtTheDesk;

}  // namespace

TEST(ScreenLayout, NoTwoTextsOrButtonsOfOneLayerCoverEachOther) {
    std::string err;
    FontLibrary* fonts = FontLibrary::Shared(&err);
    ASSERT_NE(fonts, nullptr) << err;
    const std::string desk = "load Main\nframes 2\n" + kSit;
    const ScreenCase screens[] = {
        {"menu", "load Menu\nframes 5\n"},
        {"menu options", "load Menu\nframes 5\nclick Canvas/OptionsButton\nframes 3\n"},
        {"walking", "load Main\nframes 5\n"},
        {"at the desk", ""},
        {"paused", "click UICanvas/GamePanel/Pause\nwait 0.5\n"},
        {"options", "press esc\nframes 3\n"},
        {"at the computer",
         "lookat Booth/Computer\npress hand\nwait 25\nlookat Booth/Computer\npress hand\nwait "
         "1.5\n"},
    };
    for (const auto& [width, height] : {std::pair{1280, 720}, std::pair{800, 600}}) {
        for (const ScreenCase& s : screens) {
            SCOPED_TRACE(std::string(s.name) + " at " + std::to_string(width) + "x" +
                         std::to_string(height));
            eng::Prefs::Install(eng::Store::InMemory());
            eng::Prefs::SetInt("english", 50);
            eng::Screen::SetSize(width, height);
            {
                World w;
                ASSERT_TRUE(w.GetSystem<SceneManager>().LoadList(err)) << err;
                std::ostringstream out;
                Console console(
                    w, [&w] { w.Step(1.0f / 60); }, 1.0f / 60, out, out);
                const std::string script =
                    std::string(s.lines).rfind("load ", 0) == 0 ? s.lines : desk + s.lines;
                std::istringstream lines(script);
                for (std::string line; std::getline(lines, line);)
                    ASSERT_EQ(console.Execute(line), Console::Outcome::Ok) << line << "\n"
                                                                           << out.str();
                const std::vector<Drawn> drawn = DrawnOnScreen(w, *fonts);
                EXPECT_GT(drawn.size(), 2u) << "nothing on screen";
                for (size_t i = 0; i < drawn.size(); ++i)
                    for (size_t j = i + 1; j < drawn.size(); ++j) {
                        const Drawn& a = drawn[i];
                        const Drawn& b = drawn[j];
                        if (a.layer != b.layer || Related(a.what, b.what)) continue;
                        EXPECT_FALSE(Overlap(a.r, b.r))
                            << a.what->Path() << " and " << b.what->Path() << " cover each other";
                    }
            }
            eng::Prefs::Close();
        }
    }
}
