#pragma once
#include <initializer_list>
#include <span>
#include <string_view>

namespace engine {
class Collider;
}

namespace frostpick {

// Layer tests for the game's trigger volumes, which react to the avatar's layer ("Player").
namespace TriggerTools {

// True exactly when the name of the layer of the collider's scene object is one of `args`. Names are
// compared exactly; an unnamed layer has the empty name. Allocates nothing.
bool IsColliderOnLayer(const engine::Collider& collider, std::span<const std::string_view> args);
bool IsColliderOnLayer(const engine::Collider& collider, std::initializer_list<std::string_view> args);

// The avatar's layer name.
inline constexpr std::string_view kPlayerLayer = "Player";

}  // namespace TriggerTools

}  // namespace frostpick
