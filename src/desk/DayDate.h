#pragma once
// The day's date where the officer works: on the desk's calendar and beside
// the computer's announcements, so an expiry can be checked against it. Each
// working day's date is content (written by the days tool from the rules).

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Text;
class TextMesh;
}  // namespace eng
class ImmigrantManager;

class DayDate : public eng::Behaviour {
    ENG_COMPONENT(DayDate)
public:
    std::vector<std::string> dates;  // day 1 first, "DD.MM.YYYY"
    eng::Ref<eng::TextMesh> calendar;
    eng::Ref<eng::Text> computerDate;
    eng::Ref<ImmigrantManager> queue;

    void Update() override;
    // The date of working day `day` (1 on), empty outside the days.
    [[nodiscard]] std::string DateOf(int day) const;

    static void Reflect(eng::ComponentBuilder<DayDate>& b);

private:
    int shownDay_ = -1;
};
