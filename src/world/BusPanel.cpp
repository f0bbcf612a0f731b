#include "world/BusPanel.h"

#include "engine/core/World.h"

ENG_REGISTER(BusPanel)

void BusPanel::Reflect(eng::ComponentBuilder<BusPanel>& b) {
    b.Field("busIsHome", &BusPanel::busIsHome)
        .Field("busHomeObj", &BusPanel::busHomeObj)
        .Field("busWorkObj", &BusPanel::busWorkObj)
        .Method("BusIsJob", &BusPanel::BusIsJob);
}

void BusPanel::BusIsJob() {
    busIsHome = false;
    if (eng::GameObject* home = busHomeObj.get()) home->SetActive(false);
    if (eng::GameObject* work = busWorkObj.get()) work->SetActive(true);
}
