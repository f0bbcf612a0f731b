// The interface's geometry, built without a GL context: where images and
// texts land, what order canvases and siblings come in, how fill amounts,
// transparency groups and control tints show, and how the quads batch.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/core/Camera.h"
#include "engine/render/SceneScan.h"
#include "engine/render/UiRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMesh.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UiTestKit.h"

using namespace eng;

namespace {

// Starts inside out, with the minimum at 1e30 and the maximum at -1e30, so the first Add sets both
// corners to that point. A box that was given no points stays inside out, with x0 greater than x1.
struct Bounds {
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    void Add(float x, float y) {
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
    }
};

// One scene with one renderer kept for the object's whole life. A second Build therefore goes to a
// renderer that has already drawn, which is how the tests below see changes made between frames.
// Starting from nothing takes a new Built.
struct Built {
    uitest::Scene scene{1000, 500};
    UiRenderer ui;
    SceneScan scan;

    // Collect has to come first: the renderer reads the canvas and text lists that the scan has
    // just gathered. The lists stay in scan afterwards, so another renderer can be handed the same
    // frame.
    void Build() {
        scan.Collect(scene.world);
        ui.Build(scan.canvases, scan.texts, {}, Camera::main(), 1000, 500);
    }
    // Hands out a reference into the batch, not a copy, so what it shows changes with the next
    // Build. Use ScreenOf to keep a frame for comparison.
    const std::vector<UiBatch::Vertex>& Screen() const {
        return ui.batch().vertices(UiPass::Screen);
    }
    // The box of the screen pass's vertices from `first`, `count` of them.
    Bounds Box(size_t first, size_t count) const {
        // There is no range check here, so callers make sure of the vertex count before asking for
        // a box.
        Bounds b;
        for (size_t i = first; i < first + count; ++i) b.Add(Screen()[i].x, Screen()[i].y);
        return b;
    }
};

// Two by two pixels at four bytes each make the 16 bytes, all 255, so the picture is plain opaque
// white and leaves an image's own colour as it was.
std::shared_ptr<const Sprite> Picture() {
    std::string err;
    auto s = Sprite::FromPixels(2, 2, std::vector<uint8_t>(16, 255), err);
    return s;
}

}  // namespace

TEST(InterfaceBuild, AnImageIsAQuadOverItsRectOnTheScreen) {
    Built b;
    GameObject* canvas = b.scene.MakeCanvas("Canvas");
    GameObject* el = b.scene.MakeElement("Box", canvas, {100, 50, 200, 80});
    el->AddComponent<Image>()->color = {1, 0, 0, 1};
    b.Build();
    // A quad is two triangles with their corners written out, hence six vertices. The later tests
    // count in the same sixes.
    ASSERT_EQ(b.Screen().size(), 6u);
    Bounds box = b.Box(0, 6);
    EXPECT_FLOAT_EQ(box.x0, 100);
    EXPECT_FLOAT_EQ(box.y0, 50);
    // The element's rect is x, y, width, height from the lower left: 100 + 200 = 300 across and 50
    // + 80 = 130 up.
    EXPECT_FLOAT_EQ(box.x1, 300);
    EXPECT_FLOAT_EQ(box.y1, 130);
    EXPECT_EQ(b.Screen()[0].r, 255);
    EXPECT_EQ(b.Screen()[0].g, 0);

    // Scaled with the screen: a 500-pixel-high reference on a 500-high screen
    // is 1, on a canvas referenced at 250 high everything doubles.
    auto* scaler = canvas->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {500, 250};
    // A match of 1 goes by height. The widths give the same ratio here, 1000 / 500 = 2, so the
    // factor is 2 whichever side counts: the left edge goes from 100 to 200 and the top from 130
    // to 260.
    scaler->matchWidthOrHeight = 1;
    b.Build();
    box = b.Box(0, 6);
    EXPECT_FLOAT_EQ(box.x0, 200);
    EXPECT_FLOAT_EQ(box.y1, 260);
}

