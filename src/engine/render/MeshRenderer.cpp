/*
 * Ties each content key to the MeshRenderer field it fills, so a new field needs an entry here to
 * be reflected.
 */
#include "engine/render/MeshRenderer.h"

namespace eng {

ENG_REGISTER(MeshRenderer)

void MeshRenderer::Reflect(ComponentBuilder<MeshRenderer>& b) {
    b.Field("shape", &MeshRenderer::shape)
        .Field("color", &MeshRenderer::color)
        .Field("castShadows", &MeshRenderer::castShadows)
        .Field("unlit", &MeshRenderer::unlit)
        .Field("material", &MeshRenderer::material);
}

}  // namespace eng
