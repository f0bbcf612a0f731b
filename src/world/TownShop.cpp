// What the town sells off its shelves: a bottle of medicine for 10 grevnes
// and a can of gas for 14 (only while the car's tank is below 90). The price
// shows while the officer looks at it, "keye" buys it, and a player who
// can't pay is told so.

#include <string>

#include "engine/core/World.h"
#include "shell/AudioManager.h"
#include "shell/Language.h"
#include "shell/Money.h"
#include "shell/UseRows.h"
#include "shell/Words.h"
#include "world/PlayerRaycast.h"
#include "world/RearWheelDrive.h"

namespace {

using Row = shell::UseRows<PlayerRaycast>::Row;

// "Buy medicine  " + 10 + " grevnes": the label, the price, the unit.
std::optional<std::string> PriceText(const char* label, int price) {
    std::optional<std::string> s = shell::Word(label);
    if (!s) return std::nullopt;
    *s += std::to_string(price);
    *s += shell::Word("money.unit").value_or("");
    return s;
}

void Bought(PlayerRaycast& ray, eng::GameObject& item, int price) {
    shell::money::Add(-price);
    eng::Destroy(&item);
    ray.SetGeneralInfo({});
    AudioManager::Play(&AudioManager::buyMedicine, 0.3f, 0.0f);
}

const shell::UseRow<PlayerRaycast> kMedicine{
    "medicine",

    [](PlayerRaycast&, eng::GameObject&) {
        shell::UseOffer o;
        o.usable = shell::money::Get() >= PlayerRaycast::medicineValue();
        if (o.usable) {
            o.label = PriceText("walk.shop.medicine", PlayerRaycast::medicineValue());
            o.prompt = shell::Word("walk.shop.medicine.prompt");
        } else {
            o.label = shell::Word("walk.shop.toopoor");
        }
        return o;
    },

    [](PlayerRaycast& ray, eng::GameObject& bottle) {
        ray.AddMedicine(1);
        Bought(ray, bottle, PlayerRaycast::medicineValue());
        ray.ShowCurePotion();
    }};

const shell::UseRow<PlayerRaycast> kGas{
    "gasolina",

    [](PlayerRaycast& ray, eng::GameObject&) {
        shell::UseOffer o;
        const RearWheelDrive* car = ray.carRoot.get();
        if (!car) return o;
        const bool affordable = shell::money::Get() >= PlayerRaycast::gasolinaValue();
        const bool needed = car->fuel < 90;
        if (!affordable) {
            o.label = shell::Word("walk.shop.toopoor");
        } else if (needed) {
            o.label = PriceText("walk.shop.gas", PlayerRaycast::gasolinaValue());
            o.prompt = shell::Word("walk.shop.gas.prompt");
        } else {
            o.label = shell::Word("walk.shop.hasgas");
        }
        o.usable = affordable && needed;
        return o;
    },

    [](PlayerRaycast& ray, eng::GameObject& can) {
        RearWheelDrive* car = ray.carRoot.get();
        if (!car) return;
        Bought(ray, can, PlayerRaycast::gasolinaValue());
        car->FillUp();
    }};

}  // namespace
