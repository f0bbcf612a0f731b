// Sprites from content: loading, clear errors for bad files, and images that
// take taps only where their picture is solid enough.

#include <gtest/gtest.h>

#include "engine/core/Assets.h"
#include "engine/ui/UiTestKit.h"

using namespace eng;
using uitest::Scene;

namespace {

// Checks how sprites load and how an image uses its sprite's alpha to decide whether a tap belongs
// to it. A load or build that fails returns null and leaves a message in err naming the file or
// the size it needed, so err is cleared before each failing call. The second test stacks two
// buttons and counts clicks to see which one took the tap.
TEST(UiSprite, LoadsFromContentAndReportsBadFiles) {
    std::string err;
    auto ok = Assets::Load<Sprite>("test/ui/left_half_solid.png", err);
    ASSERT_TRUE(ok) << err;
    EXPECT_EQ(ok->width(), 8);
    EXPECT_EQ(ok->height(), 4);
    EXPECT_FLOAT_EQ(ok->AlphaAt({0.1f, 0.5f}), 1.0f);
    EXPECT_FLOAT_EQ(ok->AlphaAt({0.9f, 0.5f}), 0.0f);
    EXPECT_FLOAT_EQ(ok->AlphaAt({-3, 7}), 1.0f) << "outside the picture reads its nearest edge";

    err.clear();
    EXPECT_FALSE(Assets::Load<Sprite>("test/ui/not_an_image.png", err));
    EXPECT_NE(err.find("not_an_image.png"), std::string::npos) << err;
    err.clear();
    EXPECT_FALSE(Assets::Load<Sprite>("test/ui/missing.png", err));
    EXPECT_NE(err.find("missing.png"), std::string::npos) << err;
    err.clear();
    // Four pixels at four bytes each need 16 bytes, so a buffer of 3 is refused.
    EXPECT_FALSE(Sprite::FromPixels(2, 2, std::vector<uint8_t>(3), err));
    EXPECT_NE(err.find("16 bytes"), std::string::npos) << err;
}

TEST(UiSprite, AnAlphaThresholdLetsTapsThroughClearParts) {
    Scene s;
    GameObject* canvas = s.MakeCanvas("Customization");
    int below = 0, hex = 0;
    s.MakeButton("Below", canvas, {0, 0, 400, 200}, &below);
    Button* option = s.MakeButton("Option", canvas, {0, 0, 400, 200}, &hex);
    auto* img = option->GetComponent<Image>();
    std::string err;
    img->sprite = Assets::Load<Sprite>("test/ui/left_half_solid.png", err);
    ASSERT_TRUE(img->sprite) << err;

    // Without a threshold the whole rectangle takes taps.
    s.events->PointerDown({300, 100});
    s.events->PointerUp({300, 100});
    EXPECT_EQ(hex, 1);
    // From here a picture point below 0.1 alpha lets the tap fall to the button underneath. x =
    // 300 of 400 is 0.75 across, in the clear half, and x = 100 is 0.25, in the solid half.
    img->alphaHitTestMinimumThreshold = 0.1f;
    s.events->PointerDown({300, 100});  // the clear right half
    s.events->PointerUp({300, 100});
    s.events->PointerDown({100, 100});  // the solid left half
    s.events->PointerUp({100, 100});
    EXPECT_EQ(hex, 2);
    EXPECT_EQ(below, 1);

    // The size comes from the sprite's pixels, replacing the 400 by 200 given above.
    img->SetNativeSize();
    EXPECT_EQ(option->GetComponent<RectTransform>()->sizeDelta, (Vec2{8, 4}));
}

}  // namespace
