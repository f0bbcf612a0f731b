#pragma once
// A text standing in the 3D world on its object (labels on boxes and
// signs): its size in world units per character, and which point of the
// text sits at the object's origin. Colour markup as for interface texts.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/TextMarkup.h"

namespace eng {

class TextMesh : public Behaviour {
    ENG_COMPONENT(TextMesh)
public:
    std::string text;
    Color color = Color::White();
    int fontSize = 10;
    float characterSize = 1;
    TextAnchor anchor = TextAnchor::UpperLeft;
    bool richText = true;

    static void Reflect(ComponentBuilder<TextMesh>& b);

    [[nodiscard]] const std::vector<TextMarkup::Run>& runs() const {
        return cache_.Get(text, color, richText);
    }

private:
    mutable TextMarkup::Cache cache_;
};

}  // namespace eng
