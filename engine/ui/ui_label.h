#pragma once
#include <string>
#include <string_view>

#include "engine/ui/text_fit.h"
#include "engine/ui/ui_widget.h"

namespace engine {

template <class T>
class Fields;

// A widget that shows text ("\n" breaks lines) in its colour, fitted to its width × height (see
// text_fit): drawn at fontSize × the player's text size, shrunk to fit, never below its floor.
class UILabel final : public UIWidget {
 public:
  static void Reflect(Fields<UILabel>& f);  // "text", "fontSize", "minFontSize"
  const std::string& text() const { return text_; }
  // Copies into the kept text, so a label whose text changes often stops allocating once it has grown.
  void SetText(std::string_view text) { text_.assign(text); }
  int fontSize = 20;  // pixels (screen) or units / 100 (world)
  float minFontSize = 0;  // the floor it may shrink to; 0: text_fit's default
  float DrawnFontSize() const {
    const float size = static_cast<float>(fontSize);
    return fit_.Get(text_, size, this->size(), text_fit::FloorOf(size, minFontSize));
  }

 private:
  std::string text_;
  text_fit::Kept fit_;
};

}  // namespace engine
