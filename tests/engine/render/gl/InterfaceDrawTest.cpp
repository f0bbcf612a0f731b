// Real drawing of the interface, texts, highlights and shadows into an
// offscreen GL ES context, read back pixel by pixel.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/core/Camera.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/platform/DesktopWindow.h"
#include "engine/render/DesktopOverlayPresenter.h"
#include "engine/render/Light.h"
#include "engine/render/Outline.h"
#include "engine/render/Renderer.h"
#include "engine/services/OverlayRunner.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMesh.h"

using namespace eng;

namespace {

// Draws a small scene into an offscreen 320 by 240 context and lets a test check single pixels of
// the result. A test builds objects in the world with the helpers, calls Render, then samples the
// picture through Px, Brightness or Ink, which read whatever the last Render left in img. Members
// are destroyed in reverse order, so the renderer goes while the window and its context still
// exist. The Screen size is global state shared with other tests, so it is set before each test
// and put back after it.
struct Draw : ::testing::Test {
    static constexpr int kW = 320, kH = 240;
    DesktopWindow window;
    World world;
    Renderer renderer;
    std::vector<uint8_t> img;
    // Read while the fixture is being constructed, before SetUp overwrites the global size.
    int savedW = Screen::width(), savedH = Screen::height();

    // A fatal failure here makes the test framework skip the test body, so nothing is drawn
    // without a context. The Screen size must match the picture, because the tests turn world
    // points into pixels with WorldToScreenPoint.
    void SetUp() override {
        std::string err;
        ASSERT_TRUE(window.OpenOffscreen(kW, kH, err)) << err;
        Screen::SetSize(kW, kH);
    }
    void TearDown() override { Screen::SetSize(savedW, savedH); }

    // Nothing a test changes shows in the samples until this runs again. Pointers got from Px
    // before it should not be kept, since img is refilled.
    void Render() {
        renderer.Draw(world, kW, kH);
        renderer.ReadPixels(kW, kH, img);
    }
    // A pixel by screen coordinates: from the bottom-left, as the interface counts.
    const uint8_t* Px(int x, int y) const {
        // The picture is stored top row first, four bytes a pixel, so y is flipped: Px(0, 0) reads
        // row 239, byte offset 239 * 320 * 4 = 305920. There is no bounds check; callers keep x
        // and y inside the picture.
        return img.data() + (static_cast<size_t>(kH - 1 - y) * kW + static_cast<size_t>(x)) * 4;
    }
    // The sum of red, green and blue, 0 to 765; alpha is left out.
    int Brightness(int x, int y) const { return Px(x, y)[0] + Px(x, y)[1] + Px(x, y)[2]; }
    // Pixels in [x0, x1) x [y0, y1) at least `over` brighter than the empty frame.
    int Ink(int x0, int y0, int x1, int y1, int over = 90) const {
        // The rect is clipped to the picture first, so one that hangs over the edge counts only
        // its visible part and an empty one gives 0. With the background at 82 and the default
        // margin of 90, a pixel counts from a sum of 173 up.
        int n = 0;
        for (int y = std::max(y0, 0); y < std::min(y1, kH); ++y)
            for (int x = std::max(x0, 0); x < std::min(x1, kW); ++x)
                n += Brightness(x, y) > background + over;
        return n;
    }
    // Compared with the Ink of one rect, this shows whether anything was drawn outside that rect:
    // equal counts mean no stray ink.
    int InkAll() const { return Ink(0, 0, kW, kH); }

