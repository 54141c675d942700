/*
 * Tests random shaking of a transform's position and rotation. Shakes are started on fresh objects
 * and stepped at 60 frames a second, and the tests check how far the object strays and where it
 * ends. The main concern is that the offset is temporary: it must be gone after a finished or
 * completed shake, also when shakes overlap each other or a move. The last test reseeds the shared
 * random generator to get the same shake twice.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/tween/tween.h"
#include "tests/engine/tween/tween_fixture.h"

namespace engine {
namespace {

using testing::TweenTest;

// The largest offset on a single axis, since the strength limits each axis and not the length of
// the vector.
float MaxAbs(const Vector3& v) { return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)}); }

TEST_F(TweenTest, ShakesMoveWithinTheirStrengthAndEndWhereTheyStarted) {
  struct Row {
    bool rotation;
    bool fadeOut;
    bool snapping;
  };
  const Row rows[] = {{false, true, false}, {false, false, false}, {false, true, true},
                      {true, true, false},  {true, false, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << (row.rotation ? "rotation" : "position") << " fadeOut " << row.fadeOut
                                      << " snapping " << row.snapping);
    Transform& t = Create("shaken").transform();
    const Vector3 start{1.25f, -2.5f, 0.75f};
    const Vector3 startAngles{10, 20, 30};
    t.SetLocalPosition(start);
    t.SetLocalEulerAngles(startAngles);
    const Quaternion startRotation = t.localRotation();
    // Snapping rounds to whole numbers, so it gets a larger strength that leaves room for visible
    // steps.
    const float strength = row.snapping ? 3.0f : 0.5f;
    if (row.rotation) Tween::ShakeRotation(t, 0.5f, 10, 20, 90, row.fadeOut);
    else Tween::ShakePosition(t, 0.5f, strength, 20, 90, row.snapping, row.fadeOut);
    float moved = 0;
    // 29 frames of 1/60 s are about 0.483 s, so every sample is taken before the 0.5 s shake ends.
    // The two steps after the loop carry it past the end.
    for (int i = 0; i < 29; ++i) {
      Step(1, 1.0 / 60.0);
      if (row.rotation) {
        // Each axis may turn up to 10 degrees, and three such turns together stay within 10 *
        // sqrt(3), about 17.3.
        EXPECT_LE(Angle(t.localRotation(), startRotation), 10 * std::sqrt(3.0f) + 0.01f);
        moved = std::max(moved, Angle(t.localRotation(), startRotation));
      } else {
        const Vector3 p = t.localPosition();
        if (row.snapping) {
          // Snapping rounds the position itself, not the offset. The start has fractions, so the
          // end check also shows that the unrounded start is put back.
          EXPECT_EQ(p, glm::round(p));
        }
        // Rounding can push a position up to 0.5 further than the strength allows.
        EXPECT_LE(MaxAbs(p - start), strength + (row.snapping ? 0.5f : 0.0f) + 1e-4f);
        moved = std::max(moved, MaxAbs(p - start));
      }
    }
    EXPECT_GT(moved, 0.05f) << "it shook";
    Step(2, 1.0 / 60.0);
    EXPECT_EQ(t.localPosition(), start);
    EXPECT_LT(Angle(t.localRotation(), startRotation), 1e-3f);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
  }
}

TEST_F(TweenTest, OverlappingShakesAndAMoveDoNotLeaveTheObjectDisplaced) {
  // A source hit faster than its shake lasts starts a new shake before the last one ends.
  Transform& t = Create("block").transform();
  t.SetLocalPosition({0, 1, 0});
  for (int hit = 0; hit < 5; ++hit) {
    Tween::ShakePosition(t, 0.3f, 0.1f, 10, 90, false, true);
    Tween::ShakeRotation(t, 0.3f, 10, 13, 90, true);
    // Six frames are 0.1 s, so shakes of 0.3 s overlap. The last one starts at 0.4 s and ends at
    // 0.7 s, well inside the 30 frames that follow.
    Step(6, 1.0 / 60.0);
  }
  Step(30, 1.0 / 60.0);
  // If a shake took the already displaced position as its start and returned there, an offset
  // would remain here.
  EXPECT_NEAR(MaxAbs(t.localPosition() - Vector3(0, 1, 0)), 0, 1e-5f);
  EXPECT_LT(Angle(t.localRotation(), IdentityRotation()), 1e-2f);

  // A shake during a move ends on the move's end.
  Tween::MoveLocal(t, {4, 1, 0}, 0.5f);
  Tween::ShakePosition(t, 0.3f, 0.2f);
  // 40 frames are about 0.67 s, longer than both the 0.5 s move and the 0.3 s shake.
  Step(40, 1.0 / 60.0);
  EXPECT_NEAR(MaxAbs(t.localPosition() - Vector3(4, 1, 0)), 0, 1e-5f);
}

TEST_F(TweenTest, KilledShakeStaysWhereItStandsUnlessCompleted) {
  Transform& t = Create("block").transform();
  Tween shake = Tween::ShakePosition(t, 1.0f, 1.0f, 10, 90, false, false);
  Step(4, 1.0 / 60.0);
  const Vector3 stood = t.localPosition();
  // Without a real displacement the check after the kill would pass even if the shake had snapped
  // back.
  ASSERT_GT(MaxAbs(stood), 0);
  shake.Kill();
  Step(5, 1.0 / 60.0);
  EXPECT_EQ(t.localPosition(), stood);

  t.SetLocalPosition({0, 0, 0});
  Tween again = Tween::ShakePosition(t, 1.0f, 1.0f);
  Step(4, 1.0 / 60.0);
  again.Kill(true);
  EXPECT_EQ(t.localPosition(), Vector3(0, 0, 0));
}

TEST_F(TweenTest, SeedingTheSharedGeneratorRepeatsAShake) {
  Vector3 seen[2];
  for (Vector3& out : seen) {
    // Seeding comes before the shake starts, because the shake draws its directions from this
    // generator.
    Random::InitState(42);
    Transform& t = Create("block").transform();
    Tween::ShakePosition(t, 0.5f, 1.0f);
    Step(7, 1.0 / 60.0);
    out = t.localPosition();
    // Ends the first shake, which still has time to run, so that it cannot take part in the second
    // round.
    Tweens::KillAll();
  }
  EXPECT_EQ(seen[0], seen[1]);
}

}  // namespace
}  // namespace engine
