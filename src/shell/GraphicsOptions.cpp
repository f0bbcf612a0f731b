/*
 * Steps the picture settings through their choices and shows the current ones on the button
 * labels. Each button method takes a fresh copy from Current, changes one field and hands the
 * whole set to Choose, which applies it and rewrites the labels. No copy is kept in the component,
 * so each press builds on what GraphicsSettings has stored.
 */
#include "shell/GraphicsOptions.h"

#include <cmath>
#include <string>

#include "engine/ui/Text.h"
#include "shell/Words.h"

ENG_REGISTER(GraphicsOptions)

namespace {

void Put(const eng::Ref<eng::Text>& to, std::string s) {
    if (eng::Text* t = to.get()) t->text = std::move(s);
}

}  // namespace

void GraphicsOptions::Reflect(eng::ComponentBuilder<GraphicsOptions>& b) {
    b.Field("shadowsValue", &GraphicsOptions::shadowsValue)
        .Field("edgesValue", &GraphicsOptions::edgesValue)
        .Field("scaleValue", &GraphicsOptions::scaleValue)
        .Field("vsyncValue", &GraphicsOptions::vsyncValue)
        .Method("NextShadows", &GraphicsOptions::NextShadows)
        .Method("ToggleEdges", &GraphicsOptions::ToggleEdges)
        .Method("NextScale", &GraphicsOptions::NextScale)
        .Method("ToggleVsync", &GraphicsOptions::ToggleVsync);
}

eng::GraphicsSettings GraphicsOptions::Current() {
    // With nothing stored the default-constructed settings stand in, so the labels and the first
    // press have a starting point.
    return eng::GraphicsSettings::Load().value_or(eng::GraphicsSettings{});
}

void GraphicsOptions::OnEnable() {
    // Labels are rewritten whenever the component is enabled, which also covers settings changed
    // elsewhere while it was off.
    Show(Current());
}

void GraphicsOptions::NextShadows() {
    eng::GraphicsSettings g = Current();
    g.shadows = g.shadows == eng::ShadowQuality::Off   ? eng::ShadowQuality::Low
                : g.shadows == eng::ShadowQuality::Low ? eng::ShadowQuality::High
                                                       : eng::ShadowQuality::Off;
    Choose(g);
}

void GraphicsOptions::ToggleEdges() {
    eng::GraphicsSettings g = Current();
    // Off, then the filter, then multisampling, then off again.
    g.edges = g.edges == eng::EdgeSmoothing::Off      ? eng::EdgeSmoothing::Filter
              : g.edges == eng::EdgeSmoothing::Filter ? eng::EdgeSmoothing::Multisample
                                                      : eng::EdgeSmoothing::Off;
    Choose(g);
}

void GraphicsOptions::NextScale() {
    // An eighth at a time from a half to the whole window, then round again.
    eng::GraphicsSettings g = Current();
    // Rounding to the nearest eighth first brings an in-between value onto the grid: 0.7 gives
    // 5.6, rounds to 6, which is 0.75, and steps to 0.875.
    const float next = std::round(g.renderScale * 8) / 8 + 0.125f;
    // From 0.875 the step gives 1.0, which is kept; from 1.0 it gives 1.125 and wraps to 0.5. The
    // small margin over 1 keeps the full scale itself from wrapping.
    g.renderScale = next > 1.001f ? 0.5f : next;
    Choose(g);
}

void GraphicsOptions::ToggleVsync() {
    eng::GraphicsSettings g = Current();
    g.vsync = !g.vsync;
    Choose(g);
}

void GraphicsOptions::Choose(const eng::GraphicsSettings& g) {
    eng::GraphicsSettings::Apply(g);
    Show(g);
}

void GraphicsOptions::Show(const eng::GraphicsSettings& g) {
    Put(shadowsValue,
        shell::WordOrEnglish(g.shadows == eng::ShadowQuality::Off   ? "options.off"
                             : g.shadows == eng::ShadowQuality::Low ? "options.low"
                                                                    : "options.high"));
    Put(edgesValue,
        shell::WordOrEnglish(g.edges == eng::EdgeSmoothing::Off      ? "options.off"
                             : g.edges == eng::EdgeSmoothing::Filter ? "options.edges.filter"
                                                                     : "options.edges.msaa"));
    // Half percents round up: 0.625 shows as 63 %, 0.875 as 88 %.
    Put(scaleValue, std::to_string(static_cast<int>(std::lround(g.renderScale * 100))) + " %");
    Put(vsyncValue, shell::WordOrEnglish(g.vsync ? "options.on" : "options.off"));
}
