#pragma once
#include "engine/core/mono_behaviour.h"

namespace engine {

// Marks where the world is heard from (usually the main camera). The audio device reads the most
// recently enabled listener from AudioSystem; with none, 3D sources are heard as 2D.
class AudioListener : public MonoBehaviour {
 public:
  // Registered without fields: content files may place it.
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
