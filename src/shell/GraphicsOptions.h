#pragma once
// The options menu's picture settings: the sun's shadows (off, low, high),
// smooth edges, the share of the window's pixels the 3D scene is drawn at,
// and vertical sync. Each has a button that steps to its next choice and
// shows the current one in the player's language; a choice is stored at
// once and the window and the renderer follow it.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/GraphicsSettings.h"

namespace eng {
class Text;
}

class GraphicsOptions : public eng::Behaviour {
    ENG_COMPONENT(GraphicsOptions)
public:
    // The buttons' labels, where the current choices show.
    eng::Ref<eng::Text> shadowsValue;
    eng::Ref<eng::Text> edgesValue;
    eng::Ref<eng::Text> scaleValue;
    eng::Ref<eng::Text> vsyncValue;

    void OnEnable() override;

    void NextShadows();
    void ToggleEdges();
    void NextScale();
    void ToggleVsync();

    static void Reflect(eng::ComponentBuilder<GraphicsOptions>& b);

private:
    static eng::GraphicsSettings Current();
    void Choose(const eng::GraphicsSettings& g);
    void Show(const eng::GraphicsSettings& g);
};
