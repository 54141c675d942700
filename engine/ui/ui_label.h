#pragma once
#include <string>

#include "engine/ui/ui_widget.h"

namespace engine {

// A widget that shows text ("\n" breaks lines) in its colour.
class UILabel final : public UIWidget {
 public:
  const std::string& text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  int fontSize = 20;  // pixels (screen) or units / 100 (world)

 private:
  std::string text_;
};

}  // namespace engine
