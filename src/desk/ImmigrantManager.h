#pragma once
// The booth's queue: the citizens of each working day, the call of the next
// one, the judging of each ruling, the penalty for mistakes (every fourth
// costs 5 grevne) and the flags that tell the shift the day's queue is done.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "desk/ImmigrandEnum.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class AudioSource;
class AudioClip;
class Text;
}  // namespace eng
class Immigrant;
class PlayerDeskController;
class WorkDeskManager;
class Computer;

class ImmigrantManager : public eng::Behaviour {
    ENG_COMPONENT(ImmigrantManager)
public:
    using Clip = std::shared_ptr<const eng::AudioClip>;

    // The citizens of each day, in content "section1_immigrants" to "section7_immigrants".
    std::array<std::vector<eng::Ref<Immigrant>>, 7> sections;
    int penalty = 0;
    int section = 1;
    bool _next = false;
    bool sfXDelay = true;
    eng::Ref<eng::AudioSource> announcmentSource;
    std::vector<Clip> voices;
    eng::Ref<eng::GameObject> penaltyPanel;
    eng::Ref<eng::Text> penaltyText;
    eng::Ref<Immigrant> activeImmigrant;
    bool _delayRestartPapers = false;
    eng::Ref<PlayerDeskController> playerDesk;
    bool dayEnd = false;
    bool dayEnd2 = false;
    bool dayStart = false;
    bool youCanExit = false;
    eng::Ref<WorkDeskManager> workDeskManager;
    eng::Ref<eng::Text> detailsText;
    eng::Ref<Computer> computer;
    int oldCount = 0;
    int randCount = 0;

    void Start() override;
    void Update() override;

    void Next();
    void Talk();
    void PENALTY();
    void RestartPapersDocuments();
    void RestartStamp();
    void SitDownToForWorkFirstTime();
    void HornDayEnd2();
    void HornDayEnd();
    void SfxDelay() { sfXDelay = true; }
    void delayRestartPapers() { _delayRestartPapers = false; }
    eng::Routine playSound(Clip clip, float volume, float delay);

    // What the shift has come to so far: citizens ruled on, wrong rulings and
    // the penalty money cut (5 grevne every fourth mistake).
    struct ShiftFigures {
        int seen = 0;
        int mistakes = 0;
        int cut = 0;
    };
    [[nodiscard]] ShiftFigures Figures() const { return figures_; }

    // The citizens of day `day` (1 to 7), or null outside that range.
    [[nodiscard]] std::vector<eng::Ref<Immigrant>>* Day(int day);

    // What the verdict step needs, taken when a citizen starts to leave so
    // that it can run even if he has reached his exit and gone by then.
    struct Verdict {
        eng::Ref<Immigrant> citizen;
        ImmigrandEnum state = ImmigrandEnum::Ranked;
        bool access = false;
        std::string reason;
    };
    static Verdict VerdictOf(const Immigrant& im);
    // Runs the verdict step 3 s from now, on this manager.
    void BeginVerdict(const Immigrant* im);
    void RunVerdict(const Verdict& v);

    static void Reflect(eng::ComponentBuilder<ImmigrantManager>& b);

private:
    eng::Routine VerdictLater(Verdict v);
    void Penalty(const std::string& reason);
    // The citizens already judged, by instance id: a verdict has effect once
    // per citizen however often it runs, and a citizen who has gone can't
    // carry his own "end" flag.
    std::vector<uint32_t> judged_;
    ShiftFigures figures_;
};
