#pragma once
// A line or block of text on a canvas, with colour markup when richText is on
// (see TextMarkup). The renderer draws runs(); game code reads and writes
// `text`.

#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/TextMarkup.h"

namespace eng {

class Text : public Graphic {
    ENG_COMPONENT(Text)
public:
    std::string text;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;

    static void Reflect(ComponentBuilder<Text>& b);

    // The text split into coloured runs, tags taken out.
    [[nodiscard]] const std::vector<TextMarkup::Run>& runs() const {
        return cache_.Get(text, color, richText);
    }
    // The characters shown, without tags.
    [[nodiscard]] std::string shownText() const;

private:
    mutable TextMarkup::Cache cache_;
};

}  // namespace eng