    // This method's name hides the component type inside the fixture and its tests, which is why
    // the type is written eng::Canvas there.
    GameObject* Canvas(int sortingOrder = 0) {
        GameObject* go = world.CreateObject("Canvas");
        go->AddComponent<eng::Canvas>()->sortingOrder = sortingOrder;
        return go;
    }
    // With both anchors and the pivot at the bottom-left corner, r is measured from the parent's
    // bottom-left corner, so on an overlay canvas it matches the coordinates of Px. Nested
    // elements add up: {0, 0} inside a parent at {50, 50} starts at pixel 50, 50.
    GameObject* Element(GameObject* parent, Rect r) {
        GameObject* go = world.CreateObject("Element", parent->transform());
        auto* rt = go->AddComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
        rt->anchoredPosition = {r.x, r.y};
        rt->sizeDelta = {r.width, r.height};
        return go;
    }
    Text* Label(GameObject* parent, Rect r, const std::string& s, int size = 28) {
        auto* t = Element(parent, r)->AddComponent<Text>();
        t->text = s;
        t->fontSize = size;
        t->alignment = TextAnchor::MiddleCenter;
        return t;
    }
    // The position is set before LookAt, since the direction to the target depends on where the
    // camera stands.
    Camera* LookFrom(Vec3 at, Vec3 target, Color sky = {0, 0, 0, 1}) {
        GameObject* go = world.CreateObject("Camera");
        go->transform()->SetPosition(at);
        go->transform()->LookAt(target);
        auto* c = go->AddComponent<Camera>();
        c->backgroundColor = sky;
        return c;
    }
    // Unlit by default, so that a pixel shows the plain colour given; the tests of sun, shadow and
    // lamp pass false.
    MeshRenderer* Shape(MeshShape s, Vec3 at, Vec3 scale, Color c, bool unlit = true) {
        GameObject* go = world.CreateObject("Shape");
        go->transform()->SetPosition(at);
        go->transform()->SetLocalScale(scale);
        auto* m = go->AddComponent<MeshRenderer>();
        m->shape = s;
        m->color = c;
        m->unlit = unlit;
        return m;
    }

    // The frame with nothing on it, without a camera: the renderer's dark clear.
    int background = static_cast<int>(std::lround((0.1f + 0.1f + 0.12f) * 255));
};

}  // namespace

// The rect spans x 40 to 139 and y 30 to 79, so the samples are its first and last pixels and the
// ones a single step outside. The limit of 40 outside leaves room for the clear colour, whose red
// is about 26.
TEST_F(Draw, AnImageFillsExactlyItsRect) {
    auto* image = Element(Canvas(), {40, 30, 100, 50})->AddComponent<Image>();
    image->color = {1, 0, 0, 1};
    Render();
    EXPECT_GT(Px(90, 55)[0], 250);
    EXPECT_LT(Px(90, 55)[1], 5);
    for (auto [x, y] : {std::pair{40, 30}, std::pair{139, 79}})
        EXPECT_GT(Px(x, y)[0], 250) << x << "," << y;
    for (auto [x, y] :
         {std::pair{39, 55}, std::pair{140, 55}, std::pair{90, 29}, std::pair{90, 80}})
        EXPECT_LT(Px(x, y)[0], 40) << "outside at " << x << "," << y;
    EXPECT_EQ(renderer.stats().ui.drawCalls, 1);
}

// A big plain panel (drawn without the atlas) covers exactly its rect in its
// colour, blended over what is below by its alpha like any image.
TEST_F(Draw, ABigPlainPanelBlendsOverExactlyItsRect) {
    // The blue image under the band fills the whole picture, so the blend has a known colour below
    // it at every sample.
    GameObject* c = Canvas();
    Element(c, {0, 0, kW, kH})->AddComponent<Image>()->color = {0, 0, 1, 1};
    auto* band = Element(c, {20, 40, 280, 120})->AddComponent<Image>();
    band->color = {1, 0, 0, 0.5f};
    Render();
    // The pixels alone could not tell which way the panels were drawn. This checks that both went
    // out in a single command using the solid slot.
    const auto& cmds = renderer.ui().batch().commands(UiPass::Screen);
    ASSERT_EQ(cmds.size(), 1u);
    ASSERT_EQ(cmds[0].slot, UiBatch::kSolidSlot);
    // Half of red over blue leaves 255 * 0.5 = 127.5 in each of the two channels, hence 128 give
    // or take 3. The corners sampled are the band's first pixel, 20, 40, and its last, 299, 159.
    for (auto [x, y] : {std::pair{20, 40}, std::pair{160, 100}, std::pair{299, 159}}) {
        EXPECT_NEAR(Px(x, y)[0], 128, 3) << x << "," << y;
        EXPECT_NEAR(Px(x, y)[2], 128, 3) << x << "," << y;
    }
    for (auto [x, y] :
         {std::pair{19, 100}, std::pair{300, 100}, std::pair{160, 39}, std::pair{160, 160}}) {
        EXPECT_LT(Px(x, y)[0], 3) << "outside at " << x << "," << y;
        EXPECT_GT(Px(x, y)[2], 252) << "outside at " << x << "," << y;
    }
}

