/*
 * Looks up the queue's current working day in a list of dates and writes it to both displays when
 * the day changes.
 */
#include "desk/DayDate.h"

#include "desk/ImmigrantManager.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMesh.h"

ENG_REGISTER(DayDate)

void DayDate::Reflect(eng::ComponentBuilder<DayDate>& b) {
    b.Field("dates", &DayDate::dates)
        .Field("calendar", &DayDate::calendar)
        .Field("computerDate", &DayDate::computerDate)
        .Field("queue", &DayDate::queue);
}

std::string DayDate::DateOf(int day) const {
    // Days count from 1: day 3 reads index 2, day 0 gives an empty text.
    if (day < 1 || day > static_cast<int>(dates.size())) return {};
    return dates[static_cast<size_t>(day - 1)];
}

void DayDate::Update() {
    const ImmigrantManager* q = queue.get();
    const int day = q ? q->section : 0;
    // shownDay_ starts at -1, so even day 0 is written once.
    if (day == shownDay_) return;
    shownDay_ = day;
    const std::string date = DateOf(day);
    if (eng::TextMesh* m = calendar.get()) m->text = date;
    if (eng::Text* t = computerDate.get()) t->text = date;
}
