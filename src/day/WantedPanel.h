#pragma once
// The wanted notices at the booth: from the second day on, the desk's
// "Wanted" button opens a board with the three faces of the day, which the
// officer refuses when one of them comes to the window.

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class ImmigrantManager;

class WantedPanel : public eng::Behaviour {
    ENG_COMPONENT(WantedPanel)
public:
    static constexpr int kFacesPerDay = 3;
    // Faces 1 to 3 belong to day 2, 4 to 6 to day 3, and so on to day 7.
    std::array<eng::Ref<eng::GameObject>, 18> images;
    eng::Ref<ImmigrantManager> immigrationManager;

    // Shows the faces of the day the queue is on, every other one hidden.
    // On day 1 (or a day past the last) the faces stay as they are.
    void OpenWantedPanel();
    void CloseAllImage();
    // The desk's "Wanted" button and the board's close button.
    void Show();
    void Close();

    void OnEnable() override;

    static void Reflect(eng::ComponentBuilder<WantedPanel>& b);
};
