#pragma once

// Every execution order the game sets, lowest (set up and started first) to highest, in one table so
// that the start-up order of a scene can be read in one place. A component type takes its line here as
// its `kExecutionOrder`; a type without one runs at 0, in the order its objects were made. Orders
// decide who runs first among the components of one activation (Awake), one start step (Start) and
// one per-frame step (Update and the rest).
namespace frostpick::ExecutionOrder {

// The publisher hub: before everything else of its scene, so that nothing posts an analytics event
// before the facades exist.
inline constexpr int kPublisherHub = -20000;

// The game state manager: set up before any watcher of its scene, which subscribes to it at its own
// set-up.
inline constexpr int kGameStateManager = -10000;

// A state watcher: after the manager it subscribes to, before the responses on its object, which read
// the watcher's state when they start.
inline constexpr int kGameStateWatcher = -9000;

// (The engine's floating joystick runs at -1000, so that behaviours reading it in their own Update see
// this frame's value; it is the engine's, so its number lives there.)

// The level manager: its start step picks the current level before the default order, so components
// of the same scene starting later find it picked.
inline constexpr int kLevelManager = -100;

// The rucksack's stack view: listens to the rucksack before the play scene's bootstrap loads the saved
// game into it.
inline constexpr int kRucksackView = -100;

// The blob's draggable centre: after the blob generator (default order) has built the ring it drags.
inline constexpr int kDraggableBlobCenter = 10;

// The play scene's bootstrap: after every other component of the scene has started and listens, it
// wires the controllers and loads the saved game into them.
inline constexpr int kPlaySceneBootstrap = 1000;

// A building's activation condition: after the bootstrap, so it judges the loaded game at once, and
// controllers that collect scene objects when they start (the mining controller's ice sources) have
// seen the conditioned ones before they are switched off.
inline constexpr int kBuildingActivationCondition = 1100;

}  // namespace frostpick::ExecutionOrder
