#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <variant>

namespace frostpick::Persistence {

// How a level value handed to Persist at a level's end is applied to the one stored.
enum class LevelValueSetType : int32_t { OVERWRITE = 0, INCREMENT = 1, DECREMENT = 2 };

// One named value of a level (a score, a count of collected things, a name): an integer, a float or a
// string, or nothing (an empty value is skipped when stored). Strings are only ever overwritten.
class LevelValue {
 public:
  using Value = std::variant<std::monostate, int32_t, float, std::string>;

  LevelValue() = default;
  LevelValue(int32_t value, LevelValueSetType setType) : setType(setType), value(value) {}
  LevelValue(float value, LevelValueSetType setType) : setType(setType), value(value) {}
  // Throws std::invalid_argument "String LeveLValue supports only LevelValueSetType.OVERWRITE" for any
  // other set type.
  LevelValue(std::string value, LevelValueSetType setType);
  LevelValue(const char* value, LevelValueSetType setType) : LevelValue(std::string(value), setType) {}

  LevelValueSetType setType = LevelValueSetType::OVERWRITE;
  Value value;
};

// The values handed over at a level's end, by name; stored in the map's order.
using LevelValues = std::map<std::string, LevelValue>;

}  // namespace frostpick::Persistence
