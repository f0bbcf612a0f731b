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
    template <class T>
    static void ReflectPrompt(eng::ComponentBuilder<T>& b) {
        b.Field("tooltipText", &PromptLine::tooltipText)
            .Field("anim", &PromptLine::anim)
            .Method("ShowTooltip", &PromptLine::ShowTooltip)
            .Method("CloseToolTip", &PromptLine::CloseToolTip)
            .Method("TextClose", &PromptLine::TextClose);
    }
};
