#pragma once
// What a frame draws, found in one walk down the active hierarchy: the
// enabled mesh renderers, lights, outlines, root canvases (in hierarchy
// order) and 3D texts. Components are recognised by their type records, not
// casts, and switched-off branches are skipped whole, so the walk costs
// little more than touching each active object once.

#include <vector>

namespace eng {

class Canvas;
class Light;
class MeshRenderer;
class Outline;
class TextMesh;
class Transform;
class World;

struct SceneScan {
    std::vector<MeshRenderer*> meshes;
    std::vector<Light*> lights;
    std::vector<Outline*> outlines;  // visible ones only
    std::vector<Canvas*> canvases;   // the top-most canvas of each tree
    std::vector<TextMesh*> texts;

    void Collect(const World& w);

private:
    void Walk(const Transform& t, bool underCanvas);
};

}  // namespace eng
