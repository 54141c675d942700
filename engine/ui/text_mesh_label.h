#pragma once
#include <string>

#include "engine/ui/graphic.h"

namespace engine {

template <class T>
class Fields;

// Text on a canvas ("\n" breaks lines), in its colour. Not a raycast target unless switched on.
class TextMeshLabel final : public Graphic {
 public:
  static void Reflect(Fields<TextMeshLabel>& f);  // "text", "fontSize"
  TextMeshLabel() { raycastTarget = false; }
  const std::string& text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  float fontSize = 36;  // canvas units

 private:
  std::string text_;
};

}  // namespace engine
