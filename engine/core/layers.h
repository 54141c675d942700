#pragma once
#include <string>
#include <string_view>

namespace engine {

// 32 numbered layers, named by content. Unnamed layers have the empty name.
class Layers {
 public:
  static constexpr int kCount = 32;
  static std::string_view LayerToName(int layer);
  // -1 when no layer has the name.
  static int NameToLayer(std::string_view name);
  static void SetName(int layer, std::string name);
  // Back to the built-in names.
  static void Reset();
};

}  // namespace engine
