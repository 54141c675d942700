/*
 * Tests a collider's layer by name: both overloads end in one linear search through the given
 * names, so an empty list gives false.
 */
#include "game/core/trigger_tools.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/physics/collider.h"

namespace frostpick::TriggerTools {

bool IsColliderOnLayer(const engine::Collider& collider, std::span<const std::string_view> args) {
  const std::string_view layer = engine::Layers::LayerToName(collider.gameObject().layer());
  return std::find(args.begin(), args.end(), layer) != args.end();
}

bool IsColliderOnLayer(const engine::Collider& collider, std::initializer_list<std::string_view> args) {
  // The span only views the list's array, which outlives this call.
  return IsColliderOnLayer(collider, std::span<const std::string_view>(args.begin(), args.size()));
}

}  // namespace frostpick::TriggerTools
