#pragma once
#include <string>

#include "engine/ui/graphic.h"

namespace engine {

// A canvas rectangle filled with a sprite (or plain colour when `sprite` is empty).
class Image final : public Graphic {
 public:
  std::string sprite;
};

}  // namespace engine
