#pragma once
// A word of the table written at start, in the chosen language, into a text
// standing in the world (the booth computer's start-up screens).

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class TextMesh;
}

class MeshWords : public eng::Behaviour {
    ENG_COMPONENT(MeshWords)
public:
    eng::Ref<eng::TextMesh> mesh;
    std::string word;

    void Start() override;
    static void Reflect(eng::ComponentBuilder<MeshWords>& b);
};