TEST_F(Draw, ATextsInkStaysInItsRect) {
    GameObject* c = Canvas();
    Label(c, {60, 100, 200, 60}, "Press E to take")->color = Color::White();
    Render();
    // The same numbers as the label's rect: x 60 to 259, y 100 to 159. The minimum of 300 keeps
    // the next check from passing on an empty picture.
    const int inside = Ink(60, 100, 260, 160);
    EXPECT_GT(inside, 300);
    EXPECT_EQ(InkAll(), inside) << "no ink outside the rect";
    // Middle-centred: about as much ink left of the centre as right of it.
    const int left = Ink(60, 100, 160, 160), right = Ink(160, 100, 260, 160);
    // The two halves meet at x 160, the rect's centre. Glyph shapes differ, so the ratio may lie
    // between 0.65 and 1.35; text aligned to one side would fall well outside that.
    EXPECT_NEAR(static_cast<double>(left) / right, 1.0, 0.35);
}

TEST_F(Draw, EveryLanguageOfTheGameDrawsInk) {
    const char* lines[] = {
        "Loading...",      "载入中...",     "загрузка...",   "Cargando...",
        "Wird geladen...", "Carregando...", "Chargement...", "Yükleniyor... ğ ş ı İ"};
    GameObject* c = Canvas();
    // One component is reused for all the lines, so each pass also checks that changing the text
    // alone is enough to redraw it.
    Text* t = Label(c, {10, 90, 300, 60}, "", 24);
    for (const char* line : lines) {
        t->text = line;
        Render();
        const int inside = Ink(10, 90, 310, 150);
        EXPECT_GT(inside, 120) << line;
        EXPECT_EQ(InkAll(), inside) << line;
    }
}

TEST_F(Draw, ChineseCharactersAreDrawnByAFontThatHasThem) {
    // A face without them would draw the same empty box for each one.
    GameObject* c = Canvas();
    Text* t = Label(c, {100, 80, 120, 80}, "中", 48);
    // One mask for each character, 120 by 80 flags telling inked pixels from empty ones. Comparing
    // the shapes finds a placeholder box, which a count of ink would accept.
    std::vector<std::vector<bool>> masks;
    for (const char* ch : {"中", "文", "钱"}) {
        t->text = ch;
        Render();
        std::vector<bool> m;
        for (int y = 80; y < 160; ++y)
            for (int x = 100; x < 220; ++x) m.push_back(Brightness(x, y) > background + 90);
        // Two blank masks would be equal as well, but this reports the missing ink by character.
        EXPECT_GT(std::count(m.begin(), m.end(), true), 100) << ch;
        masks.push_back(std::move(m));
    }
    EXPECT_NE(masks[0], masks[1]);
    EXPECT_NE(masks[1], masks[2]);
}

TEST_F(Draw, CanvasGroupAlphaBlendsWithWhatIsBelow) {
    GameObject* c = Canvas();
    auto* under = Element(c, {0, 0, 200, 200})->AddComponent<Image>();
    under->color = {0, 0, 1, 1};
    GameObject* panel = Element(c, {50, 50, 100, 100});
    auto* group = panel->AddComponent<CanvasGroup>();
    // The group's alpha applies to the opaque red child: red 255 * 0.25 is about 64, and the blue
    // below keeps 255 * 0.75, about 191.
    group->alpha = 0.25f;
    Element(panel, {0, 0, 100, 100})->AddComponent<Image>()->color = {1, 0, 0, 1};
    Render();
    EXPECT_NEAR(Px(100, 100)[0], 64, 3);
    EXPECT_NEAR(Px(100, 100)[2], 191, 3);
    // Back at full alpha, the same child must hide the blue completely, so no blending may linger
    // from the frame before.
    group->alpha = 1;
    Render();
    EXPECT_GT(Px(100, 100)[0], 250);
    EXPECT_LT(Px(100, 100)[2], 5);
    EXPECT_GT(Px(20, 20)[2], 250) << "outside the group, untouched";
}

TEST_F(Draw, OverlayCanvasesStackBySortingOrder) {
    // Created before the lower one on purpose: if creation order decided, red would end up on top.
    GameObject* high = Canvas(3);
    GameObject* low = Canvas(1);
    Element(high, {0, 0, 100, 100})->AddComponent<Image>()->color = {0, 1, 0, 1};
    Element(low, {0, 0, 100, 100})->AddComponent<Image>()->color = {1, 0, 0, 1};
    Render();
    EXPECT_GT(Px(50, 50)[1], 250) << "made first, but sorted above";
    EXPECT_LT(Px(50, 50)[0], 5);
}