TEST(InterfaceBuild, CanvasesDrawBySortingOrderThenHierarchyAndLaterSiblingsOnTop) {
    Built b;
    // Made in this order; each canvas's one image is told apart by its red.
    GameObject* top = b.scene.MakeCanvas("Top", 5);
    GameObject* first = b.scene.MakeCanvas("First", 0);
    GameObject* second = b.scene.MakeCanvas("Second", 0);
    // The images share one rect, so they cover each other and nothing but their order in the
    // vertex list tells which ends up on top.
    auto add = [&](GameObject* parent, float red) {
        b.scene.MakeElement("E", parent, {0, 0, 10, 10})->AddComponent<Image>()->color = {red, 0, 0,
                                                                                          1};
    };
    add(top, 0.8f);
    add(first, 0.2f);
    add(second, 0.4f);
    add(second, 0.6f);  // a later sibling in the same canvas
    b.Build();
    ASSERT_EQ(b.Screen().size(), 24u);
    std::vector<int> reds;
    // The first vertex of each quad stands for it. Reds come back as bytes: 0.2 x 255 = 51, then
    // 102, 153 and 204. Top was made first but has order 5, so its 204 comes last.
    for (size_t q = 0; q < 4; ++q) reds.push_back(b.Screen()[q * 6].r);
    EXPECT_EQ(reds, (std::vector<int>{51, 102, 153, 204}));

    // Swapping the hierarchy order of the two unsorted canvases swaps their drawing.
    second->transform()->SetSiblingIndex(first->transform()->GetSiblingIndex());
    b.Build();
    reds.clear();
    for (size_t q = 0; q < 4; ++q) reds.push_back(b.Screen()[q * 6].r);
    // Second's two images move ahead together and keep their own order. Top stays last, since the
    // sorting order outranks the hierarchy.
    EXPECT_EQ(reds, (std::vector<int>{102, 153, 51, 204}));
}

TEST(InterfaceBuild, SwitchedOffElementsAndCanvasesDrawNothing) {
    Built b;
    GameObject* canvas = b.scene.MakeCanvas("Canvas");
    GameObject* panel = b.scene.MakeElement("Panel", canvas, {0, 0, 100, 100});
    panel->AddComponent<Image>();
    b.scene.MakeElement("Child", panel, {0, 0, 10, 10})->AddComponent<Image>();
    b.Build();
    EXPECT_EQ(b.Screen().size(), 12u);
    panel->GetComponent<Image>()->SetEnabled(false);
    b.Build();
    EXPECT_EQ(b.Screen().size(), 6u) << "a switched-off image hides only itself";
    panel->SetActive(false);
    b.Build();
    EXPECT_EQ(b.Screen().size(), 0u) << "an inactive object hides its children";
    // The panel goes back on first, so that the empty result below comes from the canvas being
    // off. The child's image would draw six vertices otherwise.
    panel->SetActive(true);
    canvas->GetComponent<Canvas>()->SetEnabled(false);
    b.Build();
    EXPECT_EQ(b.Screen().size(), 0u);
}

