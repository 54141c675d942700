#pragma once
#include <string>
#include <string_view>

#include "engine/ui/ui_widget.h"

namespace engine {

template <class T>
class Fields;

// A widget that shows text ("\n" breaks lines) in its colour.
class UILabel final : public UIWidget {
 public:
  static void Reflect(Fields<UILabel>& f);  // "text", "fontSize"
  const std::string& text() const { return text_; }
  // Copies into the kept text, so a label whose text changes often stops allocating once it has grown.
  void SetText(std::string_view text) { text_.assign(text); }
  int fontSize = 20;  // pixels (screen) or units / 100 (world)

 private:
  std::string text_;
};

}  // namespace engine
