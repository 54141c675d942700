/*
 * Builds string level values, refusing every set type but OVERWRITE.
 */
#include "game/persistence/level_value.h"

#include <stdexcept>
#include <utility>

namespace frostpick::Persistence {

LevelValue::LevelValue(std::string value, LevelValueSetType type) {
  if (type != LevelValueSetType::OVERWRITE)
    throw std::invalid_argument("String LeveLValue supports only LevelValueSetType.OVERWRITE");
  // setType keeps its OVERWRITE default, the only type the check lets through.
  this->value = std::move(value);
}

}  // namespace frostpick::Persistence
