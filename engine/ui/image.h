#pragma once
#include <string>

#include "engine/ui/graphic.h"

namespace engine {

template <class T>
class Fields;

// A canvas rectangle filled with a sprite (or plain colour when `sprite` is empty).
class Image final : public Graphic {
 public:
  static void Reflect(Fields<Image>& f);  // "sprite"
  std::string sprite;
};

}  // namespace engine
