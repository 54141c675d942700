#pragma once
#include <string>

#include "engine/ui/ui_widget.h"

namespace engine {

template <class T>
class Fields;

// A widget that shows one sprite of an atlas, tinted by its colour.
class UISprite final : public UIWidget {
 public:
  static void Reflect(Fields<UISprite>& f);  // "atlas", "spriteName"
  std::string atlas;
  std::string spriteName;
};

// A widget that shows a whole texture, tinted by its colour.
class UITexture final : public UIWidget {
 public:
  static void Reflect(Fields<UITexture>& f);  // "texture"
  std::string texture;
};

}  // namespace engine
