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
    EXPECT_EQ(g->edges, EdgeSmoothing::Multisample);
    EXPECT_FLOAT_EQ(g->renderScale, 1);
    EXPECT_EQ(g->frameCap, 0);
    EXPECT_EQ(g->window, WindowMode::Windowed);
}

// The edges' three choices: each is stored as its number (1, multisampling,
// as stores written when the choice was on or off have it), read back as
// itself, and asks the renderer for its own method.
TEST(GraphicsSettingsEdges, EachChoiceIsStoredAndSetsTheRenderersMethod) {
    Prefs::Install(Store::InMemory());
    struct CloseStore {
        ~CloseStore() { Prefs::Close(); }
    } closeStore;
    struct Case {
        EdgeSmoothing edges;
        int stored;
        Renderer::Edges method;
    };
    Renderer r;
    for (const Case& c : {Case{EdgeSmoothing::Filter, 2, Renderer::Edges::PostFilter},
                          Case{EdgeSmoothing::Off, 0, Renderer::Edges::Off},
                          Case{EdgeSmoothing::Multisample, 1, Renderer::Edges::Multisample}}) {
        SCOPED_TRACE(c.stored);
        GraphicsSettings g;
        g.edges = c.edges;
        g.Save();
        EXPECT_EQ(Prefs::GetInt(GraphicsSettings::kSmoothEdgesKey), c.stored);
        const std::optional<GraphicsSettings> back = GraphicsSettings::Load();
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(back->edges, c.edges);
        back->ApplyTo(r);
        EXPECT_EQ(r.settings.edges, c.method);
    }
}
