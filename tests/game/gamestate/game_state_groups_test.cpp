/*
 * Checks the tree of groups derived from the state names: a double underscore separates levels,
 * and a group covers the states of everything beneath it. One table of expected rows describes the
 * tree in visiting order, and the tests compare it with the root, the iteration and the flat list.
 * The remaining tests cover name splitting, the ancestor query and the log printout. The tree is
 * static and built once, so the tests share it and none of them changes it.
 */
#include "game/gamestate/game_state_groups.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"

namespace {

using frostpick::GameStateManagement::GameState;
using frostpick::GameStateManagement::GameStateGroup;
using frostpick::GameStateManagement::GameStateGroups;
using GS = GameState;

// The order matters: the root's substates are compared with this list element by element.
const std::vector<GS> kAll = {GS::ENTRY,           GS::MAIN_MENU, GS::GAME__PLAYING, GS::GAME__END__SUCCESS,
                              GS::GAME__END__FAILURE, GS::SHOP,      GS::LEVEL_SELECT};

// One expected group. The parent is given by title, because the real parent is a pointer that a
// constant table can't name.
struct Row {
  std::string title;
  int depth;
  std::string parent;
  std::vector<GS> substates;
};

// The tree, in the order of the flat list.
const std::vector<Row> kFlat = {
    {"ENTRY", 1, "ROOT", {GS::ENTRY}},
    {"MAIN_MENU", 1, "ROOT", {GS::MAIN_MENU}},
    {"GAME", 1, "ROOT", {GS::GAME__PLAYING, GS::GAME__END__SUCCESS, GS::GAME__END__FAILURE}},
    {"GAME__PLAYING", 2, "GAME", {GS::GAME__PLAYING}},
    {"GAME__END", 2, "GAME", {GS::GAME__END__SUCCESS, GS::GAME__END__FAILURE}},
    {"GAME__END__SUCCESS", 3, "GAME__END", {GS::GAME__END__SUCCESS}},
    {"GAME__END__FAILURE", 3, "GAME__END", {GS::GAME__END__FAILURE}},
    {"SHOP", 1, "ROOT", {GS::SHOP}},
    {"LEVEL_SELECT", 1, "ROOT", {GS::LEVEL_SELECT}},
};

// Groups stand where their first state does, each parent before its children: GAME comes third,
// then GAME__PLAYING and GAME__END. MAIN_MENU stays a single group, as one underscore doesn't
// separate.
TEST(GameStateGroupsTest, TheTreeIsBuiltOnceWithTheGroupsOfTheStateNames) {
  const GameStateGroup& root = GameStateGroups::GetRoot();
  EXPECT_EQ(&GameStateGroups::GetRoot(), &root);
  // Compared by address, as a copy with equal contents would mean a second tree.
  EXPECT_EQ(&GameStateGroups::GetList(), &root);
  EXPECT_EQ(root.title, "ROOT");
  EXPECT_EQ(root.depth, 0);
  EXPECT_EQ(root.parent, nullptr);
  EXPECT_EQ(root.substates, kAll);
  std::vector<std::string> children;
  for (const auto& g : root.subgroups) children.push_back(g->title);
  EXPECT_EQ(children, (std::vector<std::string>{"ENTRY", "MAIN_MENU", "GAME", "SHOP", "LEVEL_SELECT"}));

  std::vector<const GameStateGroup*> visited;
  // The root itself isn't visited, which is why the table starts at depth 1 and each visited group
  // has a parent.
  GameStateGroups::Iterate([&](const GameStateGroup& g) { visited.push_back(&g); });
  // Stops the test on a mismatch, since the loop below indexes both lists with the same i.
  ASSERT_EQ(visited.size(), kFlat.size());
  for (size_t i = 0; i < kFlat.size(); ++i) {
    SCOPED_TRACE(kFlat[i].title);
    EXPECT_EQ(visited[i]->title, kFlat[i].title);
    EXPECT_EQ(visited[i]->depth, kFlat[i].depth);
    // Also has to stop the test: the next line reads through this pointer.
    ASSERT_NE(visited[i]->parent, nullptr);
    EXPECT_EQ(visited[i]->parent->title, kFlat[i].parent);
    EXPECT_EQ(visited[i]->substates, kFlat[i].substates);
  }

  // The addresses taken earlier must stay valid and the list must not double, so a repeated call
  // may neither rebuild nor append.
  GameStateGroups::Subdivide();  // built already: nothing changes
  EXPECT_EQ(&GameStateGroups::GetRoot(), &root);
  EXPECT_EQ(GameStateGroups::FlatList().size(), kFlat.size());
}

// Empty pieces are dropped, so four underscores in a row count as one separator, and leading or
// trailing ones add nothing.
TEST(GameStateGroupsTest, SeparatorRunsAndEndsAddNoPieces) {
  using V = std::vector<std::string>;
  EXPECT_EQ(GameStateGroups::SplitName("GAME__END__SUCCESS"), (V{"GAME", "END", "SUCCESS"}));
  EXPECT_EQ(GameStateGroups::SplitName("GAME____END"), GameStateGroups::SplitName("GAME__END"));
  EXPECT_EQ(GameStateGroups::SplitName("__GAME__END__"), (V{"GAME", "END"}));
  EXPECT_EQ(GameStateGroups::SplitName("MAIN_MENU"), (V{"MAIN_MENU"}));
}

// The relation is strict and reaches over several levels: GAME__END__SUCCESS gets to GAME by way
// of GAME__END, while a group isn't its own subgroup. Siblings and unknown titles give false.
TEST(GameStateGroupsTest, IsSubgroupOfWalksUpTheParents) {
  EXPECT_TRUE(GameStateGroups::IsSubgroupOf("GAME__END", "GAME"));
  EXPECT_TRUE(GameStateGroups::IsSubgroupOf("GAME__END__SUCCESS", "GAME"));
  EXPECT_TRUE(GameStateGroups::IsSubgroupOf("SHOP", "ROOT"));
  EXPECT_FALSE(GameStateGroups::IsSubgroupOf("GAME", "GAME__END"));
  EXPECT_FALSE(GameStateGroups::IsSubgroupOf("GAME", "GAME"));
  EXPECT_FALSE(GameStateGroups::IsSubgroupOf("GAME__PLAYING", "GAME__END"));
  EXPECT_FALSE(GameStateGroups::IsSubgroupOf("NOPE", "ROOT"));
}

// Collects what is logged while the capture is alive, so it has to be created before the print
// call. EXPECT is used because an ASSERT can't return from a function with a result.
std::vector<std::string> Printed(const GameStateGroup& g) {
  engine::LogCapture capture;
  GameStateGroups::PrintGroupRecursive(g);
  std::vector<std::string> lines;
  for (const auto& e : capture.entries()) {
    EXPECT_EQ(e.level, engine::LogLevel::Information);
    lines.push_back(e.text);
  }
  return lines;
}

// A group gets one arrow more than the number of levels between it and the group printing began
// with. GAME__END__SUCCESS has four arrows in the full printout but one when printed alone: the
// count follows the recursion, not the group's stored depth. Index 5 of the flat list is that same
// group, counted from ENTRY at 0.
TEST(GameStateGroupsTest, ThePrintoutHasTwoLinesPerGroupInTreeOrder) {
  const std::vector<std::string> expected = {
      "-> ROOT",
      "Includes states:ENTRY, MAIN_MENU, GAME__PLAYING, GAME__END__SUCCESS, GAME__END__FAILURE, SHOP, LEVEL_SELECT",
      "->-> ENTRY",
      "Includes states:ENTRY",
      "->-> MAIN_MENU",
      "Includes states:MAIN_MENU",
      "->-> GAME",
      "Includes states:GAME__PLAYING, GAME__END__SUCCESS, GAME__END__FAILURE",
      "->->-> GAME__PLAYING",
      "Includes states:GAME__PLAYING",
      "->->-> GAME__END",
      "Includes states:GAME__END__SUCCESS, GAME__END__FAILURE",
      "->->->-> GAME__END__SUCCESS",
      "Includes states:GAME__END__SUCCESS",
      "->->->-> GAME__END__FAILURE",
      "Includes states:GAME__END__FAILURE",
      "->-> SHOP",
      "Includes states:SHOP",
      "->-> LEVEL_SELECT",
      "Includes states:LEVEL_SELECT",
  };
  EXPECT_EQ(Printed(GameStateGroups::GetRoot()), expected);
  // A leaf alone, at the default depth.
  EXPECT_EQ(Printed(*GameStateGroups::FlatList()[5]),
            (std::vector<std::string>{"-> GAME__END__SUCCESS", "Includes states:GAME__END__SUCCESS"}));
}

}  // namespace
