#pragma once
#include <string>
#include <string_view>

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
  // Copies into the kept text, so a label whose text changes often stops allocating once it has grown.
  void SetText(std::string_view text) { text_.assign(text); }
  float fontSize = 36;  // canvas units

 private:
  std::string text_;
};

}  // namespace engine