TEST_F(Draw, AWorldCanvasStandsInTheSceneBehindWhatIsInFrontOfIt) {
    LookFrom({0, 0, 0}, {0, 0, 1});
    GameObject* panel = world.CreateObject("Screen");
    panel->transform()->SetPosition({0, 0, 4});
    auto* canvas = panel->AddComponent<eng::Canvas>();
    canvas->renderMode = RenderMode::WorldSpace;
    // Two units at 50 pixels a unit make a surface of 100 by 100, which the blue image below fills
    // exactly.
    canvas->worldSize = {2, 2};
    canvas->pixelsPerUnit = 50;
    Element(panel, {0, 0, 100, 100})->AddComponent<Image>()->color = {0, 0, 1, 1};
    // A small red box behind the panel, hidden by it.
    Shape(MeshShape::Box, {0, 0, 6}, {0.3f, 0.3f, 0.3f}, {1, 0, 0, 1});
    // The panel stands at depth 4 and the red box at 6, so blue at the centre shows that the
    // canvas hides scene shapes behind it. The green box at depth 2 then checks the opposite case.
    Render();
    EXPECT_GT(Px(kW / 2, kH / 2)[2], 250);
    EXPECT_LT(Px(kW / 2, kH / 2)[0], 5);
    EXPECT_LT(Px(5, 5)[2], 5) << "the panel covers only its part of the view";

    // A box between the camera and the panel hides it.
    Shape(MeshShape::Box, {0, 0, 2}, {0.3f, 0.3f, 0.3f}, {0, 1, 0, 1});
    Render();
    EXPECT_GT(Px(kW / 2, kH / 2)[1], 250);
    EXPECT_LT(Px(kW / 2, kH / 2)[2], 5);
}

TEST_F(Draw, ATextMeshShowsInTheWorldAtItsObject) {
    LookFrom({0, 0, 0}, {0, 0, 1});
    GameObject* sign = world.CreateObject("Sign");
    sign->transform()->SetPosition({0, 0, 5});
    auto* tm = sign->AddComponent<TextMesh>();
    tm->text = "Закрыто";
    tm->characterSize = 0.4f;
    tm->anchor = TextAnchor::MiddleCenter;
    Render();
    // The stricter margin of 200 counts only sums above 282, still reckoned from the fixture's
    // background constant although the camera clears to black here.
    const int near = Ink(kW / 2 - 100, kH / 2 - 40, kW / 2 + 100, kH / 2 + 40, 200);
    EXPECT_GT(near, 150);
    EXPECT_EQ(Ink(0, 0, kW, kH, 200), near) << "centred on the sign";
    // The sign is now as far behind the camera as it was in front; a projection that ignored the
    // sign of the depth would still draw it.
    sign->transform()->SetPosition({0, 0, -5});
    Render();
    EXPECT_EQ(Ink(0, 0, kW, kH, 200), 0) << "behind the camera";
}

TEST_F(Draw, AnOutlineRingsItsShapeOnlyWhileOn) {
    LookFrom({0, 0, -5}, {0, 0, 0});
    MeshRenderer* box = Shape(MeshShape::Box, {0, 0, 0}, {1, 1, 1}, {0.5f, 0.5f, 0.5f, 1});
    auto* outline = box->gameObject()->AddComponent<Outline>();
    outline->color = {0, 1, 0, 1};
    outline->width = 3;
    // The first frame is drawn without the outline, so that the box's own edge can be measured and
    // the ring's place checked against it.
    outline->SetEnabled(false);
    Render();
    // The box's right edge, found by walking out from the centre.
    int edge = kW / 2;
    while (edge < kW - 1 && Px(edge + 1, kH / 2)[0] > 100) ++edge;
    // Guards the samples up to 8 pixels past the edge, and catches a walk that ran on to the
    // picture's border.
    ASSERT_LT(edge, kW - 20);
    EXPECT_LT(Px(edge + 2, kH / 2)[1], 5) << "switched off: nothing around it";

    outline->SetEnabled(true);
    Render();
    EXPECT_EQ(renderer.stats().outlined, 1);
    // With a width of 3 the ring covers the pixel 2 past the edge but not the one 8 past it. Its
    // red must be near 0, which tells it from the box's grey.
    EXPECT_GT(Px(edge + 2, kH / 2)[1], 250) << "a green ring just outside";
    EXPECT_LT(Px(edge + 2, kH / 2)[0], 5);
    EXPECT_LT(Px(edge + 8, kH / 2)[1], 5) << "no wider than its width";
    EXPECT_NEAR(Px(kW / 2, kH / 2)[1], 128, 3) << "the shape itself keeps its colour";
}

