#include "engine/render/Light.h"

namespace eng {

ENG_REGISTER(Light)

void Light::Reflect(ComponentBuilder<Light>& b) {
    // "type" names the component in content, so the kind of light goes by another name.
    b.Field("lightType", &Light::type)
        .Field("color", &Light::color)
        .Field("intensity", &Light::intensity)
        .Field("range", &Light::range)
        .Field("spotAngle", &Light::spotAngle);
}

}  // namespace eng
