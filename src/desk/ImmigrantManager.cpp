/*
 * Runs the booth's working day: calls citizens in random order, judges their rulings, fines
 * mistakes and works out when the officer may leave. Next draws a citizen and clears _next;
 * RunVerdict sets it again, so one citizen is dealt with at a time. Update follows the flags in a
 * chain: the emptied list sets dayEnd, the last citizen's end sets youCanExit, and that is passed
 * on to WorkDeskManager. Waits are done with Invoke and coroutines, so a delayed step has to look
 * up again what may have gone meanwhile.
 */
#include "desk/ImmigrantManager.h"

#include <algorithm>

#include "desk/Computer.h"
#include "desk/Dialog.h"
#include "desk/Immigrant.h"
#include "desk/PlayerDeskController.h"
#include "desk/Reason.h"
#include "desk/WorkDeskManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Text.h"
#include "shell/AudioManager.h"
#include "shell/Language.h"
#include "shell/Money.h"
#include "shell/StoredKeys.h"
#include "shell/UseRows.h"
#include "shell/Words.h"

ENG_REGISTER(ImmigrantManager)

void ImmigrantManager::Reflect(eng::ComponentBuilder<ImmigrantManager>& b) {
    b.Elements(&ImmigrantManager::sections,
               [](size_t i) { return "section" + std::to_string(i + 1) + "_immigrants"; })
        .Field("penalty", &ImmigrantManager::penalty)
        .Field("section", &ImmigrantManager::section)
        .Field("_next", &ImmigrantManager::_next)
        .Field("sfXDelay", &ImmigrantManager::sfXDelay)
        .Field("announcmentSource", &ImmigrantManager::announcmentSource)
        .Field("voices", &ImmigrantManager::voices)
        .Field("penaltyPanel", &ImmigrantManager::penaltyPanel)
        .Field("penaltyText", &ImmigrantManager::penaltyText)
        .Field("activeImmigrant", &ImmigrantManager::activeImmigrant)
        .Field("_delayRestartPapers", &ImmigrantManager::_delayRestartPapers)
        .Field("playerDesk", &ImmigrantManager::playerDesk)
        .Field("dayEnd", &ImmigrantManager::dayEnd)
        .Field("dayEnd2", &ImmigrantManager::dayEnd2)
        .Field("dayStart", &ImmigrantManager::dayStart)
        .Field("youCanExit", &ImmigrantManager::youCanExit)
        .Field("workDeskManager", &ImmigrantManager::workDeskManager)
        .Field("detailsText", &ImmigrantManager::detailsText)
        .Field("computer", &ImmigrantManager::computer)
        .Field("oldCount", &ImmigrantManager::oldCount)
        .Field("randCount", &ImmigrantManager::randCount)
        .Method("Next", &ImmigrantManager::Next)
        .Method("Talk", &ImmigrantManager::Talk)
        .Method("PENALTY", &ImmigrantManager::PENALTY)
        .Method("RestartPapersDocuments", &ImmigrantManager::RestartPapersDocuments)
        .Method("RestartStamp", &ImmigrantManager::RestartStamp)
        .Method("SitDownToForWorkFirstTime", &ImmigrantManager::SitDownToForWorkFirstTime)
        .Method("HornDayEnd2", &ImmigrantManager::HornDayEnd2)
        .Method("HornDayEnd", &ImmigrantManager::HornDayEnd)
        .Method("SfxDelay", &ImmigrantManager::SfxDelay)
        .Method("delayRestartPapers", &ImmigrantManager::delayRestartPapers);
}

std::vector<eng::Ref<Immigrant>>* ImmigrantManager::Day(int day) {
    // Days count from 1 and the array from 0, so day 3 is sections[2]. The range check must come
    // before the cast, where day 0 would become a huge index.
    if (day < 1 || day > static_cast<int>(sections.size())) return nullptr;
    return &sections[static_cast<size_t>(day - 1)];
}

void ImmigrantManager::Start() {
    if (!workDeskManager) workDeskManager = eng::FindObjectOfType<WorkDeskManager>(true);
    if (!playerDesk) playerDesk = eng::FindObjectOfType<PlayerDeskController>(true);
    _next = true;
}