TEST_F(Draw, TheSunCastsAShadowUnderABox) {
    LookFrom({0, 4, -8}, {0, 0, 0}, {0.4f, 0.5f, 0.6f, 1});
    GameObject* sun = world.CreateObject("Sun");
    sun->transform()->SetEulerAngles({90, 0, 0});  // straight down
    sun->AddComponent<Light>();
    Shape(MeshShape::Plane, {0, 0, 0}, {2, 1, 2}, {0.8f, 0.8f, 0.8f, 1}, false);
    Shape(MeshShape::Box, {0, 2.5f, 0}, {1.2f, 0.3f, 1.2f}, {0.8f, 0.2f, 0.2f, 1}, false);
    Camera* cam = Camera::main();
    // The ground under the box's front half is seen below the box.
    const Vec3 under = cam->WorldToScreenPoint({0, 0, -0.4f});
    // Three units to the side is well clear of the box, which reaches only 0.6 from the centre, so
    // this is the same ground in full sun.
    const Vec3 open = cam->WorldToScreenPoint({3, 0, -0.4f});
    Render();
    const int shaded = Brightness(static_cast<int>(under.x), static_cast<int>(under.y));
    const int lit = Brightness(static_cast<int>(open.x), static_cast<int>(open.y));
    EXPECT_GT(renderer.stats().shadowCasters, 0);
    EXPECT_LT(shaded, lit - 150) << "in the box's shadow";
    // The same pixel without shadows must match the open ground. That proves the darkness came
    // from the shadow and not from the angle or the material.
    renderer.settings.shadows = false;
    Render();
    const int unshaded = Brightness(static_cast<int>(under.x), static_cast<int>(under.y));
    EXPECT_NEAR(unshaded, lit, 6) << "no shadows, no shade";
}

// A camera's own shadow reach: a box's shadow far ahead is drawn with the
// renderer's reach and gone with a camera reaching only a few units.
TEST_F(Draw, ACamerasShortShadowReachEndsTheShadowsBeyondIt) {
    Camera* cam = LookFrom({0, 6, -4}, {0, 0, 12}, {0.4f, 0.5f, 0.6f, 1});
    GameObject* sun = world.CreateObject("Sun");
    sun->transform()->SetEulerAngles({90, 0, 0});  // straight down
    sun->AddComponent<Light>();
    Shape(MeshShape::Plane, {0, 0, 10}, {4, 1, 4}, {0.8f, 0.8f, 0.8f, 1}, false);
    Shape(MeshShape::Box, {0, 2, 14}, {2, 0.3f, 2}, {0.8f, 0.2f, 0.2f, 1}, false);
    // The box's footprint runs from z 13 to 15, so this point lies just inside its near edge; the
    // open point at x 4 is beyond its half width of 1.
    const Vec3 under = cam->WorldToScreenPoint({0, 0, 13.2f});
    const Vec3 open = cam->WorldToScreenPoint({4, 0, 13.2f});
    auto at = [&](Vec3 p) { return Brightness(static_cast<int>(p.x), static_cast<int>(p.y)); };
    Render();
    ASSERT_LT(at(under), at(open) - 150) << "the box's shadow, 17 units ahead";
    // Set on the camera, not in the renderer's settings, which stay as they were for the first
    // frame.
    cam->shadowDistance = 4;
    Render();
    EXPECT_NEAR(at(under), at(open), 6) << "beyond a reach of 4 the sun lights everything";
}

