#pragma once
#include <string>
#include <string_view>

#include "engine/ui/graphic.h"
#include "engine/ui/text_fit.h"

namespace engine {

template <class T>
class Fields;

// Text on a canvas ("\n" breaks lines), in its colour, fitted to its RectTransform's rectangle (see
// text_fit). Not a raycast target unless switched on.
class TextMeshLabel final : public Graphic {
 public:
  static void Reflect(Fields<TextMeshLabel>& f);  // "text", "fontSize", "minFontSize"
  TextMeshLabel() { raycastTarget = false; }
  const std::string& text() const { return text_; }
  // Copies into the kept text, so a label whose text changes often stops allocating once it has grown.
  void SetText(std::string_view text) { text_.assign(text); }
  float fontSize = 36;  // canvas units
  float minFontSize = 0;  // the floor it may shrink to; 0: text_fit's default
  // The size it is drawn at: fitted to its rectangle (unfitted without a RectTransform).
  float DrawnFontSize() const;

 private:
  std::string text_;
  text_fit::Kept fit_;
};

}  // namespace engine
