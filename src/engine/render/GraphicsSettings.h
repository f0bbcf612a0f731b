#pragma once
// The player's graphics settings: how the sun's shadows are drawn, whether
// edges are smoothed, the scale the 3D scene is drawn at, vsync and a frame
// cap, and the window mode. Chosen on first start from the GL driver (a
// software driver gets the settings it can keep at 60 frames a second),
// kept in the store under the "graphics." keys, and applied through Apply,
// which the options panel calls and the program answers.

#include <functional>
#include <optional>
#include <string>

namespace eng {

class Renderer;

enum class ShadowQuality { Off, Low, High };
// How the 3D scene's edges are smoothed: not at all, by one filter pass over
// the finished picture, or by the driver's four-sample multisampling.
enum class EdgeSmoothing { Off, Filter, Multisample };
enum class WindowMode { Windowed, FullScreen };

struct GraphicsSettings {
    ShadowQuality shadows = ShadowQuality::High;
    EdgeSmoothing edges = EdgeSmoothing::Multisample;
    float renderScale = 1;  // of the window's pixels the 3D scene is drawn at, 0.5 to 1
    bool vsync = true;
    int frameCap = 0;  // frames a second at most when vsync is off; 0: no cap
    WindowMode window = WindowMode::Windowed;

    // The store keys.
    static constexpr const char* kShadowsKey = "graphics.shadows";  // off, low, high
    // 0 off, 1 multisampling, 2 the filter
    static constexpr const char* kSmoothEdgesKey = "graphics.smoothedges";
    static constexpr const char* kRenderScaleKey = "graphics.renderscale";  // float
    static constexpr const char* kVsyncKey = "graphics.vsync";              // 0 or 1
    static constexpr const char* kFrameCapKey = "graphics.framecap";        // int
    static constexpr const char* kWindowKey = "graphics.window";            // windowed, fullscreen

    // GL_RENDERER of the current context (there must be one).
    static std::string RendererName();
    // Mesa's software rasterisers draw every pixel on the CPU.
    static bool IsSoftware(const std::string& renderer);
    // What a first start on this driver gets.
    static GraphicsSettings ForRenderer(const std::string& renderer);
    // --quality low|high: the cheap or the full picture, whatever the driver.
    static GraphicsSettings ForQuality(bool high);

    // The stored settings; nullopt before the first start stored them.
    static std::optional<GraphicsSettings> Load();
    void Save() const;
    // The stored settings, or those for this driver, stored now.
    static GraphicsSettings LoadOrChoose(const std::string& renderer);

    // What the renderer takes of them (shadows, edges, scale).
    void ApplyTo(Renderer& r) const;

    // Stores `g` and hands it to the program's applier (the window and the
    // renderer follow at once). The options panel calls this.
    static void Apply(const GraphicsSettings& g);
    using Applier = std::function<void(const GraphicsSettings&)>;
    static void SetApplier(Applier a);

    static const char* Name(ShadowQuality q);
    static std::optional<ShadowQuality> ParseShadows(const std::string& s);

    bool operator==(const GraphicsSettings&) const = default;
};

}  // namespace eng
