#include "world/BusPanel.h"

#include "engine/core/World.h"
#include "shell/UseRows.h"
#include "shell/Words.h"
#include "world/PlayerRaycast.h"
#include "world/WalkingMotor.h"

ENG_REGISTER(BusPanel)

void BusPanel::Reflect(eng::ComponentBuilder<BusPanel>& b) {
    b.Field("playerController", &BusPanel::playerController)
        .Field("busPanel", &BusPanel::busPanel)
        .Field("busIsHome", &BusPanel::busIsHome)
        .Field("busHomeObj", &BusPanel::busHomeObj)
        .Field("busWorkObj", &BusPanel::busWorkObj)
        .Method("OpenPanel", &BusPanel::OpenPanel)
        .Method("BusIsJob", &BusPanel::BusIsJob);
}

void BusPanel::OpenPanel() {
    if (WalkingMotor* m = playerController.get()) m->stuck = true;
    WalkingMotor::mouseStuck = true;
    if (eng::GameObject* g = busPanel.get()) g->SetActive(true);
}

void BusPanel::BusIsJob() {
    busIsHome = false;
    if (eng::GameObject* home = busHomeObj.get()) home->SetActive(false);
    if (eng::GameObject* work = busWorkObj.get()) work->SetActive(true);
}

namespace {
// The bus stop: "keye" opens the timetable.
const shell::UseRow<PlayerRaycast> kBusRow{"bus",

                                           [](PlayerRaycast&, eng::GameObject&) {
                                               return shell::Offer(shell::Word("walk.bus.prompt"),
                                                                   true);
                                           },

                                           [](PlayerRaycast& ray, eng::GameObject&) {
                                               ray.SetGeneralInfo({});
                                               if (BusPanel* p = ray.busPanel.get()) p->OpenPanel();
                                           }};
}  // namespace
