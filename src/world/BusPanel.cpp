#include "world/BusPanel.h"

#include "world/WalkingMotor.h"

ENG_REGISTER(BusPanel)

void BusPanel::Reflect(eng::ComponentBuilder<BusPanel>& b) {
    b.Field("playerController", &BusPanel::playerController)
        .Field("busPanel", &BusPanel::busPanel)
        .Method("OpenPanel", &BusPanel::OpenPanel);
}

void BusPanel::OpenPanel() {
    if (WalkingMotor* m = playerController.get()) m->stuck = true;
    WalkingMotor::mouseStuck = true;
    if (eng::GameObject* g = busPanel.get()) g->SetActive(true);
}
