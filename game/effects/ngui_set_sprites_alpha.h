#pragma once
#include "engine/core/mono_behaviour.h"

namespace engine {
template <class T>
class Fields;
}

namespace frostpick {

// At start, sets the opacity of every sprite widget on an active object at or below its own — whole
// textures first, then atlas sprites — to `target`. Widgets on inactive objects keep theirs.
class NGUISetSpritesAlpha : public engine::MonoBehaviour {
 public:
  static void Reflect(engine::Fields<NGUISetSpritesAlpha>& f);  // "target"
  float target = 1;
  void Start() override;
};

}  // namespace frostpick
