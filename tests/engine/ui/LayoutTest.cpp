// Anchors, pivots, stretching, nested elements and scales give the expected
// rectangles on the canvas and on the screen, under a canvas scaler, at two
// screen sizes.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UILayout.h"
#include "engine/ui/UiTestKit.h"

using namespace eng;

namespace {

void ExpectRect(const Rect& got, const Rect& want, const std::string& what) {
    constexpr float tol = 0.01f;
    EXPECT_NEAR(got.x, want.x, tol) << what;
    EXPECT_NEAR(got.y, want.y, tol) << what;
    EXPECT_NEAR(got.width, want.width, tol) << what;
    EXPECT_NEAR(got.height, want.height, tol) << what;
}

RectTransform* Place(World& w, const char* name, Transform* parent, Vec2 aMin, Vec2 aMax,
                     Vec2 pivot, Vec2 pos, Vec2 delta) {
    GameObject* go = w.CreateObject(name, parent);
    auto* rt = go->AddComponent<RectTransform>();
    rt->anchorMin = aMin;
    rt->anchorMax = aMax;
    rt->pivot = pivot;
    rt->anchoredPosition = pos;
    rt->sizeDelta = delta;
    return rt;
}

struct ScreenCase {
    int width, height;
    float scale;  // what a 1920x1080 reference with match 0.5 gives on this screen
};
inline void PrintTo(const ScreenCase& c, std::ostream* os) {
    *os << c.width << "x" << c.height;
}

class LayoutAtScreenSize : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(LayoutAtScreenSize, AnchorsPivotsAndScalesPlaceElements) {
    const ScreenCase sc = GetParam();
    uitest::ScreenSize screen(sc.width, sc.height);
    World w;
    GameObject* root = w.CreateObject("HUD");
    auto* canvas = root->AddComponent<Canvas>();
    auto* scaler = root->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1920, 1080};
    scaler->matchWidthOrHeight = 0.5f;

    ASSERT_NEAR(canvas->scaleFactor(), sc.scale, 1e-4f);
    const float W = static_cast<float>(sc.width) / sc.scale;
    const float H = static_cast<float>(sc.height) / sc.scale;
    ASSERT_NEAR(canvas->size().x, W, 0.01f);
    ASSERT_NEAR(canvas->size().y, H, 0.01f);

