#include "engine/core/component_cast.h"

#include <typeindex>
#include <unordered_map>

namespace engine {

namespace core_detail {
uint32_t typeIdCount = kEndOfTypes + 1;
}  // namespace core_detail

uint32_t ComponentTypeId(const std::type_info& type) {
  // type_index compares by name, so a type seen from two shared libraries gets one id.
  static std::unordered_map<std::type_index, uint32_t> ids;
  const auto [it, added] = ids.try_emplace(std::type_index(type), kEndOfTypes + 1 + static_cast<uint32_t>(ids.size()));
  core_detail::typeIdCount = kEndOfTypes + 1 + static_cast<uint32_t>(ids.size());
  return it->second;
}

}  // namespace engine
