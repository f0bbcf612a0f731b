#pragma once
// The computer's start-up screens as the officer waits: the screen's word
// (starting, loading), a bar that fills and the seconds still to go, large
// enough to read from the chair. The screen's own time runs from when it is
// switched on.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class TextMesh;
}

class BootProgress : public eng::Behaviour {
    ENG_COMPONENT(BootProgress)
public:
    static constexpr int kBarSteps = 10;

    eng::Ref<eng::TextMesh> mesh;
    std::string word;    // an id of the table of words
    float seconds = 18;  // how long this screen stays

    void OnEnable() override;
    void Update() override;
    // The text for `elapsed` seconds in: the word, the bar and the seconds left.
    [[nodiscard]] std::string TextAt(float elapsed) const;

    static void Reflect(eng::ComponentBuilder<BootProgress>& b);

private:
    float started_ = 0;
};
