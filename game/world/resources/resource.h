#pragma once
#include <cstdint>

namespace frostpick {

// Kinds of resource the player owns; saved as their integer values.
enum class ResourceType : int32_t {
  ICEBLOCK = 0,
  GOLD = 1,
};

// An immutable quantity of one resource type: the amount is always at least 1.
class Resource {
 public:
  // Throws std::invalid_argument "Resource amount cannot be <= 0" for an amount below 1.
  Resource(ResourceType type, int32_t amount);

  ResourceType Type() const { return type_; }
  int32_t Amount() const { return amount_; }

 private:
  ResourceType type_;
  int32_t amount_;
};

}  // namespace frostpick
