/*
 * Moves a block with MoveToDynamic, which asks a callback for the target position during the tween
 * instead of fixing it at the start. The tests step the world frame by frame and check that the
 * block lands exactly on the target, whether the target keeps moving or the ease overshoots.
 */
#include "game/core/transform_tools.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/tween/ease.h"
#include "tests/support/test_world.h"

namespace frostpick {

namespace {

using engine::Vector3;

class MoveToDynamicTest : public engine::testing::WorldTest {};

TEST_F(MoveToDynamicTest, EndsExactlyOnAMovingTargetAtItsLastUpdate) {
  engine::GameObject& block = Create("Block");
  engine::GameObject& avatar = Create("Avatar");
  avatar.transform().SetPosition({2, 0, 0});
  bool done = false;
  Vector3 targetAtEnd(0.0f);
  TransformTools::MoveToDynamic(block.transform(), [&] { return avatar.transform().position(); }, 0.3f)
      .OnComplete([&] {
        done = true;
        targetAtEnd = avatar.transform().position();
      });
  // The avatar moves before each step, so the tween sees this frame's position. The loop stops at
  // completion, which keeps the block comparable with targetAtEnd, and the cap of 40 frames ends a
  // tween that never completes.
  for (int frame = 0; frame < 40 && !done; ++frame) {
    avatar.transform().SetPosition(avatar.transform().position() + Vector3(0.1f, 0, 0.05f));
    Step();
  }
  ASSERT_TRUE(done);
  EXPECT_EQ(block.transform().position(), targetAtEnd);
  EXPECT_GT(targetAtEnd.x, 3.0f) << "the target moved well away from where the move began";
}

TEST_F(MoveToDynamicTest, AnOvershootingEaseNeverCarriesPastTheTarget) {
  engine::GameObject& block = Create("Block");
  const Vector3 target(10, 0, 0);
  // OutBack runs beyond 1 before it settles, so an unclamped move would pass x = 10 on the way.
  // Tracking the furthest x catches that, where the final position alone would not.
  TransformTools::MoveToDynamic(block.transform(), [&] { return target; }, 0.5f).SetEase(engine::Ease::OutBack);
  float furthest = 0;
  for (int frame = 0; frame < 40; ++frame) {
    Step();
    furthest = std::max(furthest, block.transform().position().x);
  }
  EXPECT_FLOAT_EQ(furthest, 10.0f);
  EXPECT_EQ(block.transform().position(), target);
}

}  // namespace

}  // namespace frostpick
