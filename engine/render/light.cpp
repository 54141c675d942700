#include "engine/render/light.h"

#include "engine/core/game_object.h"

namespace engine {

Vector3 Light::direction() const { return gameObject().transform().forward(); }

}  // namespace engine
