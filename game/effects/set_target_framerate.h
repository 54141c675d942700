#pragma once
#include <cstdint>

#include "engine/core/mono_behaviour.h"

namespace engine {
template <class T>
class Fields;
}

namespace frostpick::Helpers {

// Sets the application's target frame rate when it is created (the window's frame pacer holds it).
class SetTargetFramerate : public engine::MonoBehaviour {
 public:
  static void Reflect(engine::Fields<SetTargetFramerate>& f);  // "targetFrameRate"
  int32_t targetFrameRate = 60;
  void Awake() override;
};

}  // namespace frostpick::Helpers