TEST(InterfaceBuild, FilledImagesShowTheirAmount) {
    struct Case {
        FillMethod method;
        float amount;
        float wantX1, wantY1;  // of a 100 x 100 image at the origin
        size_t triangles;
    };
    // A quarter of the circle spans two eighths and needs two triangles, the same count as a full
    // image, so the box has to be checked along with the count. An amount of 0 gives no vertices
    // at all.
    const Case cases[] = {
        {FillMethod::Horizontal, 0.25f, 25, 100, 2}, {FillMethod::Vertical, 0.6f, 100, 60, 2},
        {FillMethod::Radial360, 0.25f, 100, 100, 2},  // twelve to three o'clock
        {FillMethod::Radial360, 0.1f, 0, 0, 1},       // less than an eighth: one sliver
        {FillMethod::Radial360, 1.0f, 100, 100, 2},   // full: a plain quad
        {FillMethod::Horizontal, 0.0f, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // A new scene and renderer for each case, so that no vertices come from the fill before.
        Built b;
        GameObject* canvas = b.scene.MakeCanvas("Canvas");
        auto* img = b.scene.MakeElement("Bar", canvas, {0, 0, 100, 100})->AddComponent<Image>();
        img->type = ImageType::Filled;
        img->fillMethod = c.method;
        img->fillAmount = c.amount;
        b.Build();
        EXPECT_EQ(b.Screen().size(), c.triangles * 3)
            << static_cast<int>(c.method) << " " << c.amount;
        // A wantX1 of 0 marks a case whose box is not compared here. For the amount of 0 there is
        // no box, and the sliver's is worked out after the loop.
        if (c.triangles == 0 || c.wantX1 == 0) continue;
        Bounds box = b.Box(0, b.Screen().size());
        EXPECT_NEAR(box.x1, c.wantX1, 0.01) << static_cast<int>(c.method) << " " << c.amount;
        EXPECT_NEAR(box.y1, c.wantY1, 0.01) << static_cast<int>(c.method) << " " << c.amount;
    }
    // The radial sliver runs from twelve o'clock toward one: right of the centre, up top.
    Built b;
    GameObject* canvas = b.scene.MakeCanvas("Canvas");
    auto* img = b.scene.MakeElement("Clock", canvas, {0, 0, 100, 100})->AddComponent<Image>();
    img->type = ImageType::Filled;
    img->fillMethod = FillMethod::Radial360;
    img->fillAmount = 0.1f;
    b.Build();
    Bounds box = b.Box(0, 3);
    EXPECT_FLOAT_EQ(box.x0, 50);
    EXPECT_FLOAT_EQ(box.y0, 50);
    // A tenth of the turn is 36 degrees, short of the corner at 45, so the sliver's far edge ends
    // on the top side. With half a side of 50 that is 50 + 50 x tan(36 degrees), about 86.3.
    EXPECT_NEAR(box.x1, 50 + 50 * std::tan(0.1f * 2 * kPi), 0.01);
    EXPECT_FLOAT_EQ(box.y1, 100);
}

TEST(InterfaceBuild, TransparencyGroupsAndControlStatesTintWhatTheyHold) {
    Built b;
    GameObject* canvas = b.scene.MakeCanvas("Canvas");
    GameObject* panel = b.scene.MakeElement("Panel", canvas, {0, 0, 100, 100});
    auto* group = panel->AddComponent<CanvasGroup>();
    group->alpha = 0.5f;
    GameObject* inner = b.scene.MakeElement("Inner", panel, {0, 0, 50, 50});
    // A group inside a group: the alphas multiply down the tree and then with the image's own, 0.8
    // x 0.5 x 0.5 = 0.2, which is 51 as a byte.
    inner->AddComponent<CanvasGroup>()->alpha = 0.5f;
    inner->AddComponent<Image>()->color = {1, 1, 1, 0.8f};
    b.Build();
    ASSERT_EQ(b.Screen().size(), 6u);
    EXPECT_EQ(b.Screen()[0].a, 51) << "0.8 x 0.5 x 0.5";

    inner->GetComponent<CanvasGroup>()->ignoreParentGroups = true;
    b.Build();
    EXPECT_EQ(b.Screen()[0].a, 102) << "only its own group counts";

    // A control that can't be used shows its disabled tint.
    group->alpha = 1;
    // Both groups go back to 1 so that the alpha checked below comes from the image's 0.8 and the
    // control's tint alone.
    inner->GetComponent<CanvasGroup>()->alpha = 1;
    auto* sel = inner->AddComponent<Selectable>();
    sel->colors.disabledColor = {0.5f, 0.5f, 0.5f, 0.5f};
    b.Build();
    // The disabled colour is already set but the control can still be used, so the image has to
    // stay untinted.
    EXPECT_EQ(b.Screen()[0].r, 255);
    sel->interactable = false;
    b.Build();
    // Half of 255 is 127.5, and the byte is rounded up rather than cut off to 127.
    EXPECT_EQ(b.Screen()[0].r, 128);
    EXPECT_EQ(b.Screen()[0].a, 102) << "0.8 x 0.5";
}

TEST(InterfaceBuild, AToggleShowsItsTickOnlyWhileOn) {
    Built b;
    GameObject* canvas = b.scene.MakeCanvas("Canvas");
    GameObject* box = b.scene.MakeElement("Toggle", canvas, {0, 0, 40, 40});
    box->AddComponent<Image>();
    auto* tick = b.scene.MakeElement("Tick", box, {10, 10, 20, 20})->AddComponent<Image>();
    auto* toggle = box->AddComponent<Toggle>();
    // The tick is an ordinary image until the toggle is given it as its graphic. From then on the
    // toggle decides whether it shows: six vertices are the box alone, twelve the box and the
    // tick.
    toggle->graphic = tick;
    b.scene.world.StepFrames(1);
    b.Build();
    EXPECT_EQ(b.Screen().size(), 6u);
    // No world step comes between this call and the build, so the tick has to show at once,
    // without waiting for a frame's update.
    toggle->SetIsOn(true);
    b.Build();
    EXPECT_EQ(b.Screen().size(), 12u);
}

TEST(InterfaceBuild, SolidImagesAndTextsShareABatchAndPicturesBreakIt) {
    Built b;
    GameObject* canvas = b.scene.MakeCanvas("Canvas");
    for (int i = 0; i < 30; ++i)
        b.scene.MakeElement("E", canvas, {static_cast<float>(i * 10), 0, 8, 8})
            ->AddComponent<Image>();
    auto* label = b.scene.MakeElement("Label", canvas, {0, 100, 300, 40})->AddComponent<Text>();
    label->text = "Press E to take the stamp.";
    b.Build();
    EXPECT_EQ(b.ui.batch().commands(UiPass::Screen).size(), 1u);
    // The thirty squares account for 180 vertices. More than that proves the label's glyphs are in
    // the one command too, since a label that drew nothing would also leave a single batch.
    EXPECT_GT(b.Screen().size(), 30u * 6);

    const auto pic = Picture();
    auto* picture = b.scene.MakeElement("Picture", canvas, {0, 200, 50, 50})->AddComponent<Image>();
    picture->sprite = pic;
    b.scene.MakeElement("After", canvas, {0, 300, 5, 5})->AddComponent<Image>();
    b.Build();
    const auto& cmds = b.ui.batch().commands(UiPass::Screen);
    // The last image is plain again but can't join the first command: it comes after the picture,
    // and merging would draw it too early. So the order costs three commands: plain, picture,
    // plain.
    ASSERT_EQ(cmds.size(), 3u);
    EXPECT_EQ(cmds[0].slot, 0u);
    EXPECT_NE(cmds[1].slot, 0u);
    EXPECT_EQ(cmds[2].slot, 0u);
}

// A panel across the screen is drawn by its colour alone, apart from the
// batch; the small plain images and the text around it still share theirs.
TEST(InterfaceBuild, ABigPlainPanelDrawsWithoutTheAtlas) {
    Built b;
    GameObject* canvas = b.scene.MakeCanvas("Canvas");
    b.scene.MakeElement("Small", canvas, {0, 0, 100, 100})->AddComponent<Image>();
    // The band is made between the small image and the label, so its own command cuts the shared
    // batch in two. Moving it to either end of the canvas would leave two commands, not three.
    b.scene.MakeElement("Band", canvas, {0, 100, 1280, 280})->AddComponent<Image>();
    auto* label = b.scene.MakeElement("Label", canvas, {0, 400, 300, 40})->AddComponent<Text>();
    label->text = "Border checkpoint";
    b.scene.MakeElement("Dot", canvas, {0, 500, 8, 8})->AddComponent<Image>();
    b.Build();
    const auto& cmds = b.ui.batch().commands(UiPass::Screen);
    ASSERT_EQ(cmds.size(), 3u);
    EXPECT_EQ(cmds[0].slot, 0u);
    EXPECT_EQ(cmds[0].count, 6u) << "the small image alone before the band";
    EXPECT_EQ(cmds[1].slot, UiBatch::kSolidSlot);
    EXPECT_EQ(cmds[1].count, 6u);
    EXPECT_EQ(cmds[2].slot, 0u) << "the text and the dot after it";
}

TEST(InterfaceBuild, TextSitsInItsRectByItsAlignment) {
    Built b;
    GameObject* canvas = b.scene.MakeCanvas("Canvas");
    // The box runs from 200 to 600 across and from 100 to 300 up, with its centre at 400, 200. The
    // label is the one thing on the canvas, so the box of the whole screen pass is the box of its
    // ink.
    auto* text = b.scene.MakeElement("Label", canvas, {200, 100, 400, 200})->AddComponent<Text>();
    text->text = "Cargando...";
    text->fontSize = 30;
    // Where the ink should sit: against the box's left, centre or right
    // (-1, 0, 1), and its bottom, middle or top, within a few pixels.
    struct Case {
        TextAnchor anchor;
        int h, v;
    };
    const Case cases[] = {{TextAnchor::UpperLeft, -1, 1},
                          {TextAnchor::MiddleCenter, 0, 0},
                          {TextAnchor::LowerRight, 1, -1}};
    for (const Case& c : cases) {
        // The same label and renderer serve each case, so the new alignment also has to be noticed
        // after a frame that was drawn with the old one.
        text->alignment = c.anchor;
        b.Build();
        ASSERT_FALSE(b.Screen().empty());
        const Bounds ink = b.Box(0, b.Screen().size());
        const int a = static_cast<int>(c.anchor);
        EXPECT_GE(ink.x0, 200) << a;
        EXPECT_LE(ink.x1, 600) << a;
        EXPECT_GE(ink.y0, 100) << a;
        EXPECT_LE(ink.y1, 300) << a;
        const float sideX = c.h < 0 ? ink.x0 : c.h > 0 ? ink.x1 : (ink.x0 + ink.x1) / 2;
        // From the centre, half the width either way: -1 gives 200, 0 gives 400, 1 gives 600. The
        // height below works alike, with 100 either way from 200.
        EXPECT_NEAR(sideX, 400 + 200 * static_cast<float>(c.h), 6) << a;
        const float sideY = c.v < 0 ? ink.y0 : c.v > 0 ? ink.y1 : (ink.y0 + ink.y1) / 2;
        EXPECT_NEAR(sideY, 200 + 100 * static_cast<float>(c.v), 14) << a;
    }
}

TEST(InterfaceBuild, WorldCanvasesAndTextMeshesGoInTheWorldPassNearestLast) {
    Built b;
    GameObject* cam = b.scene.world.CreateObject("Camera");
    cam->AddComponent<Camera>();
    GameObject* screen = b.scene.world.CreateObject("Screen");
    screen->transform()->SetPosition({0, 0, 5});
    auto* canvas = screen->AddComponent<Canvas>();
    canvas->renderMode = RenderMode::WorldSpace;
    canvas->worldSize = {2, 1};
    // At 100 pixels a unit the 2 x 1 canvas is 200 x 100 pixels, so the image below covers it
    // exactly and its corners can stand for the canvas's own.
    canvas->pixelsPerUnit = 100;
    auto* bg = b.scene.MakeElement("Bg", screen, {0, 0, 200, 100})->AddComponent<Image>();
    bg->color = {0, 0, 1, 1};
    GameObject* sign = b.scene.world.CreateObject("Sign");
    sign->transform()->SetPosition({0, 0, 3});
    auto* tm = sign->AddComponent<TextMesh>();
    tm->text = "Dodududur";
    tm->characterSize = 0.5f;
    b.Build();
    // A world canvas and a text mesh must add nothing to the screen pass, or they would be drawn a
    // second time, flat over the picture.
    EXPECT_TRUE(b.Screen().empty());
    const auto& world = b.ui.batch().vertices(UiPass::World);
    // The panel takes the first six vertices. There must be more, or the loops over the sign's
    // glyphs would pass without checking anything.
    ASSERT_GT(world.size(), 6u);
    // The panel, farther, first: its corners in the world are its size about its place.
    float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_FLOAT_EQ(world[i].z, 5);
        x0 = std::min(x0, world[i].x);
        x1 = std::max(x1, world[i].x);
        y0 = std::min(y0, world[i].y);
        y1 = std::max(y1, world[i].y);
    }
    // The canvas is centred on its object, so a width of 2 reaches from -1 to 1 and a height of 1
    // from -0.5 to 0.5.
    EXPECT_NEAR(x0, -1, 1e-4);
    EXPECT_NEAR(x1, 1, 1e-4);
    EXPECT_NEAR(y0, -0.5f, 1e-4);
    EXPECT_NEAR(y1, 0.5f, 1e-4);
    for (size_t i = 6; i < world.size(); ++i) EXPECT_FLOAT_EQ(world[i].z, 3) << "the sign's glyphs";
    // Upper-left anchored at the sign: the text hangs right of it and below it.
    for (size_t i = 6; i < world.size(); ++i) {
        EXPECT_GE(world[i].x, -0.01f);
        EXPECT_LE(world[i].y, 0.01f);
    }
}