void ImmigrantManager::Update() {
    // Only the current day's queue stands outside the booth.
    if (section >= 1 && section <= 6)
        for (auto& c : *Day(section))
            if (Immigrant* im = c.get()) im->gameObject()->SetActive(true);
    // The list is empty as soon as the last citizen is drawn, so dayEnd is set while he still
    // stands at the desk. dayStart keeps a day on which nobody has been called from ending, and
    // !dayEnd lets the horn be timed only once.
    if (auto* day = Day(section); day && dayStart && day->empty() && !dayEnd) {
        dayEnd = true;
        Invoke(&ImmigrantManager::HornDayEnd2, static_cast<float>(eng::Random::Range(15, 20)));
    }
    if (Immigrant* im = activeImmigrant.get(); im && dayEnd && im->end && !youCanExit) {
        youCanExit = true;
        eng::Debug::Log("You can exit true--118");
    }
    // A last citizen whose object is gone has no end flag to read, so the exit must not wait for
    // it.
    if (!activeImmigrant && dayEnd && !youCanExit) youCanExit = true;
    // dayEnd2 makes this a single hand-over: should the work desk clear its own flag later, it is
    // not set again before SitDownToForWorkFirstTime has run.
    if (WorkDeskManager* w = workDeskManager.get(); w && youCanExit && !w->youCanExit && !dayEnd2) {
        w->youCanExit = true;
        dayEnd2 = true;
    }
}

void ImmigrantManager::Next() {
    if (dayEnd) {
        eng::Debug::Log("TOMMORROW COME");
        return;
    }
    AudioManager* sfx = AudioManager::Instance.get();
    if (auto* day = Day(section); _next && day) {
        dayStart = true;
        eng::Debug::Log("NEXT IMMIGRANT");
        // An empty day calls nobody; it ends at the next update.
        if (day->empty()) return;
        // With 3 citizens left, i is 0, 1 or 2. The reference is copied out before the erase,
        // which moves the later entries down.
        int i = eng::Random::Range(0, static_cast<int>(day->size()));
        eng::Ref<Immigrant> chosen = (*day)[static_cast<size_t>(i)];
        day->erase(day->begin() + i);
        if (Immigrant* im = chosen.get()) im->myEnum = ImmigrandEnum::Query;
        activeImmigrant = chosen;
        _next = false;
        AudioManager::Play(&AudioManager::micStart, 1.0f, 0.0f);
        if (sfx) StartCoroutine(playSound(sfx->voice_next, 1.0f, 1.0f));
    } else if (!_next && sfXDelay) {
        // Pressed while a citizen is still being handled, the button repeats the request for
        // documents, then keeps quiet for 3 s until SfxDelay sets the flag again.
        sfXDelay = false;
        AudioManager::Play(&AudioManager::micStart, 1.0f, 0.0f);
        if (sfx) StartCoroutine(playSound(sfx->voice_PrepareYourDocuments, 1.0f, 1.0f));
        Invoke(&ImmigrantManager::SfxDelay, 3.0f);
    }
}

eng::Routine ImmigrantManager::playSound(Clip clip, float volume, float delay) {
    // The clip is held by value, so it stays alive during the wait; the source is looked up
    // afterwards, as it may be gone by then.
    co_await eng::WaitForSeconds{delay};
    if (eng::AudioSource* s = announcmentSource.get(); s && clip) s->PlayOneShot(clip, volume);
}

void ImmigrantManager::Talk() {
    oldCount = randCount;
    // With fewer than two voices there is no other sound to draw: play the
    // one there is, or nothing.
    if (voices.empty()) return;
    if (voices.size() == 1) {
        randCount = 0;
    } else {
        // Drawn again until it differs from the last one: with 3 voices and number 1 played
        // before, only 0 or 2 ends the loop. With a single voice it could never end.
        do {
            randCount = eng::Random::Range(0, static_cast<int>(voices.size()));
        } while (randCount == oldCount);
    }
    if (AudioManager* sfx = AudioManager::Instance.get())
        sfx->PlaySound(voices[static_cast<size_t>(randCount)], 0.2f, 0.0f);
}

void ImmigrantManager::PENALTY() {
    std::string reason;
    if (Immigrant* im = activeImmigrant.get())
        if (Reason* r = im->GetComponent<Reason>()) reason = r->reason;
    Penalty(reason);
}

void ImmigrantManager::Penalty(const std::string& reason) {
    AudioManager::Play(eng::Random::value() > 0.5f ? &AudioManager::error1 : &AudioManager::error2,
                       1.0f, 0.0f);
    // A citizen with no reason written shows an empty details line.
    if (eng::Text* t = detailsText.get()) t->text = reason;
    ++penalty;
    ++figures_.mistakes;
    if (eng::GameObject* p = penaltyPanel.get()) p->SetActive(true);
    // Mistakes 1 to 3 warn, the fourth cuts money and starts the count over; figures_.mistakes is
    // not reset with it and runs on.
    if (penalty >= 4) {
        penalty = 0;
        eng::Debug::Log("PENALTY!!!");
        // The penalty floors the money at 0, but never raises it: money that
        // other spending already took below 0 stays where it is.
        const int before = shell::money::Get();
        // With 3 on hand the cut takes 3, and with -2 it takes nothing, so the figures add the
        // real difference and not a flat 5.
        shell::money::Cut(5);
        figures_.cut += before - shell::money::Get();
        if (auto text = shell::Word("desk.penalty.cut"))
            if (eng::Text* t = penaltyText.get()) t->text = *text;
        return;
    }
    // "You made 2 mistakes...": the count stands where the text has "%d".
    std::optional<std::string> warning = shell::Word("desk.penalty.warning");
    if (!warning) return;
    if (eng::Text* t = penaltyText.get()) t->text = shell::WithFigure(*warning, penalty);
}

