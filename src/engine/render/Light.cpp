#include "engine/render/Light.h"

namespace eng {

ENG_REGISTER(Light)

void Light::Reflect(ComponentBuilder<Light>& b) {
    b.Field("type", &Light::type)
        .Field("color", &Light::color)
        .Field("intensity", &Light::intensity)
        .Field("range", &Light::range)
        .Field("spotAngle", &Light::spotAngle);
}

}  // namespace eng