namespace {

// A small screen kept between frames: a panel under a transparency group
// with a button, its label, a bar filled by amount and a strip stretched
// across the canvas.
struct Desk {
    // The scene in here holds the objects that the pointers below refer to, so they are good only
    // as long as this Desk is.
    Built b;
    GameObject* canvas;
    GameObject* panel;
    GameObject* button;
    GameObject* bar;
    GameObject* strip;
    Text* label;
    Image* face;
    Image* fill;

    Desk() {
        canvas = b.scene.MakeCanvas("Canvas");
        panel = b.scene.MakeElement("Panel", canvas, {50, 50, 400, 300});
        panel->AddComponent<CanvasGroup>()->alpha = 0.9f;
        // Rects are measured from the parent's corner: 50 + 10 puts the button at 60, 60, and it
        // reaches to 260, 120. The taps tested further down rely on these numbers.
        button = b.scene.MakeElement("Button", panel, {10, 10, 200, 60});
        face = button->AddComponent<Image>();
        face->color = {0.2f, 0.4f, 0.6f, 1};
        // Set from the start, so that a case which stops the control changes one flag and the tint
        // follows from it.
        button->AddComponent<Selectable>()->colors.disabledColor = {0.5f, 0.5f, 0.5f, 1};
        GameObject* l = b.scene.MakeElement("Label", button, {0, 0, 200, 60});
        label = l->AddComponent<Text>();
        label->text = "Approve";
        label->fontSize = 20;
        bar = b.scene.MakeElement("Bar", panel, {10, 100, 300, 20});
        fill = bar->AddComponent<Image>();
        fill->type = ImageType::Filled;
        fill->fillAmount = 0.5f;
        strip = b.scene.world.CreateObject("Strip", canvas->transform());
        auto* rt = strip->AddComponent<RectTransform>();
        // With no size of its own the strip is just the span between its anchors: on the 1000 x
        // 500 canvas that is the full width, from 0.9 x 500 = 450 up to 500.
        rt->anchorMin = {0, 0.9f};
        rt->anchorMax = {1, 1};
        rt->sizeDelta = {0, 0};
        strip->AddComponent<Image>()->color = {0, 0, 0, 0.5f};
    }
};

// Returns a copy, so that a frame taken before a change is still there after the next Build.
std::vector<UiBatch::Vertex> ScreenOf(const UiRenderer& ui) {
    return ui.batch().vertices(UiPass::Screen);
}

// Same places and colours, and with `uvs` the same texture coordinates too:
// where a glyph sits in the atlas depends on what the atlas held before, so
// a renderer's frame is held to a fresh renderer's without them.
bool SameVertices(const std::vector<UiBatch::Vertex>& a, const std::vector<UiBatch::Vertex>& b,
                  bool uvs) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const UiBatch::Vertex &p = a[i], &q = b[i];
        // Compared exactly, with no tolerance: the same scene has to give the same numbers whether
        // the renderer kept a frame or not.
        if (p.x != q.x || p.y != q.y || p.z != q.z || p.r != q.r || p.g != q.g || p.b != q.b ||
            p.a != q.a || (uvs && (p.u != q.u || p.v != q.v)))
            return false;
    }
    return true;
}

