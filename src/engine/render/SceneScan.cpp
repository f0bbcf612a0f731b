/*
 * Refills the lists with bare pointers to components, going depth first from the roots, so an
 * object's own components come before those of its children. One flag, handed down the recursion,
 * tells whether a canvas lies above. The pointers are not owned: a list holds only while its
 * components live, and must be collected again once the scene has changed.
 */
#include "engine/render/SceneScan.h"

#include "engine/core/World.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TextMesh.h"

namespace eng {

void SceneScan::Collect(const World& w) {
    meshes.clear();
    lights.clear();
    outlines.clear();
    canvases.clear();
    texts.clear();
    for (const Transform* root : w.Roots()) {
        const GameObject* go = root->gameObject();
        if (go->activeSelf() && !go->IsDestroying()) Walk(*root, false);
    }
}

void SceneScan::Walk(const Transform& t, bool underCanvas) {
    static const ComponentType& meshType = MeshRenderer::StaticType();
    static const ComponentType& lightType = Light::StaticType();
    static const ComponentType& outlineType = Outline::StaticType();
    static const ComponentType& canvasType = Canvas::StaticType();
    static const ComponentType& textType = TextMesh::StaticType();
    for (const auto& up : t.gameObject()->components()) {
        Component* c = up.get();
        if (c->IsDestroying()) continue;
        // Matched by the address of the type record, so a class with a record of its own is not
        // taken for its base.
        const ComponentType* type = &c->Type();
        if (type == &canvasType) {
            // A canvas inside another is drawn as part of the outer one,
            // switched on or not, as taps are routed.
            if (!underCanvas && c->enabled()) canvases.push_back(static_cast<Canvas*>(c));
            // Set for a disabled canvas too, which is why the enabled test comes after this
            // branch. The flag is this call's own copy: it reaches the whole subtree but no
            // sibling.
            underCanvas = true;
            continue;
        }
        if (!c->enabled()) continue;
        if (type == &meshType) {
            meshes.push_back(static_cast<MeshRenderer*>(c));
        } else if (type == &lightType) {
            lights.push_back(static_cast<Light*>(c));
        } else if (type == &outlineType) {
            auto* o = static_cast<Outline*>(c);
            if (o->width > 0 && o->color.a > 0) outlines.push_back(o);
        } else if (type == &textType) {
            texts.push_back(static_cast<TextMesh*>(c));
        }
    }
    for (const Transform* child : t.children()) {
        const GameObject* go = child->gameObject();
        if (go->activeSelf() && !go->IsDestroying()) Walk(*child, underCanvas);
    }
}

}  // namespace eng
