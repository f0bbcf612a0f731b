#pragma once
// The officer's own thought bubble ("I forgot to stamp the passport."). A
// thought shows at most about once every 10 s; one asked for while another
// is up is dropped.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Animator;
class Text;
}  // namespace eng

class TalkPanel : public eng::Behaviour {
    ENG_COMPONENT(TalkPanel)
public:
    static inline eng::Ref<TalkPanel> Instance;

    eng::Ref<eng::Animator> talkAnimator;  // trigger "on"
    eng::Ref<eng::Text> talkText;

    void Start() override;
    void Update() override;
    void Talk(std::string txt, float delay);

    [[nodiscard]] bool talkOn() const { return talkOn_; }
    [[nodiscard]] float timer() const { return timer_; }

    static void Reflect(eng::ComponentBuilder<TalkPanel>& b);

private:
    eng::Routine Show(float delay);
    bool talkOn_ = true;
    float timer_ = 0;
};
