#include "shell/PutDown.h"

#include "shell/WorldOwned.h"

namespace shell {

namespace {
// A type of its own, so no other event of the same shape shares the world's.
struct DeskPutDown {
    Event<eng::GameObject&> event;
};
}  // namespace

Event<eng::GameObject&>& PutDownAtTheDesk() {
    return PerWorld<DeskPutDown>().event;
}

}  // namespace shell
