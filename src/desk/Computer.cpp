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
        .Elements(&Computer::announcements,
                  [](size_t i) { return "announcement" + std::to_string(i + 1); })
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
