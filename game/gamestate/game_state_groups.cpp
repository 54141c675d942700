/*
 * Builds a tree of state groups from the state names and answers questions about it. Subdivide
 * splits each name on "__" and PushToTree walks the pieces down, creating the groups that are
 * missing; Flatten then lists the nodes in pre-order. The tree and the list are function-local
 * statics, and the list holds plain pointers into the tree, so the nodes must stay where they are.
 */
#include "game/gamestate/game_state_groups.h"

#include "engine/core/log.h"

namespace frostpick::GameStateManagement {
namespace {

constexpr std::string_view kSeparator = "__";

std::unique_ptr<GameStateGroup>& Root() {
  static std::unique_ptr<GameStateGroup> root;
  return root;
}

std::vector<const GameStateGroup*>& Flat() {
  static std::vector<const GameStateGroup*> flat;
  return flat;
}

// Searches again from the place of the erasure, so back-to-back occurrences all go; a match formed
// across text before that place is left.
void RemoveAll(std::string& text, std::string_view part) {
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at)) text.erase(at, part.size());
}

const GameStateGroup* FindByTitle(const GameStateGroup& group, std::string_view title) {
  if (group.title == title) return &group;
  for (const auto& sub : group.subgroups)
    if (const GameStateGroup* found = FindByTitle(*sub, title)) return found;
  return nullptr;
}

}  // namespace

std::vector<std::string> GameStateGroups::SplitName(std::string_view name) {
  std::vector<std::string> pieces;
  while (!name.empty()) {
    const size_t at = name.find(kSeparator);
    const std::string_view piece = name.substr(0, at);
    if (!piece.empty()) pieces.emplace_back(piece);
    // Must come before remove_prefix: npos plus the separator's length would wrap round to a small
    // number.
    if (at == std::string_view::npos) break;
    name.remove_prefix(at + kSeparator.size());
  }
  return pieces;
}

const GameStateGroup& GameStateGroups::GetRoot() {
  Subdivide();
  return *Root();
}

const GameStateGroup& GameStateGroups::GetList() { return GetRoot(); }

const std::vector<const GameStateGroup*>& GameStateGroups::FlatList() { return Flat(); }

void GameStateGroups::Iterate(const std::function<void(const GameStateGroup&)>& f) {
  for (const GameStateGroup* g : Flat()) f(*g);
}

void GameStateGroups::Subdivide() {
  if (Root()) return;
  auto root = std::make_unique<GameStateGroup>();
  root->title = "ROOT";
  // The root's states are filled in here because PushToTree adds a state only to groups below the
  // one it is given.
  for (const engine::EnumValueName& n : engine::EnumNames<GameState>())
    root->substates.push_back(static_cast<GameState>(n.value));
  for (const engine::EnumValueName& n : engine::EnumNames<GameState>()) {
    std::vector<std::string> path = SplitName(n.name);
    if (!path.empty()) PushToTree(static_cast<GameState>(n.value), path, *root, 1);
  }
  // Published only when complete, so an exception while building leaves no half tree and the next
  // call starts again. Flatten reads Root(), so it has to follow.
  Root() = std::move(root);
  Flatten();
}

void GameStateGroups::PushToTree(GameState state, std::vector<std::string>& path, GameStateGroup& group,
                                 int32_t depth) {
  // Titles are full prefixes: "ROOT" and "GAME" give "ROOT__GAME", cut to "GAME"; one level down,
  // "GAME" and "END" give "GAME__END".
  std::string subgroupTitle = group.title + std::string(kSeparator) + path.front();
  RemoveAll(subgroupTitle, "ROOT__");
  GameStateGroup* subgroup = nullptr;
  for (const auto& candidate : group.subgroups)
    if (candidate->title == subgroupTitle) {
      subgroup = candidate.get();
      break;
    }
  if (!subgroup) {
    auto made = std::make_unique<GameStateGroup>();
    made->title = std::move(subgroupTitle);
    made->depth = depth;
    made->parent = &group;
    subgroup = made.get();
    group.subgroups.push_back(std::move(made));
  }
  // Added at every level of the path: GAME__END__SUCCESS goes into GAME (depth 1), GAME__END (2)
  // and GAME__END__SUCCESS (3).
  subgroup->substates.push_back(state);
  path.erase(path.begin());
  if (!path.empty()) PushToTree(state, path, *subgroup, depth + 1);
}

void GameStateGroups::Flatten() {
  Flat().clear();
  if (!Root()) return;
  for (const auto& sub : Root()->subgroups) PushToFlat(*sub);
}

// A group comes before its subgroups: GAME, GAME__PLAYING, GAME__END, GAME__END__SUCCESS,
// GAME__END__FAILURE, then SHOP.
void GameStateGroups::PushToFlat(const GameStateGroup& group) {
  Flat().push_back(&group);
  for (const auto& sub : group.subgroups) PushToFlat(*sub);
}

void GameStateGroups::PrintGroupRecursive(const GameStateGroup& g, int32_t depth) {
  std::string heading;
  for (int32_t i = 0; i <= depth; ++i) heading += "->";
  engine::Log::Info(heading + " " + g.title);
  std::string states = "Includes states:";
  for (size_t i = 0; i < g.substates.size(); ++i) states += (i ? ", " : "") + GameStateName(g.substates[i]);
  engine::Log::Info(states);
  for (const auto& sub : g.subgroups) PrintGroupRecursive(*sub, depth + 1);
}

// Climbs the parent links from the found node: GAME__END__SUCCESS reaches GAME__END, then GAME. An
// unknown `group` matches no ancestor, so the climb ends in false.
bool GameStateGroups::IsSubgroupOf(std::string_view subgroup, std::string_view group) {
  const GameStateGroup* node = FindByTitle(GetRoot(), subgroup);
  if (!node) return false;
  for (const GameStateGroup* up = node->parent; up; up = up->parent)
    if (up->title == group) return true;
  return false;
}

}  // namespace frostpick::GameStateManagement
