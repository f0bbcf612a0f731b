#pragma once
// A prompt line ("Press E to take the stamp."): shown on request, it fades by
// itself once nobody asks for it any more, and its text stays readable for
// the fade before it empties. The desk and the walking officer each have one.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Animator;
class Text;
}  // namespace eng
namespace shell {
class LookedAt;
}

class PromptLine : public eng::Behaviour {
public:
    static constexpr float kFade = 0.7f;

    eng::Ref<eng::Text> tooltipText;
    eng::Ref<eng::Animator> anim;  // bool "on"

    // Shows `txt`, called every frame while the ray rests on its object.
    void ShowTooltip(std::string txt);
    // Fades the prompt, then empties it.
    void CloseToolTip();
    void TextClose();

protected:
    // Follows a ray's looked-at event: the line is wanted while the ray rests
    // on a thing it offers something for, and the last thing's prompt goes
    // with it (the new thing's row, if it prompts, puts its own up in the same
    // frame).
    void Follow(shell::LookedAt& ray);
    [[nodiscard]] bool onUsable() const { return onUsable_; }

    template <class T>
    static void ReflectPrompt(eng::ComponentBuilder<T>& b) {
        b.Field("tooltipText", &PromptLine::tooltipText)
            .Field("anim", &PromptLine::anim)
            .Method("ShowTooltip", &PromptLine::ShowTooltip)
            .Method("CloseToolTip", &PromptLine::CloseToolTip)
            .Method("TextClose", &PromptLine::TextClose);
    }

private:
    bool onUsable_ = false;
};