ImmigrantManager::Verdict ImmigrantManager::VerdictOf(const Immigrant& im) {
    Verdict v;
    v.citizen = &im;
    v.state = im.myEnum;
    v.access = im.access;
    if (const Reason* r = im.GetComponent<Reason>()) v.reason = r->reason;
    return v;
}

void ImmigrantManager::BeginVerdict(const Immigrant* im) {
    // The ruling is copied before the wait, so a change of state or access during those 3 s does
    // not count.
    if (im) StartCoroutine(VerdictLater(VerdictOf(*im)));
}

// The verdict is taken by value because a reference would be left dangling once BeginVerdict
// returns.
eng::Routine ImmigrantManager::VerdictLater(Verdict v) {
    co_await eng::WaitForSeconds{3.0f};
    RunVerdict(v);
}

void ImmigrantManager::RunVerdict(const Verdict& v) {
    Immigrant* im = v.citizen.get();
    // Done ahead of the checks below, so the dialog is cleaned up even when the ruling has been
    // counted already.
    if (im && im->dropedDocuments) {
        im->dropedDocuments = false;
        if (Dialog* d = im->dialog.get()) d->CleanDialog();
    }
    const uint32_t id = v.citizen.gen;
    if (std::find(judged_.begin(), judged_.end(), id) != judged_.end()) return;
    if (im && im->end) return;
    judged_.push_back(id);
    ++figures_.seen;
    // Wrong is a Reject for someone with access or an Access for someone without; any other state
    // counts as seen but not as a mistake.
    bool wrong = (v.access && v.state == ImmigrandEnum::Reject) ||
                 (!v.access && v.state == ImmigrandEnum::Access);
    if (wrong) Penalty(v.reason);
    if (im) im->end = true;
    _next = true;
}

void ImmigrantManager::RestartPapersDocuments() {
    AudioManager::Play(&AudioManager::click, 0.3f, 0.0f);
    Immigrant* im = activeImmigrant.get();
    PlayerDeskController* desk = playerDesk.get();
    bool handsEmpty = !desk || (!desk->movingObj && !desk->movingObj2);
    if (!im || !im->dropedDocuments || _delayRestartPapers || !handsEmpty) return;
    _delayRestartPapers = true;
    im->SpawnPapers();
    Invoke(&ImmigrantManager::delayRestartPapers, 2.0f);
}

void ImmigrantManager::RestartStamp() {
    if (PlayerDeskController* desk = playerDesk.get()) {
        // The drop comes first, since it puts a held stamp on the desk, where RestartStamp can
        // then move it home.
        desk->DropAllItems();
        desk->RestartStamp();
    }
}

void ImmigrantManager::SitDownToForWorkFirstTime() {
    youCanExit = false;
    dayEnd2 = false;
    Computer* c = computer.get();
    if (!c) return;
    auto on = [](const eng::Ref<eng::GameObject>& g) {
        if (eng::GameObject* o = g.get()) o->SetActive(true);
    };
    // Announcements add up: on day 3 those of days 1 to 3 are switched on, as far as the list
    // goes.
    for (int day = 1; day <= static_cast<int>(c->announcements.size()); ++day)
        if (section >= day) {
            on(c->announcements[static_cast<size_t>(day - 1)]);
            on(c->notificationIcon);
            if (day == 1) on(c->diplomatButton);
        }
}

void ImmigrantManager::HornDayEnd2() {
    // isWork is read when the horn is due, so an officer who has stopped work in the meantime
    // hears none.
    if (WorkDeskManager* w = workDeskManager.get(); w && w->isWork)
        AudioManager::Play(&AudioManager::horn, 0.15f, 2.0f);
}

void ImmigrantManager::HornDayEnd() {
    HornDayEnd2();
}

namespace {
// The desk's "next" button calls the next citizen.
const shell::UseRow<PlayerDeskController> kNextRow{
    "next",

    [](PlayerDeskController&, eng::GameObject&) {
        return shell::Offer(shell::ControlWord("desk.next.prompt"), true);
    },

    [](PlayerDeskController& desk, eng::GameObject&) {
        if (ImmigrantManager* m = desk.immigrantManager.get()) m->Next();
    }};
}  // namespace
