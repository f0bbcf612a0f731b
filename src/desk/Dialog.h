#pragma once
// A citizen's talk at the window: up to eight lines, one after another, in
// speech bubbles near him and in three on-screen slots, each with a short
// voice sound. The lines stay until the verdict clears them.

#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class ImmigrantManager;

class Dialog : public eng::Behaviour {
    ENG_COMPONENT(Dialog)
public:
    eng::Ref<eng::GameObject> text1, text2, text3, text4, text5, text6, text7, text8;
    std::string _text1, _text2, _text3, _text4, _text5, _text6, _text7, _text8;
    eng::Ref<eng::GameObject> UIText1, UIText2,
        UIText3;  // each: a text below, an animator with "back"
    eng::Ref<ImmigrantManager> immigrantManager;

    void DialogStart();
    void CleanDialog();

    [[nodiscard]] std::array<std::string*, 8> Lines();
    [[nodiscard]] std::array<eng::Ref<eng::GameObject>*, 8> LineObjects();

    static void Reflect(eng::ComponentBuilder<Dialog>& b);

private:
    eng::Routine Run();
    void ShowIn(const eng::Ref<eng::GameObject>& slot, const std::string& line, bool restart);
    void Back(const eng::Ref<eng::GameObject>& slot);
};
