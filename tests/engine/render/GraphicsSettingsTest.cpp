// The player's graphics settings: what each shadow choice asks of the
// renderer, and what a store that lacks some of the keys loads as.

#include <gtest/gtest.h>

#include "engine/render/GraphicsSettings.h"
#include "engine/render/Renderer.h"
#include "engine/store/Prefs.h"

using namespace eng;

// Off draws no shadows; low draws them from the smaller map with one tap;
// high from the larger map, softened. Applied one after another to the same
// renderer, so no choice rides on what the one before left.
TEST(GraphicsSettingsShadows, EachChoiceSetsTheRenderersMapAndFilter) {
    struct Case {
        ShadowQuality quality;
        bool shadows;
        int map;  // pixels a side, when drawn
        bool soft;
    };
    Renderer r;
    for (const Case& c :
         {Case{ShadowQuality::High, true, 2048, true}, Case{ShadowQuality::Low, true, 1024, false},
          Case{ShadowQuality::High, true, 2048, true}, Case{ShadowQuality::Off, false, 0, false}}) {
        SCOPED_TRACE(GraphicsSettings::Name(c.quality));
        GraphicsSettings g;
        g.shadows = c.quality;
        g.ApplyTo(r);
        EXPECT_EQ(r.settings.shadows, c.shadows);
        if (c.shadows) {
            EXPECT_EQ(r.settings.shadowResolution, c.map);
        }
        EXPECT_EQ(r.settings.softShadows, c.soft);
    }
}

// A store written before a setting existed loads that setting as a first
// start has it: vsync and smooth edges on, the whole picture, no cap, a
// window.
TEST(GraphicsSettingsStore, AMissingKeyLoadsAsTheFirstStartsChoice) {
    Prefs::Install(Store::InMemory());
    struct CloseStore {
        ~CloseStore() { Prefs::Close(); }
    } closeStore;
    Prefs::SetString(GraphicsSettings::kShadowsKey, "low");
    const std::optional<GraphicsSettings> g = GraphicsSettings::Load();
    ASSERT_TRUE(g.has_value());
    EXPECT_EQ(g->shadows, ShadowQuality::Low);
    EXPECT_TRUE(g->vsync) << "no vsync entry: vsync on, no tearing";
    EXPECT_TRUE(g->smoothEdges);
    EXPECT_FLOAT_EQ(g->renderScale, 1);
    EXPECT_EQ(g->frameCap, 0);
    EXPECT_EQ(g->window, WindowMode::Windowed);
}
