#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "engine/core/mono_behaviour.h"
#include "engine/data/reflection.h"

namespace frostpick::Helpers {

// The data side of the developer overlay: any code publishes a named value for a while, and the F1
// overlay shows the live ones as "name: value" lines. Values are the running world's; publishing needs no
// FPSDisplay in the scene. Times are seconds since the current scene was loaded.
class FPSDisplay : public engine::MonoBehaviour {
 public:
  struct CustomValue {
    std::string value;
    float duration = 0;
    float timestamp = 0;
  };

  static void Reflect(engine::Fields<FPSDisplay>&) {}
  void Update() override;

  // Replaces any entry of that name with `value`'s text, shown for `duration` seconds from now.
  template <class T>
  static void AddOrReplaceValue(std::string_view name, const T& value, float duration) {
    AddOrReplaceText(name, fmt::format("{}", value), duration);
  }
  static void AddOrReplaceText(std::string_view name, std::string text, float duration);

  // Drops the entries strictly past their end (timestamp + duration earlier than now).
  static void UpdateCustomValues();
  // "name: value" per entry in the order published, joined by "\n"; empty without entries.
  static std::string GetCustomValuesText();
  static const std::vector<std::pair<std::string, CustomValue>>& CustomValues();

  // Smoothed real frame time, seconds.
  float DeltaTime() const { return deltaTime_; }

 private:
  float deltaTime_ = 0;
};

}  // namespace frostpick::Helpers
