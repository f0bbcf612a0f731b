/*
 * Shows one thought at a time, with talkOn_ as the gate. Talk shuts the gate, sets the text and
 * starts Show, which waits, triggers the bubble and plays its sound; Update reopens the gate.
 */
#include "desk/TalkPanel.h"

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "shell/AudioManager.h"

ENG_REGISTER(TalkPanel)

void TalkPanel::Reflect(eng::ComponentBuilder<TalkPanel>& b) {
    b.Field("talkAnimator", &TalkPanel::talkAnimator)
        .Field("talkText", &TalkPanel::talkText)
        .Method("Talk", &TalkPanel::Talk);
}

void TalkPanel::Start() {
    Instance = this;
}

void TalkPanel::Talk(std::string txt, float delay) {
    if (!talkOn_) return;
    talkOn_ = false;
    if (eng::Text* t = talkText.get()) t->text = std::move(txt);
    StartCoroutine(Show(delay));
}

eng::Routine TalkPanel::Show(float delay) {
    co_await eng::WaitForSeconds{delay};
    // The 10 seconds count from the bubble's appearance: with a 1.5 s delay the gate reopens about
    // 11.5 s after Talk.
    timer_ = 0;
    if (eng::Animator* a = talkAnimator.get()) a->SetTrigger("on");
    co_await eng::WaitForSeconds{0.35f};
    AudioManager::Play(&AudioManager::talk, 0.5f, 0);
}

void TalkPanel::Update() {
    if (talkOn_) return;
    timer_ += eng::Time::deltaTime();
    if (timer_ > 10.0f) {
        timer_ = 0;
        talkOn_ = true;
    }
}
