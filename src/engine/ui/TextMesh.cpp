/*
 * Binds the 3D text's fields for content, colour among them because it derives from Behaviour and
 * not from Graphic.
 */
#include "engine/ui/TextMesh.h"

namespace eng {

ENG_REGISTER(TextMesh)

void TextMesh::Reflect(ComponentBuilder<TextMesh>& b) {
    b.Field("text", &TextMesh::text)
        .Field("color", &TextMesh::color)
        .Field("fontSize", &TextMesh::fontSize, 1, 1000)
        .Field("characterSize", &TextMesh::characterSize)
        .Field("anchor", &TextMesh::anchor)
        .Field("richText", &TextMesh::richText);
}

}  // namespace eng