struct Change {
    // Also the test's name in the listing, so it must be unique in the table and made of letters,
    // digits and underscores, as the test library demands.
    const char* name;
    std::function<void(Desk&)> apply;
};

class AfterAStillFrame : public ::testing::TestWithParam<Change> {};

// The frame after a change shows it, drawn exactly as a renderer seeing the
// screen for the first time draws it.
TEST_P(AfterAStillFrame, TheNextFrameShowsTheChange) {
    Desk d;
    d.b.Build();
    d.b.Build();  // nothing changed: the kept frame
    const auto before = ScreenOf(d.b.ui);
    ASSERT_FALSE(before.empty());

    GetParam().apply(d);
    d.b.Build();
    const auto after = ScreenOf(d.b.ui);
    // It has no earlier frame to reuse, so it gives the right answer for the changed scene. It
    // must come after the Build above, which is what brings the scan's lists up to date.
    UiRenderer fresh;
    fresh.Build(d.b.scan.canvases, d.b.scan.texts, {}, Camera::main(), 1000, 500);
    EXPECT_TRUE(SameVertices(after, ScreenOf(fresh), false)) << "the kept frame was drawn again";
    // The first check alone would pass for a change that had no effect on the drawing. Texture
    // coordinates count here because both frames come from one renderer, and a picture put on an
    // image may alter nothing else.
    EXPECT_FALSE(SameVertices(after, before, true)) << "the change does not show";
}

