/*
 * Picks the player's graphics choices, keeps them in Prefs and copies them into the renderer's own
 * settings. LoadOrChoose returns what Load finds, or else chooses by the driver's name and saves
 * that, so the next start reads it back. The render scale is clamped on loading, on saving and
 * again in ApplyTo, so an edited preference can't push it out of range. Apply saves first and then
 * calls the one applier that SetApplier put in place.
 */
#include "engine/render/GraphicsSettings.h"

#include <epoxy/gl.h>

#include <algorithm>

#include "engine/render/Renderer.h"
#include "engine/store/Prefs.h"

namespace eng {

namespace {

// A static inside a function is built on its first call, so SetApplier works however early it
// runs.
GraphicsSettings::Applier& TheApplier() {
    static GraphicsSettings::Applier a;
    return a;
}

}  // namespace

std::string GraphicsSettings::RendererName() {
    // glGetString gives null on an error, and a std::string can't be built from null.
    const auto* s = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return s ? s : "";
}

bool GraphicsSettings::IsSoftware(const std::string& renderer) {
    return renderer.find("llvmpipe") != std::string::npos ||
           renderer.find("softpipe") != std::string::npos;
}

GraphicsSettings GraphicsSettings::ForRenderer(const std::string& renderer) {
    GraphicsSettings g;
    if (IsSoftware(renderer)) {
        // The CPU draws every pixel: the cheap shadow filter keeps the look.
        // Where frames still come too slowly, the first start gives up the
        // edges' smoothing and then the scale (GraphicsTuner).
        g.shadows = ShadowQuality::Low;
        g.edges = EdgeSmoothing::Multisample;
    }
    return g;
}

GraphicsSettings GraphicsSettings::ForQuality(bool high) {
    GraphicsSettings g;
    if (!high) {
        // Edges stay as in the defaults. At 0.75 a 1280 x 720 window draws its scene at 960 x 540.
        g.shadows = ShadowQuality::Low;
        g.renderScale = 0.75f;
    }
    return g;
}

const char* GraphicsSettings::Name(ShadowQuality q) {
    switch (q) {
        case ShadowQuality::Off:
            return "off";
        case ShadowQuality::Low:
            return "low";
        case ShadowQuality::High:
            // High leaves the switch for the final return, which also covers a value outside the
            // enum.
            break;
    }
    return "high";
}

std::optional<ShadowQuality> GraphicsSettings::ParseShadows(const std::string& s) {
    if (s == "off") return ShadowQuality::Off;
    if (s == "low") return ShadowQuality::Low;
    if (s == "high") return ShadowQuality::High;
    return std::nullopt;
}

std::optional<GraphicsSettings> GraphicsSettings::Load() {
    // This one key stands for the whole set, since Save writes them all. Another key that is
    // absent falls back to the default given in its own read below.
    if (!Prefs::HasKey(kShadowsKey)) return std::nullopt;
    GraphicsSettings g;
    g.shadows = ParseShadows(Prefs::GetString(kShadowsKey)).value_or(g.shadows);
    const int edges = Prefs::GetInt(kSmoothEdgesKey, 1);
    // A number other than 0 and 2 means multisampling. Save must write the same codes.
    g.edges = edges == 0   ? EdgeSmoothing::Off
              : edges == 2 ? EdgeSmoothing::Filter
                           : EdgeSmoothing::Multisample;
    g.renderScale = std::clamp(Prefs::GetFloat(kRenderScaleKey, 1), 0.5f, 1.0f);
    g.vsync = Prefs::GetInt(kVsyncKey, 1) != 0;
    g.frameCap = std::clamp(Prefs::GetInt(kFrameCapKey, 0), 0, 1000);
    g.window = Prefs::GetString(kWindowKey) == "fullscreen" ? WindowMode::FullScreen
                                                            : WindowMode::Windowed;
    return g;
}

void GraphicsSettings::Save() const {
    Prefs::SetString(kShadowsKey, Name(shadows));
    Prefs::SetInt(kSmoothEdgesKey, edges == EdgeSmoothing::Off      ? 0
                                   : edges == EdgeSmoothing::Filter ? 2
                                                                    : 1);
    Prefs::SetFloat(kRenderScaleKey, std::clamp(renderScale, 0.5f, 1.0f));
    Prefs::SetInt(kVsyncKey, vsync ? 1 : 0);
    Prefs::SetInt(kFrameCapKey, std::max(frameCap, 0));
    Prefs::SetString(kWindowKey, window == WindowMode::FullScreen ? "fullscreen" : "windowed");
}

GraphicsSettings GraphicsSettings::LoadOrChoose(const std::string& renderer) {
    if (auto g = Load()) return *g;
    GraphicsSettings g = ForRenderer(renderer);
    g.Save();
    return g;
}

void GraphicsSettings::ApplyTo(Renderer& r) const {
    Renderer::Settings& s = r.settings;
    s.shadows = shadows != ShadowQuality::Off;
    s.shadowResolution = shadows == ShadowQuality::High ? 2048 : 1024;
    // One filtered tap is a 2 x 2 filter already; four of them soften more.
    s.softShadows = shadows == ShadowQuality::High;
    s.edges = edges == EdgeSmoothing::Off      ? Renderer::Edges::Off
              : edges == EdgeSmoothing::Filter ? Renderer::Edges::PostFilter
                                               : Renderer::Edges::Multisample;
    s.renderScale = std::clamp(renderScale, 0.5f, 1.0f);
}

void GraphicsSettings::Apply(const GraphicsSettings& g) {
    g.Save();
    // Calling an empty std::function throws, so before an applier is set the settings are just
    // stored.
    if (TheApplier()) TheApplier()(g);
}

void GraphicsSettings::SetApplier(Applier a) {
    TheApplier() = std::move(a);
}

}  // namespace eng
