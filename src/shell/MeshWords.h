#pragma once
// A word of the table written, in the chosen language, into a text standing
// in the world (the booth computer's start-up screens): at start, and again
// when another language is chosen while it is shown.

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "shell/Language.h"

namespace eng {
class TextMesh;
}

class MeshWords : public eng::Behaviour {
    ENG_COMPONENT(MeshWords)
public:
    eng::Ref<eng::TextMesh> mesh;
    std::string word;

    void Start() override;
    void Update() override;
    static void Reflect(eng::ComponentBuilder<MeshWords>& b);

private:
    void Apply();
    std::optional<shell::LanguageIndex> shown_;  // the language last written
};