// Each entry touches one kind of state that a kept frame depends on. When something new can alter
// what is drawn, it needs an entry here, or a stale frame would go unnoticed.
const Change kChanges[] = {
    {"Text", [](Desk& d) { d.label->text = "Deny"; }},
    {"TextColour",
     [](Desk& d) {
         d.label->color = {1, 0, 0, 1};
     }},
    {"FontSize", [](Desk& d) { d.label->fontSize = 24; }},
    {"Alignment", [](Desk& d) { d.label->alignment = TextAnchor::MiddleCenter; }},
    {"ImageColour",
     [](Desk& d) {
         // Red alone changes, so every vertex stays in its place and the colour by itself has to
         // be enough to redraw.
         d.face->color = {0.9f, 0.4f, 0.6f, 1};
     }},
    {"Anchor",
     [](Desk& d) {
         // The left edge moves from 0 to half the canvas, 500, while position and size delta stay
         // as they were.
         d.strip->GetComponent<RectTransform>()->anchorMin = {0.5f, 0.9f};
     }},
    {"Position",
     [](Desk& d) {
         d.button->GetComponent<RectTransform>()->anchoredPosition = {12, 10};
     }},
    {"Size",
     [](Desk& d) {
         d.bar->GetComponent<RectTransform>()->sizeDelta = {250, 20};
     }},
    {"Scale",
     [](Desk& d) {
         // The scale is set on the transform and leaves the rect's own fields alone. The label,
         // being a child, grows with the button.
         d.button->transform()->SetLocalScale({1.5f, 1.5f, 1});
     }},
    {"ObjectSwitchedOff", [](Desk& d) { d.bar->SetActive(false); }},
    {"ComponentSwitchedOff", [](Desk& d) { d.face->SetEnabled(false); }},
    {"ComponentQueuedForDestruction", [](Desk& d) { d.b.scene.world.Destroy(d.face); }},
    {"GroupAlpha", [](Desk& d) { d.panel->GetComponent<CanvasGroup>()->alpha = 0.4f; }},
    {"ControlDisabled",
     [](Desk& d) { d.button->GetComponent<Selectable>()->interactable = false; }},
    {"GroupStopsControls",
     [](Desk& d) { d.panel->GetComponent<CanvasGroup>()->interactable = false; }},
    {"FillAmount", [](Desk& d) { d.fill->fillAmount = 0.75f; }},
    {"Picture", [](Desk& d) { d.fill->sprite = Picture(); }},
    {"SiblingOrder", [](Desk& d) { d.bar->transform()->SetSiblingIndex(0); }},
    {"NewElement",
     [](Desk& d) {
         d.b.scene.MakeElement("Stamp", d.panel, {300, 10, 40, 40})->AddComponent<Image>();
     }},
    {"AnotherCanvasBelow",
     [](Desk& d) {
         // Order -1 puts the new canvas before the desk's, so its quad has to come first in the
         // list and the desk's vertices move along behind it.
         d.b.scene.MakeCanvas("Other", -1);
         GameObject* e = d.b.scene.MakeElement("E", d.b.scene.world.Find("Other"), {0, 0, 10, 10});
         e->AddComponent<Image>();
     }},
    {"ScreenSize", [](Desk&) { Screen::SetSize(800, 400); }},
    {"Scaler", [](Desk& d) { d.canvas->AddComponent<CanvasScaler>()->scaleFactor = 2; }},
};

