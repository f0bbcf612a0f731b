#pragma once
// A short guide through the first working day of a new game: one line at
// the top of the screen with the next step of the shift, moving on as the
// player does it (sit down, read the day's rule, call a citizen, take and
// read the passport, compare, stamp, give the papers back, the rest of the
// queue, shut the computer down, go home). Its X closes it for the day; it
// is not shown on the later days.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "shell/StoredKeys.h"

namespace eng {
class Text;
}
class Comparison;
class Computer;
class ImmigrantManager;
class PlayerDeskController;
class WorkDeskManager;

class FirstDayGuide : public eng::Behaviour {
    ENG_COMPONENT(FirstDayGuide)
public:
    static constexpr const char* kClosedKey = shell::keys::kGuideClosed;

    eng::Ref<eng::GameObject> box;
    eng::Ref<eng::Text> stepText;
    eng::Ref<WorkDeskManager> work;
    eng::Ref<ImmigrantManager> queue;
    eng::Ref<PlayerDeskController> desk;
    eng::Ref<Computer> computer;
    eng::Ref<Comparison> comparison;

    void Update() override;
    // Closes the guide for the rest of the day (its X).
    void Close();
    // The id of the step shown now, empty when the guide is away.
    [[nodiscard]] const std::string& step() const { return step_; }

    static void Reflect(eng::ComponentBuilder<FirstDayGuide>& b);

private:
    [[nodiscard]] std::string NextStep();

    std::string step_;
    bool readRule_ = false, tookPassport_ = false, compared_ = false, stamped_ = false;
};
