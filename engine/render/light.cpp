#include "engine/render/light.h"

#include "engine/core/game_object.h"
#include "engine/data/reflection.h"

namespace engine {

void Light::Reflect(Fields<Light>& f) {
  f.Field("type", &Light::type)
      .Field("color", &Light::color)
      .Field("intensity", &Light::intensity)
      .Field("range", &Light::range)
      .Field("shadows", &Light::shadows);
}

Vector3 Light::direction() const { return gameObject().transform().forward(); }

}  // namespace engine
