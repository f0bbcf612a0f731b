// Asking for a resolution: the screen takes it, and the backend gets the
// request once.

#include <gtest/gtest.h>

#include "engine/core/Screen.h"

using namespace eng;

TEST(ScreenResolution, TakesTheSizeAndHandsTheRequestToTheBackendOnce) {
    // Screen keeps its state in statics shared by the whole test program, so size, mode and list
    // are saved here and put back at the end.
    const int oldW = Screen::width(), oldH = Screen::height();
    const bool oldFull = Screen::fullScreen();
    const auto oldList = Screen::resolutions();
    // SetResolution is given no refresh rate. The 75 expected for 800 by 500 comes from the
    // matching entry in this list.
    Screen::SetResolutions({{800, 500, 75}, {1280, 720, 60}});
    (void)Screen::TakeResolutionRequest();

    Screen::SetResolution(800, 500, true);
    EXPECT_EQ(Screen::width(), 800);
    EXPECT_EQ(Screen::height(), 500);
    EXPECT_TRUE(Screen::fullScreen());
    EXPECT_EQ(Screen::currentResolution(), (Resolution{800, 500, 75}));
    auto req = Screen::TakeResolutionRequest();
    ASSERT_TRUE(req);
    EXPECT_EQ(*req, (Resolution{800, 500, 75}));
    EXPECT_FALSE(Screen::TakeResolutionRequest());

    // Two asks in one frame: the last one counts.
    Screen::SetResolution(1280, 720, false);
    // A side below 1 becomes 1, so 0 and -3 both read back as 1. This ask also replaces the 1280
    // by 720 still waiting to be taken.
    Screen::SetResolution(0, -3, false);
    EXPECT_EQ(Screen::width(), 1);
    EXPECT_EQ(Screen::height(), 1);
    req = Screen::TakeResolutionRequest();
    ASSERT_TRUE(req);
    EXPECT_EQ(*req, (Resolution{1, 1, 60}));
    EXPECT_FALSE(Screen::fullScreen());

    Screen::SetResolutions(oldList);
    Screen::SetSize(oldW, oldH);
    Screen::SetFullScreen(oldFull);
}
