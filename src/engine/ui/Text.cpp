/*
 * Binds the interface text's fields for content and builds its shown characters by joining the
 * runs, whose colours are dropped.
 */
#include "engine/ui/Text.h"

namespace eng {

ENG_REGISTER(Text)

void Text::Reflect(ComponentBuilder<Text>& b) {
    b.Base<Graphic>()
        .Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize, 1, 1000)
        .Field("alignment", &Text::alignment)
        .Field("richText", &Text::richText);
}

std::string Text::shownText() const {
    std::string out;
    for (const auto& r : runs()) out += r.text;
    return out;
}

}  // namespace eng
