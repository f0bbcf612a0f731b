/*
 * Plays a citizen's lines as a timed coroutine. DialogStart launches Run, which writes each line
 * into its own bubble and into one of three on-screen slots that take turns, then sends the slots
 * away. The line strings are the shared state: the first empty one ends the talk, and CleanDialog
 * empties them all.
 */
#include "desk/Dialog.h"

#include "desk/FatMan.h"
#include "desk/ImmigrantManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMesh.h"
#include "shell/AudioManager.h"

ENG_REGISTER(Dialog)

void Dialog::Reflect(eng::ComponentBuilder<Dialog>& b) {
    b.Field("text1", &Dialog::text1)
        .Field("text2", &Dialog::text2)
        .Field("text3", &Dialog::text3)
        .Field("text4", &Dialog::text4)
        .Field("text5", &Dialog::text5)
        .Field("text6", &Dialog::text6)
        .Field("text7", &Dialog::text7)
        .Field("text8", &Dialog::text8)
        .Field("_text1", &Dialog::_text1)
        .Field("_text2", &Dialog::_text2)
        .Field("_text3", &Dialog::_text3)
        .Field("_text4", &Dialog::_text4)
        .Field("_text5", &Dialog::_text5)
        .Field("_text6", &Dialog::_text6)
        .Field("_text7", &Dialog::_text7)
        .Field("_text8", &Dialog::_text8)
        .Field("UIText1", &Dialog::UIText1)
        .Field("UIText2", &Dialog::UIText2)
        .Field("UIText3", &Dialog::UIText3)
        .Field("immigrantManager", &Dialog::immigrantManager)
        .Method("DialogStart", &Dialog::DialogStart)
        .Method("CleanDialog", &Dialog::CleanDialog);
}

// Pointers to the members themselves, so callers can fill or clear the lines through the array.
std::array<std::string*, 8> Dialog::Lines() {
    return {&_text1, &_text2, &_text3, &_text4, &_text5, &_text6, &_text7, &_text8};
}

std::array<eng::Ref<eng::GameObject>*, 8> Dialog::LineObjects() {
    return {&text1, &text2, &text3, &text4, &text5, &text6, &text7, &text8};
}

namespace {
// A line opens a colour tag for its speaker; the bubble closes it.
void WriteLine(eng::GameObject* o, const std::string& line) {
    if (!o) return;
    // Bubbles near the citizen are 3D texts; the on-screen slots are interface texts.
    for (eng::Text* t : o->GetComponentsInChildren<eng::Text>(true)) t->text = line + "</color>";
    for (eng::TextMesh* t : o->GetComponentsInChildren<eng::TextMesh>(true))
        t->text = line + "</color>";
}
}  // namespace

void Dialog::DialogStart() {
    StartCoroutine(Run());
}

void Dialog::ShowIn(const eng::Ref<eng::GameObject>& slot, const std::string& line, bool restart) {
    eng::GameObject* s = slot.get();
    // An unset slot is skipped, and the talk keeps its timing without it.
    if (!s) return;
    // Hiding first restarts the slot's appearing animation with the new line.
    if (restart) s->SetActive(false);
    // Written before the slot comes on, so it never appears with its previous line.
    WriteLine(s, line);
    s->SetActive(true);
}

void Dialog::Back(const eng::Ref<eng::GameObject>& slot) {
    if (eng::GameObject* s = slot.get())
        if (auto* a = s->GetComponent<eng::Animator>()) a->SetTrigger("back");
}

eng::Routine Dialog::Run() {
    // Slot shown, slot told "back" (-1: none), wait after, for lines 1 to 8.
    struct Step {
        int show, back;
        float wait;
    };
    static constexpr Step kSteps[8] = {{0, -1, 1.5f}, {1, -1, 2}, {2, 0, 2}, {0, 1, 2},
                                       {1, 2, 2},     {2, 0, 2},  {0, 1, 2}, {1, 2, 1}};
    const eng::Ref<eng::GameObject>* slots[3] = {&UIText1, &UIText2, &UIText3};
    co_await eng::WaitForSeconds{0.5f};
    // These point at the live strings and each is read only when its turn comes, so a CleanDialog
    // in the middle of a talk makes the next line empty and ends the loop.
    auto lines = Lines();
    auto objects = LineObjects();
    bool ranOut = false;
    for (int i = 0; i < 8; ++i) {
        if (lines[static_cast<size_t>(i)]->empty()) {
            ranOut = true;
            break;
        }
        const std::string& line = *lines[static_cast<size_t>(i)];
        if (eng::GameObject* o = objects[static_cast<size_t>(i)]->get()) {
            WriteLine(o, line);
            o->SetActive(true);
        }
        const Step& s = kSteps[i];
        // Index 3 is the first line to reuse a slot, so from there on the slot is restarted; the
        // first three lines find theirs unused in this talk.
        ShowIn(*slots[s.show], line, i >= 3);
        if (s.back >= 0) Back(*slots[s.back]);
        if (ImmigrantManager* m = immigrantManager.get()) m->Talk();
        co_await eng::WaitForSeconds{s.wait};
        // After the sixth line has had its 2 s, a citizen with a FatMan component puts his money
        // out. A talk of fewer than six lines never gets here.
        if (i == 5)
            if (FatMan* fat = GetComponent<FatMan>()) {
                if (eng::GameObject* money = fat->money.get()) money->SetActive(true);
                AudioManager::Play(&AudioManager::drop, 0.5f, 0.5f);
            }
    }
    // A talk that ends early holds its last lines a little longer. Two lines take 0.5 + 1.5 + 2 +
    // 1.5 s before the slots go back, and all eight take 15 s without this extra wait.
    if (ranOut) co_await eng::WaitForSeconds{1.5f};
    for (auto* s : slots) Back(*s);
    // Leaves the "back" animation half a second before the slots are switched off.
    co_await eng::WaitForSeconds{0.5f};
    for (auto* s : slots)
        if (eng::GameObject* g = s->get()) g->SetActive(false);
}

// Hides the bubbles but not the on-screen slots, which Run puts away itself. With the strings
// emptied, the talk can't be played again until new lines are set.
void Dialog::CleanDialog() {
    for (auto* o : LineObjects())
        if (eng::GameObject* g = o->get()) g->SetActive(false);
    for (auto* l : Lines()) l->clear();
}