// A booth's wall standing on its floor, the sun slanting in over it from
// the far side: the strip of floor along the wall's foot and the back wall
// beside it are in the wall's shade all along, with no teeth of sunlight
// leaking in where the wall meets them (the shadow map's depth pushed back
// too far on the wall's steep faces let them through).
TEST_F(Draw, NoSunLeaksInWhereAWallMeetsTheFloor) {
    for (const int resolution : {1024, 2048}) {
        SCOPED_TRACE(resolution);
        // Each round builds its own camera, sun and walls, so the previous round's must go first
        // or they would be drawn and cast shadows too.
        world.UnloadSceneObjects();
        renderer.settings.shadowResolution = resolution;
        // The coarse map is tested with hard shadows and the fine one with soft shadows.
        renderer.settings.softShadows = resolution > 1024;
        LookFrom({-0.6f, 1.3f, -0.6f}, {1.4f, 0.1f, 0.6f}, {0.4f, 0.5f, 0.6f, 1});
        GameObject* sun = world.CreateObject("Sun");
        sun->transform()->SetEulerAngles({50, -30, 0});
        sun->AddComponent<Light>();
        const Color wall{0.8f, 0.78f, 0.7f, 1};
        // The floor's top lies at y 0.1 and the inner faces of both walls at 1.4. The points below
        // sit a millimetre off the floor and the back wall, and 2 cm from the side wall.
        Shape(MeshShape::Box, {0, 0.05f, 0}, {2.88f, 0.1f, 2.88f}, {0.7f, 0.5f, 0.3f, 1}, false);
        Shape(MeshShape::Box, {1.45f, 1.3f, 0}, {0.1f, 2.5f, 3}, wall, false);
        Shape(MeshShape::Box, {0, 1.3f, 1.45f}, {3, 2.5f, 0.1f}, wall, false);
        Camera* cam = Camera::main();
        // Two centimetres from the wall's inner face, on the floor and up the back wall.
        std::vector<Vec3> foot;
        // About 250 points along the floor and 210 up the back wall, a centimetre apart, so that a
        // narrow tooth of light cannot slip between them.
        for (float z = -1.2f; z <= 1.3f; z += 0.01f) foot.push_back({1.38f, 0.101f, z});
        for (float y = 0.2f; y <= 2.3f; y += 0.01f) foot.push_back({1.38f, y, 1.399f});
        auto brightest = [&] {
            // Keeps the highest value, not an average, so a single leaking pixel is enough to fail
            // the test.
            int most = 0, seen = 0;
            for (const Vec3& p : foot) {
                const Vec3 at = cam->WorldToScreenPoint(p);
                // Points behind the camera or outside the picture are skipped, because Px would
                // read beyond the image for them.
                if (at.z <= 0 || at.x < 0 || at.y < 0 || at.x >= kW || at.y >= kH) continue;
                ++seen;
                most = std::max(most, Brightness(static_cast<int>(at.x), static_cast<int>(at.y)));
            }
            // Without this a camera that missed the wall would return 0 and pass. It is an EXPECT
            // because a fatal assertion cannot be used in a function that returns a value.
            EXPECT_GT(seen, 300) << "the wall's foot is in the picture";
            return most;
        };
        const Vec3 deep = cam->WorldToScreenPoint({1.0f, 0.101f, 0});  // well inside the shade
        // The unshadowed frame gives the reference for sunlit floor at this point. Shadows must be
        // on again before the next Render, which both remaining checks read.
        renderer.settings.shadows = false;
        Render();
        const int sunlit = Brightness(static_cast<int>(deep.x), static_cast<int>(deep.y));
        renderer.settings.shadows = true;
        Render();
        const int shaded = Brightness(static_cast<int>(deep.x), static_cast<int>(deep.y));
        ASSERT_LT(shaded, sunlit - 60) << "the floor by the wall is in its shade";
        EXPECT_LT(brightest(), shaded + 30) << "sunlight along the wall's foot";
    }
}

