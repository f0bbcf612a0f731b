#pragma once
// The car's drive. So far its tank: `fuel` (0 to 100) and the gauge's value
// `fuelCount`, which a bought gas can fills. Driving comes with the car.

#include "engine/core/Component.h"

class RearWheelDrive : public eng::Behaviour {
    ENG_COMPONENT(RearWheelDrive)
public:
    float fuel = 100;
    float fuelCount = 0;

    void Start() override { fuelCount = fuel; }
    // A full tank, from a gas can.
    void FillUp() { fuel = fuelCount = 100; }

    static void Reflect(eng::ComponentBuilder<RearWheelDrive>& b) {
        b.Field("fuel", &RearWheelDrive::fuel).Field("fuelCount", &RearWheelDrive::fuelCount);
    }
};
