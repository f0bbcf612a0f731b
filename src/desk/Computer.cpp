#include "desk/Computer.h"

#include "engine/audio/AudioSource.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

ENG_REGISTER(Computer)

void Computer::Reflect(eng::ComponentBuilder<Computer>& b) {
    b.Field("blue", &Computer::blue)
        .Field("black", &Computer::black)
        .Field("computerRenderer", &Computer::computerRenderer)
        .Field("_audio", &Computer::_audio)
        .Field("isOpen", &Computer::isOpen)
        .Field("notificationIcon", &Computer::notificationIcon)
        .Field("diplomatButton", &Computer::diplomatButton)
        .Field("announcement1", &Computer::announcement1)
        .Field("announcement2", &Computer::announcement2)
        .Field("announcement3", &Computer::announcement3)
        .Field("announcement4", &Computer::announcement4)
        .Field("announcement5", &Computer::announcement5)
        .Field("announcement6", &Computer::announcement6)
        .Method("ComputerBlackRenderer", &Computer::ComputerBlackRenderer)
        .Method("ComputerBlueRenderer", &Computer::ComputerBlueRenderer);
}

void Computer::Start() {
    if (eng::MeshRenderer* r = computerRenderer.get(); r && black) r->material = black;
}

void Computer::ComputerBlackRenderer() {
    if (eng::MeshRenderer* r = computerRenderer.get(); r && black) r->material = black;
}

void Computer::ComputerBlueRenderer() {
    if (eng::MeshRenderer* r = computerRenderer.get(); r && blue) r->material = blue;
}