INSTANTIATE_TEST_SUITE_P(Cases, AfterAStillFrame, ::testing::ValuesIn(kChanges),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

// Taps after a frame was drawn go by the screen as it is now.
TEST(InterfaceBuild, TapsAfterADrawnFrameFindElementsWhereTheyAreNow) {
    Desk d;
    d.b.Build();
    auto& ui = d.b.scene.world.GetSystem<UISystem>();
    UISystem::Hit hit;
    // The point lies on both the button and its label, which fills it. The label is the child,
    // drawn on top, so it is the one found.
    ASSERT_TRUE(ui.RaycastTop({100, 80}, hit));
    EXPECT_EQ(hit.gameObject, d.label->gameObject());

    // The button now spans 50 + 200 = 250 to 450 across. The old point at 100 falls on nothing, as
    // the panel has no image to hit, and 300 is inside.
    d.button->GetComponent<RectTransform>()->anchoredPosition = {200, 10};
    d.b.Build();
    EXPECT_FALSE(ui.RaycastTop({100, 80}, hit)) << "the button has moved away";
    ASSERT_TRUE(ui.RaycastTop({300, 80}, hit));
    EXPECT_EQ(hit.gameObject, d.label->gameObject());

    // From here on there is no Build before the taps, so the answers have to come from the
    // elements' present state and not from the last drawn frame.
    d.label->raycastTarget = false;
    ASSERT_TRUE(ui.RaycastTop({300, 80}, hit));
    EXPECT_EQ(hit.gameObject, d.button);
    d.button->SetActive(false);
    EXPECT_FALSE(ui.RaycastTop({300, 80}, hit));
}