    Transform* top = root->transform();
    // Pinned to the top-right corner by its own top-right corner, 20 in and 10 down.
    auto* corner = Place(w, "Coins", top, {1, 1}, {1, 1}, {1, 1}, {-20, -10}, {200, 100});
    // Stretched along the bottom with 20 of margin each side, 30 up.
    auto* bar = Place(w, "Bar", top, {0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {-40, 80});
    // Anchored at the centre by its lower-left corner.
    auto* centre = Place(w, "Marker", top, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 20}, {50, 60});
    // Inside the corner panel, filling it less a 10-pixel border.
    auto* inset =
        Place(w, "Inset", corner->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20});
    // Inside the corner panel at its centre, drawn twice as large.
    auto* badge = Place(w, "Badge", corner->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                        {0, 0}, {40, 20});
    badge->transform()->SetLocalScale({2, 2, 1});
    // An object without a RectTransform fills its parent; its child stretches over it.
    GameObject* plain = w.CreateObject("Group", corner->transform());
    auto* filler =
        Place(w, "Filler", plain->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});

    const Rect cornerWant{W - 220, H - 110, 200, 100};
    struct Want {
        const RectTransform* rt;
        Rect canvas;
    } wants[] = {
        {corner, cornerWant},
        {bar, {20, 30, W - 40, 80}},
        {centre, {W / 2 + 10, H / 2 + 20, 50, 60}},
        {inset, {cornerWant.x + 10, cornerWant.y + 10, 180, 80}},
        {badge, {cornerWant.center().x - 40, cornerWant.center().y - 20, 80, 40}},
        {filler, cornerWant},
    };
    for (const Want& want : wants) {
        const std::string name = want.rt->gameObject()->name;
        ExpectRect(want.rt->canvasRect(), want.canvas, name + " on the canvas");
        const Rect& c = want.canvas;
        ExpectRect(want.rt->screenRect(),
                   {c.x * sc.scale, c.y * sc.scale, c.width * sc.scale, c.height * sc.scale},
                   name + " on the screen");
    }

    // Scaling the parent scales its children about the parent's pivot.
    corner->transform()->SetLocalScale({0.5f, 0.5f, 1});
    ExpectRect(inset->canvasRect(), {W - 20 - 100 + 5, H - 10 - 50 + 5, 90, 40},
               "inset under a half-size panel");

    // A menu placed over a screen point has its pivot there.
    const Vec2 at{sc.width * 0.25f, sc.height * 0.75f};
    ASSERT_TRUE(centre->SetScreenPosition(at));
    Rect s = centre->screenRect();
    EXPECT_NEAR(s.x, at.x, 0.05f);  // the marker's pivot is its lower-left corner
    EXPECT_NEAR(s.y, at.y, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(TwoScreens, LayoutAtScreenSize,
                         ::testing::Values(
                             // Same shape as the reference, smaller: everything two thirds.
                             ScreenCase{1280, 720, 2.0f / 3.0f},
                             // A long phone: 1.25 times the width, the same height; halfway
                             // between on the log scale is the square root of 1.25.
                             ScreenCase{2400, 1080, 1.118034f}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

TEST(Layout, ScalerModesAndMatchEnds) {
    CanvasScaler s;
    s.uiScaleMode = ScaleMode::ConstantPixelSize;
    s.scaleFactor = 1.5f;
    EXPECT_FLOAT_EQ(s.ComputeScaleFactor(640, 480), 1.5f);
    s.uiScaleMode = ScaleMode::ScaleWithScreenSize;
    s.referenceResolution = {800, 600};
    s.matchWidthOrHeight = 0;  // width decides
    EXPECT_NEAR(s.ComputeScaleFactor(1600, 600), 2.0f, 1e-5f);
    s.matchWidthOrHeight = 1;  // height decides
    EXPECT_NEAR(s.ComputeScaleFactor(1600, 600), 1.0f, 1e-5f);
    s.referenceResolution = {0, 600};  // broken content falls back to no scaling
    EXPECT_FLOAT_EQ(s.ComputeScaleFactor(1600, 600), 1.0f);
}

TEST(Layout, ElementsOffAnyCanvasHaveNoRectangle) {
    World w;
    GameObject* go = w.CreateObject("Loose");
    auto* rt = go->AddComponent<RectTransform>();
    EXPECT_EQ(rt->canvasRect(), Rect{});
    EXPECT_EQ(rt->canvas(), nullptr);
    Vec2 c;
    EXPECT_FALSE(rt->ScreenCenter(c));
    EXPECT_FALSE(rt->SetScreenPosition({10, 10}));
}

TEST(Layout, WorldCanvasCornersFollowItsTransform) {
    World w;
    GameObject* screen = w.CreateObject("Monitor");
    auto* canvas = screen->AddComponent<Canvas>();
    canvas->renderMode = RenderMode::WorldSpace;
    canvas->worldSize = {0.6f, 0.4f};
    canvas->pixelsPerUnit = 1000;
    screen->transform()->SetPosition({1, 2, 3});
    screen->transform()->SetEulerAngles({0, 90, 0});  // facing along +X
    GameObject* icon = w.CreateObject("Icon", screen->transform());
    auto* rt = icon->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->pivot = {0, 0};
    rt->sizeDelta = {100, 50};  // 0.1 by 0.05 units at the lower-left corner
    auto corners = rt->worldCorners();
    // The canvas's lower-left corner is 0.3 to its left and 0.2 below its
    // centre, along its own right and up; a yaw of 90 turns its right to -Z.
    Vec3 right = screen->transform()->right();
    Vec3 up = screen->transform()->up();
    Vec3 ll = Vec3{1, 2, 3} - right * 0.3f - up * 0.2f;
    Vec3 ur = ll + right * 0.1f + up * 0.05f;
    EXPECT_NEAR(Vec3::Distance(corners[0], ll), 0, 1e-4f);
    EXPECT_NEAR(Vec3::Distance(corners[2], ur), 0, 1e-4f);
    EXPECT_NEAR(right.z, -1, 1e-5f);
}

}  // namespace