// A lamp lights every surface its light reaches, however far the surface's
// middle is: a wide floor lit near its edge, a long plank turned on its side
// lit at its end. No sun, so the lamp's light alone shows.
TEST_F(Draw, ALampLightsTheFarEndOfABigSurface) {
    struct Case {
        const char* what;
        MeshShape shape;
        Vec3 scale, turn, lit;
    };
    // The quarter turn lays the plank's 20 units along z, so z 8 is near its end. Both lit points
    // are 8 units from the shape's middle while the lamp reaches only 2, so judging by the middle
    // would leave them dark.
    const Case cases[] = {
        {"a wide floor near its edge", MeshShape::Plane, {20, 1, 20}, {0, 0, 0}, {8, 0, 0}},
        {"a long plank turned a quarter", MeshShape::Box, {20, 0.1f, 1}, {0, 90, 0}, {0, 0, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        world.UnloadSceneObjects();
        LookFrom(c.lit + Vec3{0, 3, -3}, c.lit);
        MeshRenderer* floor = Shape(c.shape, {0, 0, 0}, c.scale, {0.8f, 0.8f, 0.8f, 1}, false);
        floor->transform()->SetEulerAngles(c.turn);
        Camera* cam = Camera::main();
        // Raised by 0.05, the height of the plank's top face above its middle.
        const Vec3 at = cam->WorldToScreenPoint(c.lit + Vec3{0, 0.05f, 0});
        Render();
        // Taken before the lamp exists, this is the shape's colour without any lamp, the base for
        // the comparison below.
        const int dark = Brightness(static_cast<int>(at.x), static_cast<int>(at.y));
        GameObject* lamp = world.CreateObject("Lamp");
        lamp->transform()->SetPosition(c.lit + Vec3{0, 1, 0});
        auto* l = lamp->AddComponent<Light>();
        l->type = LightType::Point;
        l->range = 2;
        l->intensity = 2;
        Render();
        const int lit = Brightness(static_cast<int>(at.x), static_cast<int>(at.y));
        EXPECT_GT(lit, dark + 100) << "under the lamp";
    }
}

// The shadow map is drawn again only when a caster or the sun moved; the
// shade on the ground always follows the box.
TEST_F(Draw, AShadowFollowsItsBoxWhileTheStillMapIsKept) {
    LookFrom({0, 4, -8}, {0, 0, 0}, {0.4f, 0.5f, 0.6f, 1});
    GameObject* sun = world.CreateObject("Sun");
    sun->transform()->SetEulerAngles({90, 0, 0});  // straight down
    sun->AddComponent<Light>();
    Shape(MeshShape::Plane, {0, 0, 0}, {2, 1, 2}, {0.8f, 0.8f, 0.8f, 1}, false);
    MeshRenderer* box =
        Shape(MeshShape::Box, {0, 2.5f, 0}, {1.2f, 0.3f, 1.2f}, {0.8f, 0.2f, 0.2f, 1}, false);
    Camera* cam = Camera::main();
    // A lies under the box's starting place and B is 3 units to its right. Both are turned into
    // pixels once, and those two pixels are read in every step.
    const Vec3 a = cam->WorldToScreenPoint({0, 0, -0.4f});
    const Vec3 b = cam->WorldToScreenPoint({3, 0, -0.4f});
    auto at = [&](Vec3 p) { return Brightness(static_cast<int>(p.x), static_cast<int>(p.y)); };
    Render();
    const int lit = at(b);
    // This first frame also draws the shadow map that the first two steps expect to find kept.
    ASSERT_LT(at(a), lit - 150) << "no shadow to begin with";

    struct Step {
        const char* what;
        std::function<void()> change;
        int passes;  // shadow passes the frame after the change draws
        bool shadeAtA, shadeAtB;
    };
    // The steps build on one another: each starts from the scene the last one left, so they cannot
    // be reordered or run alone.
    const Step steps[] = {
        {"nothing moved", [] {}, 0, true, false},
        // The sun's square moves in steps: a stride within one keeps the map.
        {"the camera stepped a stride",
         [&] {
             // The camera moves without turning, so from here on the two pixels show ground 0.4
             // further right, at x 0.4 and 3.4. Both still fall within the box's reach of 0.6
             // around x 0 and x 3.
             cam->transform()->SetPosition({0.4f, 4, -8});
         },
         0, true, false},
        {"the box moved over B",
         [&] {
             // The footprint is now x 2.4 to 3.6, over B only. A moved caster makes the kept map
             // stale, hence one pass.
             box->transform()->SetPosition({3, 2.5f, 0});
         },
         1, false, true},
        {"nothing moved again", [] {}, 0, false, true},
        {"the box grew over both",
         [&] {
             // Five units wide around x 1.5, the box covers x -1 to 4 and so shades both points.
             box->transform()->SetPosition({1.5f, 2.5f, 0});
             box->transform()->SetLocalScale({5, 0.3f, 1.2f});
         },
         1, true, true},
        // Slanted, the sun throws the shade off the box's footprint.
        {"the sun slanted",
         [&] {
             // At 55 degrees the shade of a box 2.5 up slides about 2.5 / tan 55 = 1.75 units
             // along z, while the box is only 1.2 deep, so both points come into the sun.
             sun->transform()->SetEulerAngles({55, 0, 0});
         },
         1, false, false},
        {"the sun back, the box hidden",
         [&] {
             // With the sun overhead again the box would shade both points, so light on them shows
             // that a disabled caster left the map.
             sun->transform()->SetEulerAngles({90, 0, 0});
             box->SetEnabled(false);
         },
         1, false, false},
    };
    for (const Step& s : steps) {
        s.change();
        Render();
        // Checked along with the shade: the count alone would accept a stale map, and the shade
        // alone a map redrawn at every frame.
        EXPECT_EQ(renderer.stats().shadowPasses, s.passes) << s.what;
        EXPECT_EQ(at(a) < lit - 150, s.shadeAtA) << s.what << ": A at " << at(a);
        EXPECT_EQ(at(b) < lit - 150, s.shadeAtB) << s.what << ": B at " << at(b);
    }
}

TEST_F(Draw, AHundredElementsAndTwentyTextsAreOneDrawCall) {
    GameObject* c = Canvas();
    // A grid of ten by ten cells, 30 by 20 pixels each; the last image ends at 295, 195, so all of
    // them are inside the picture.
    for (int i = 0; i < 100; ++i)
        Element(c, {static_cast<float>(i % 10) * 30, static_cast<float>(i / 10) * 20, 25, 15})
            ->AddComponent<Image>()
            ->color = {0.2f, 0.3f, 0.4f, 1};
    for (int i = 0; i < 20; ++i) Label(c, {0, static_cast<float>(i) * 11, 300, 11}, "Next", 9);
    Render();
    // Images and glyphs have to share one batch for this to hold. The two counts after it make
    // sure that nothing was dropped to get there.
    EXPECT_EQ(renderer.stats().ui.drawCalls, 1);
    EXPECT_EQ(renderer.stats().ui.images, 100);
    EXPECT_EQ(renderer.stats().ui.texts, 20);
}

TEST_F(Draw, AfterALostContextEverythingIsMadeAgain) {
    GameObject* c = Canvas();
    Element(c, {10, 10, 50, 50})->AddComponent<Image>()->color = {1, 1, 0, 1};
    Label(c, {80, 10, 200, 50}, "Kapat");
    DesktopWindow fresh;  // outlives the renderer, whose last objects live in its context
    Renderer r;
    r.Draw(world, kW, kH);
    r.ReadPixels(kW, kH, img);
    // A copy, because the next ReadPixels writes over img.
    const std::vector<uint8_t> before = img;
    // What a phone does: the old context and its objects are gone; a new one is current.
    r.Reset();
    std::string err;
    ASSERT_TRUE(fresh.OpenOffscreen(kW, kH, err)) << err;
    r.Draw(world, kW, kH);
    r.ReadPixels(kW, kH, img);
    // Byte for byte, so the image and the label's glyphs must both come back exactly as they were.
    EXPECT_EQ(img, before);
}

TEST_F(Draw, TheAdvertOverlayCoversTheGameWithItsLabelAndButton) {
    Element(Canvas(), {0, 0, kW, kH})->AddComponent<Image>()->color = {0, 1, 0, 1};
    auto owned = std::make_unique<DesktopOverlayPresenter>();
    // Kept because the unique_ptr is moved into the runner on the next line. The painter uses this
    // pointer too, so Render may be called only while the runner lives.
    DesktopOverlayPresenter* presenter = owned.get();
    OverlayRunner runner(std::move(owned));
    renderer.AddPainter([presenter](UiPainter& p, int w, int h) { presenter->Paint(p, w, h); });
    // The painter is already registered, so this frame shows that it leaves the game untouched
    // while no overlay is up.
    Render();
    EXPECT_GT(Px(kW / 2, kH / 2)[1], 250) << "nothing up yet";

    runner.Show("Rewarded video", "A video would play here.", 6, false, nullptr);
    Render();
    // Asked for the same size as the picture, so its rects can be used directly as pixel
    // coordinates.
    const auto l = presenter->LayoutFor(kW, kH);
    EXPECT_LT(Px(2, 2)[1], 120) << "the game is shaded under the panel";
    const Vec2 inPanel{l.panel.x + 3, l.panel.center().y};
    EXPECT_LT(Px(static_cast<int>(inPanel.x) + 3, static_cast<int>(inPanel.y))[1], 60);
    // Counts near-white pixels. The pure green of the game sums to 255 and so can never pass for
    // lettering at a limit of 500.
    auto inkIn = [&](const Rect& r) {
        int n = 0;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.yMax()); ++y)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.xMax()); ++x)
                n += Px(x, y)[0] + Px(x, y)[1] + Px(x, y)[2] > 500;
        return n;
    };
    EXPECT_GT(inkIn(l.title), 30) << "the title is written";
    EXPECT_GT(inkIn(l.button), 10) << "the close button is labelled";
    // The tag's lettering is dark, so here the pixels low in red are counted instead of the bright
    // ones.
    const int tagDark = [&] {
        int n = 0;
        for (int y = static_cast<int>(l.tag.y); y < static_cast<int>(l.tag.yMax()); ++y)
            for (int x = static_cast<int>(l.tag.x); x < static_cast<int>(l.tag.xMax()); ++x)
                n += Px(x, y)[0] < 80;
        return n;
    }();
    EXPECT_GT(tagDark, 15) << "dark letters on the Advertisement tag";
}
