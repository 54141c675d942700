#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/gamestate/game_state.h"

namespace frostpick::GameStateManagement {

// One node of the state-group tree: "ROOT", or the name prefix a group stands for (GAME, GAME__END,
// GAME__END__SUCCESS). Owned by the tree; read-only for everyone once built.
struct GameStateGroup {
  std::string title;
  std::vector<std::unique_ptr<GameStateGroup>> subgroups;  // in order of first appearance
  std::vector<GameState> substates;                        // every state below, ascending, each once
  int32_t depth = 0;                                       // 0 for the root
  const GameStateGroup* parent = nullptr;                  // nullptr for the root
};

// The tree of groups derived from the state names (split on "__"), built once per process on first
// use and never changed afterwards. Main thread only. Nothing in the game's behaviour depends on it:
// it is there for tools and the log.
class GameStateGroups {
 public:
  // Builds the tree when needed, then returns its root.
  static const GameStateGroup& GetRoot();
  // The same as GetRoot (the root, not the flat list).
  static const GameStateGroup& GetList();
  // Calls f for every group but the root, in depth-first pre-order. Build the tree first (GetRoot):
  // before that there is nothing to visit.
  static void Iterate(const std::function<void(const GameStateGroup&)>& f);
  // Builds the tree and the flat list unless built already.
  static void Subdivide();
  // Rebuilds the flat list from the tree.
  static void Flatten();
  // Writes g and its subtree to the log at information level, two lines per group:
  // "->" × (depth + 1), a space and the title; then "Includes states:" and the names joined by ", ".
  static void PrintGroupRecursive(const GameStateGroup& g, int32_t depth = 0);
  // True when the group titled `subgroup` lies below the group titled `group` (its parent, or the
  // parent's parent, and so on). A group is not a subgroup of itself; unknown titles answer false.
  static bool IsSubgroupOf(std::string_view subgroup, std::string_view group);

  // Every group but the root, in depth-first pre-order (empty before the tree is built).
  static const std::vector<const GameStateGroup*>& FlatList();
  // A state name's path: the pieces between "__" separators. A run of separators counts as one, and
  // one at either end adds nothing ("A____B" and "__A__B" both give A, B).
  static std::vector<std::string> SplitName(std::string_view name);

 private:
  static void PushToTree(GameState state, std::vector<std::string>& path, GameStateGroup& group, int32_t depth);
  static void PushToFlat(const GameStateGroup& group);
};

}  // namespace frostpick::GameStateManagement
