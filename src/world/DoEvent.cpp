#include "world/DoEvent.h"

ENG_REGISTER(DoEvent)

void DoEvent::Start() {
    StartCoroutine(Run());
}

eng::Routine DoEvent::Run() {
    co_await eng::WaitForSeconds{kDelay};
    // A copy: an action may add to the list.
    std::vector<std::function<void()>> actions = _Action;
    for (auto& a : actions)
        if (a) a();
}
