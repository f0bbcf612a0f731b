// The shapes' geometry, and real drawing into an offscreen GL ES context:
// what the camera sees lands where it should, in the colour it should.

#include <gtest/gtest.h>

#include "engine/core/Camera.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/platform/DesktopWindow.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"

using namespace eng;

namespace {
struct Offscreen : ::testing::Test {
    static constexpr int kW = 96, kH = 64;
    DesktopWindow window;
    int savedW = Screen::width(), savedH = Screen::height();
    void SetUp() override {
        std::string err;
        ASSERT_TRUE(window.OpenOffscreen(kW, kH, err)) << err;
        Screen::SetSize(kW, kH);
    }
    void TearDown() override { Screen::SetSize(savedW, savedH); }
    static const uint8_t* Px(const std::vector<uint8_t>& img, int x, int y) {
        return img.data() + (static_cast<size_t>(y) * kW + static_cast<size_t>(x)) * 4;
    }
};
}  // namespace

TEST_F(Offscreen, DrawsWhatTheMainCameraSees) {
    World w;
    GameObject* camObj = w.CreateObject("Camera");
    auto* cam = camObj->AddComponent<Camera>();
    cam->backgroundColor = {0, 0, 1, 1};
    GameObject* box = w.CreateObject("Box");
    box->transform()->SetPosition({0, 0, 3});
    auto* mr = box->AddComponent<MeshRenderer>();
    mr->color = {1, 0, 0, 1};
    mr->unlit = true;
    // A second box off to the right, out of the picture while the camera looks ahead.
    GameObject* side = w.CreateObject("Side");
    side->transform()->SetPosition({10, 0, 0});
    side->AddComponent<MeshRenderer>()->color = {0, 1, 0, 1};
    side->GetComponent<MeshRenderer>()->unlit = true;

    Renderer r;
    std::vector<uint8_t> img;
    r.Draw(w, kW, kH);
    r.ReadPixels(kW, kH, img);
    EXPECT_EQ(r.stats().objects, 2);
    const uint8_t* centre = Px(img, kW / 2, kH / 2);
    EXPECT_GT(centre[0], 200);
    EXPECT_LT(centre[2], 50);
    const uint8_t* corner = Px(img, 1, 1);
    EXPECT_LT(corner[0], 50);
    EXPECT_GT(corner[2], 200);

    camObj->transform()->LookAt(side->transform()->position());
    r.Draw(w, kW, kH);
    r.ReadPixels(kW, kH, img);
    centre = Px(img, kW / 2, kH / 2);
    EXPECT_GT(centre[1], 200) << "turned toward the side box";
    EXPECT_LT(centre[0], 50);
}

TEST_F(Offscreen, TheSunLightsTheFacesTurnedToIt) {
    World w;
    w.CreateObject("Camera")->AddComponent<Camera>()->backgroundColor = {0, 0, 0, 1};
    GameObject* sun = w.CreateObject("Sun");
    sun->transform()->SetRotation(
        Quat::LookRotation({0, 0, 1}));  // shining the way the camera looks
    sun->AddComponent<Light>()->intensity = 1;
    GameObject* box = w.CreateObject("Box");
    box->transform()->SetPosition({0, 0, 3});
    box->AddComponent<MeshRenderer>()->color = {1, 1, 1, 1};
    Renderer r;
    std::vector<uint8_t> img;
    r.Draw(w, kW, kH);
    r.ReadPixels(kW, kH, img);
    int litFront = Px(img, kW / 2, kH / 2)[0];
    // The sun now shines from behind the box: its near face is in shade.
    sun->transform()->SetRotation(Quat::LookRotation({0, 0, -1}));
    r.Draw(w, kW, kH);
    r.ReadPixels(kW, kH, img);
    int shaded = Px(img, kW / 2, kH / 2)[0];
    EXPECT_GT(litFront, shaded + 60);
    EXPECT_GT(shaded, 20) << "ambient light keeps shade from going black";
}
