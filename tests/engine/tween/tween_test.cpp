// Contents: eases and the last frame · clocks and time scale · killing by id, with completion, by target
// · restarts and delays · tweens on destroyed objects, targets, stale handles and the pool · transform,
// fade and vector helpers · failing setters and callbacks that kill and start tweens.
#include "engine/tween/tween.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/core/mono_behaviour.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/tween/internal/tween_manager.h"
#include "tests/engine/tween/tween_fixture.h"

namespace engine {
namespace {

using testing::Probe;
using testing::TweenTest;

// Replaces its tween in every Update with one that starts from the value reached so far. Each new
// tween therefore covers part of what is left to 1, and the steps shrink without overshooting.
// probe has to be set before the first frame.
class Restarter : public MonoBehaviour {
 public:
  Probe* probe = nullptr;
  void Update() override {
    Tweens::Kill("weight");
    Tween::To(*probe, [this] { return probe->value; }, [this](float v) { probe->value = v; }, 1.0f, 0.3f)
        .SetId("weight");
  }
};

// Passing p to To makes it the tween's target, so the references captured here are not used once p
// is destroyed.
Tween TweenValue(Probe& p, float end, float duration) {
  return Tween::To(p, [&p] { return p.value; }, [&p](float v) { p.value = v; }, end, duration);
}

TEST_F(TweenTest, FloatTweenFollowsTheDefaultEaseAndEndsExactlyOnItsLastFrame) {
  Probe& p = MakeProbe();
  p.value = 2;
  int completions = 0;
  Tween t = TweenValue(p, 12, 1.0f).OnComplete([&] { ++completions; });
  EXPECT_TRUE(t.IsActive());
  EXPECT_FLOAT_EQ(p.value, 2) << "nothing moves before the frame";
  Frames(3);
  // OutQuad at 0.3 is 1 - 0.7 * 0.7 = 0.51, so the value is about 7.1.
  EXPECT_NEAR(p.value, 2 + 10 * EvaluateEase(Ease::OutQuad, 0.3f), 1e-4f);
  Frames(6);
  EXPECT_LT(p.value, 12);
  EXPECT_EQ(completions, 0);
  Frames(1);
  // Compared exactly: the last step has to land on the end value itself, not on a rounded
  // interpolation.
  EXPECT_EQ(p.value, 12.0f);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(t.IsActive());
  Frames(3);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

// Frames of 0.1 s real time until a 0.4 s tween completes.
TEST_F(TweenTest, TimingFollowsTheChosenClockUnderTimeScale) {
  struct Row {
    TweenClock clock;
    float timeScale;
    int framesToEnd;  // -1: never within 20 frames
    float valueAfterOneFrame;
  };
  // The game clock advances 0.1 s times the scale, so at scale 2 a frame covers half of the 0.4 s,
  // and at 0 it stands still. The real clock covers a quarter per frame at either scale.
  const Row rows[] = {
      {TweenClock::Game, 1, 4, EvaluateEase(Ease::Linear, 0.25f)},
      {TweenClock::Game, 2, 2, EvaluateEase(Ease::Linear, 0.5f)},
      {TweenClock::Game, 0, -1, 0},
      {TweenClock::Real, 0, 4, 0.25f},
      {TweenClock::Real, 2, 4, 0.25f},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << (row.clock == TweenClock::Real ? "real" : "game") << " clock, scale "
                                      << row.timeScale);
    Time::SetTimeScale(row.timeScale);
    Probe& p = MakeProbe();
    bool done = false;
    TweenValue(p, 1, 0.4f).SetEase(Ease::Linear).SetClock(row.clock).OnComplete([&] { done = true; });
    int frames = 0;
    // frames is incremented after the body, so when done ends the loop it equals the number of
    // frames run.
    for (; frames < 20 && !done; ++frames) {
      Frames(1);
      if (frames == 0) {
        EXPECT_NEAR(p.value, row.valueAfterOneFrame, 1e-5f);
      }
    }
    EXPECT_EQ(done ? frames : -1, row.framesToEnd);
    // The row with scale 0 leaves its tween unfinished. It has to go while done is still in scope,
    // because the next row changes the scale and the tween would run on and write to a dead local.
    Tweens::KillAll();
  }
}

TEST_F(TweenTest, KillByIdFreezesEveryTaggedTweenWhereItStands) {
  Probe& a = MakeProbe("a");
  Probe& b = MakeProbe("b");
  Probe& other = MakeProbe("other");
  bool completed = false;
  TweenValue(a, 10, 1).SetId("menu").OnComplete([&] { completed = true; });
  TweenValue(b, -10, 1).SetId("menu");
  TweenValue(other, 10, 1).SetId("other");
  Frames(4);
  const float aStood = a.value, bStood = b.value;
  EXPECT_GT(aStood, 0);
  EXPECT_TRUE(Tweens::IsTweening("menu"));

  // Returns how many tweens were stopped, here those of a and b.
  EXPECT_EQ(Tweens::Kill("menu"), 2);
  EXPECT_FALSE(Tweens::IsTweening("menu"));
  // Together with the 4 frames before, this passes the 1 s duration, so "other" finishes while a
  // surviving "menu" tween would have moved and completed.
  Frames(10);
  EXPECT_EQ(a.value, aStood);
  EXPECT_EQ(b.value, bStood);
  EXPECT_FALSE(completed);
  EXPECT_EQ(other.value, 10.0f) << "other ids run on";
  EXPECT_EQ(Tweens::Kill("menu"), 0) << "killing an id nobody uses does nothing";
}

TEST_F(TweenTest, KillWithCompletionJumpsToTheEndAndCompletesOnce) {
  Probe& p = MakeProbe();
  int completions = 0;
  Tween t = TweenValue(p, 5, 1).SetId("x").OnComplete([&] { ++completions; });
  Frames(2);
  // The end value and the completion callback both arrive inside this call, without another frame.
  t.Kill(true);
  EXPECT_EQ(p.value, 5.0f);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(t.IsActive());
  // The tween is already gone, so neither the old handle nor the id may complete it a second time.
  t.Kill(true);
  EXPECT_EQ(Tweens::Kill("x", true), 0);
  Frames(10);
  EXPECT_EQ(completions, 1);

  // By id, with a delay still running: the end value is written all the same.
  Probe& q = MakeProbe();
  TweenValue(q, 3, 1).SetDelay(5).SetId("late").OnComplete([&] { ++completions; });
  Frames(1);
  EXPECT_EQ(Tweens::Kill("late", true), 1);
  EXPECT_EQ(q.value, 3.0f);
  EXPECT_EQ(completions, 2);
}

TEST_F(TweenTest, RestartingEveryFrameFromTheCurrentValueStillApproachesTheEnd) {
  // A controller kills its tween by id and starts a new one from the current value each frame: each new
  // tween must advance in the frame it was started, or the value would never move.
  Probe& p = MakeProbe();
  Create("controller").AddComponent<Restarter>()->probe = &p;
  float last = 0;
  for (int i = 0; i < 30; ++i) {
    Step(1, 1.0 / 60.0);
    EXPECT_GT(p.value, last) << "frame " << i;
    last = p.value;
  }
  // Each step leaves (1 - 1/18) squared, about 0.892, of the remaining distance; after 30 frames
  // about 0.03 is left, so the value is near 0.97.
  EXPECT_GT(p.value, 0.95f);
  // Each restart kills the previous tween first, so they do not pile up.
  EXPECT_EQ(Tweens::ActiveCount(), 1);
}

TEST_F(TweenTest, DelayWaitsOnTheTweensClockAndTheStartValueIsReadAfterIt) {
  Probe& p = MakeProbe();
  TweenValue(p, 10, 0.2f).SetDelay(0.3f).SetEase(Ease::Linear);
  Frames(2);
  EXPECT_EQ(p.value, 0.0f);
  p.value = 6;  // moved by someone else during the delay
  Frames(2);    // 0.1 s into the tween
  // The delay ends after 3 frames, and 0.1 s is half of the 0.2 s duration: from 6 that gives 6 +
  // 4 * 0.5 = 8. A start value read when the tween was created would give 5.
  EXPECT_NEAR(p.value, 8, 1e-4f);
  Frames(1);
  EXPECT_EQ(p.value, 10.0f);
}

TEST_F(TweenTest, TweenOnAnObjectDestroyedMidwayIsKilledAndNeverCallsIntoIt) {
  Probe& p = MakeProbe();
  Probe* raw = &p;
  bool updatedAfter = false, completed = false, destroyed = false;
  // The callables hold raw pointers on purpose: running them after the destroy would be a use after
  // free that the sanitizer build reports.
  TweenValue(p, 10, 1).OnUpdate([raw, &destroyed, &updatedAfter] {
    if (destroyed) updatedAfter = true;
    raw->value += 0;
  });
  Tween::FadeTo(p, 0, 1).OnComplete([raw, &completed] {
    completed = true;
    raw->value = -1;
  });
  Frames(3);
  Object::DestroyImmediate(&p.gameObject());
  // Set only after the destroy, so the updates of the first 3 frames are not counted against the
  // tween.
  destroyed = true;
  // 13 frames in all exceed the 1 s duration, so a tween left alive would have completed by now.
  Frames(10);
  EXPECT_FALSE(updatedAfter);
  EXPECT_FALSE(completed);
  EXPECT_EQ(Tweens::ActiveCount(), 0);

  // Completing a tween whose target is gone does not run it either.
  Probe& q = MakeProbe();
  Tween t = Tween::FadeTo(q, 0, 1).OnComplete([&completed] { completed = true; });
  Object::DestroyImmediate(&q.gameObject());
  t.Kill(true);
  EXPECT_FALSE(completed);
}

TEST_F(TweenTest, SetTargetTiesATweenToAnotherObject) {
  Probe& owner = MakeProbe("owner");
  float value = 0;
  bool completed = false;
  // This overload takes no object, and its callables never touch owner. Only SetTarget links the
  // tween's life to it.
  Tween::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f)
      .SetTarget(owner)
      .OnComplete([&] { completed = true; });
  Frames(2);
  Object::DestroyImmediate(&owner.gameObject());
  const float stood = value;
  Frames(20);
  EXPECT_EQ(value, stood);
  EXPECT_FALSE(completed);
}

TEST_F(TweenTest, KillByTargetStopsOnlyThatObjectsTweens) {
  Probe& a = MakeProbe("a");
  Probe& b = MakeProbe("b");
  Tween::FadeTo(a, 0, 1);
  TweenValue(a, 1, 1);
  Tween::FadeTo(b, 0, 1);
  Tween::Scale(a.transform(), 2, 1);
  // The fade and the value tween have the probe as target, but the scale tween has the Transform,
  // so it is left for the call on the game object, which reaches tweens on its components.
  EXPECT_EQ(Tweens::Kill(a), 2);
  EXPECT_EQ(Tweens::Kill(a.gameObject()), 1) << "its transform's tweens";
  Frames(10);
  // No frame ran before the kills, so alpha and scale are still at their starting values.
  EXPECT_EQ(a.alpha(), 1.0f);
  EXPECT_EQ(a.transform().localScale(), Vector3(1));
  EXPECT_EQ(b.alpha(), 0.0f);
}

TEST_F(TweenTest, StaleHandleDoesNotReachTheTweenThatReusedItsSlot) {
  Probe& p = MakeProbe();
  Tween first = TweenValue(p, 1, 0.1f);
  Frames(2);
  ASSERT_FALSE(first.IsActive());
  Tween second = TweenValue(p, 5, 1);
  first.Kill();
  // If these calls reached the second tween, the delay of 100 s would keep it from arriving at 5
  // in the frames below.
  first.SetEase(Ease::InBounce).SetDelay(100);
  EXPECT_TRUE(second.IsActive());
  Frames(10);
  EXPECT_EQ(p.value, 5.0f);
  EXPECT_FALSE(Tween().IsActive()) << "an empty handle names nothing";
  Tween().Kill(true);
}

TEST_F(TweenTest, StartingAndFinishingReusesThePool) {
  Probe& p = MakeProbe();
  TweenManager& m = TweenManager::Of(world());
  // 50 tweens alive at once set the pool's peak. Later rounds need no more than that, so growth
  // would mean finished tweens do not give their slots back.
  for (int i = 0; i < 50; ++i) TweenValue(p, 1, 0.1f).SetId("churn");
  Frames(2);
  const size_t warm = m.PoolSize();
  for (int round = 0; round < 20; ++round) {
    for (int i = 0; i < 50; ++i) TweenValue(p, 1, 0.1f).SetId("churn");
    Frames(2);
  }
  EXPECT_EQ(m.PoolSize(), warm);
}

TEST_F(TweenTest, TransformHelpers) {
  GameObject& parent = Create("parent");
  parent.transform().SetPosition({10, 0, 0});
  GameObject& go = Create("child", &parent.transform());
  Transform& t = go.transform();
  t.SetLocalPosition({0, 0, 0});

  // The last argument turns on snapping, which applies to the end value too: (12.3, 4.6) arrives
  // as (12, 5).
  Tween::Move(t, {12.3f, 4.6f, 0}, 1, true).SetEase(Ease::Linear);
  Frames(5);
  EXPECT_EQ(t.position(), Vector3(11, 2, 0)) << "snapped to whole units (11.15, 2.3)";
  Frames(5);
  EXPECT_EQ(t.position(), Vector3(12, 5, 0));

  Tween::MoveY(t, 1, 0.5f);
  t.SetPosition({20, 5, 3});  // x and z are whoever else's business
  Frames(5);
  EXPECT_EQ(t.position(), Vector3(20, 1, 3));

  // Both tweens run on one transform because they write different properties. With the parent at x
  // = 10, local (1, 2, 3) is world (11, 2, 3).
  Tween::MoveLocal(t, {1, 2, 3}, 0.3f);
  Tween::Scale(t, 0.5f, 0.3f);
  Frames(3);
  EXPECT_EQ(t.localPosition(), Vector3(1, 2, 3));
  EXPECT_EQ(t.position(), Vector3(11, 2, 3));
  EXPECT_EQ(t.localScale(), Vector3(0.5f));
}

TEST_F(TweenTest, FadeToDrivesAnyAlphaComponent) {
  Probe& p = MakeProbe();
  Tween::FadeTo(p, 0.25f, 0.3f).SetEase(Ease::Linear);
  Frames(1);
  // Alpha starts at 1 and falls by 0.75 over 3 frames, 0.25 in each.
  EXPECT_NEAR(p.alpha(), 0.75f, 1e-5f);
  Frames(2);
  EXPECT_EQ(p.alpha(), 0.25f);
  EXPECT_EQ(p.writes, 3) << "one write per step";
}

TEST_F(TweenTest, VectorTweenAndOnUpdateEveryStep) {
  Vector2 v{0, 0};
  int updates = 0;
  Tween::To([&] { return v; }, [&](Vector2 x) { v = x; }, Vector2(4, -2), 0.4f)
      .SetEase(Ease::Linear)
      .OnUpdate([&] { ++updates; });
  Frames(2);
  EXPECT_NEAR(v.x, 2, 1e-5f);
  EXPECT_NEAR(v.y, -1, 1e-5f);
  // Only 2 of these 5 frames have anything left to do, so the update count stops at 4.
  Frames(5);
  EXPECT_EQ(v, Vector2(4, -2));
  EXPECT_EQ(updates, 4);
}

TEST_F(TweenTest, AFailingSetterIsLoggedAndEndsOnlyItsTween) {
  Probe& p = MakeProbe();
  Tween::To([] { return 0.0f; }, [](float) { throw std::runtime_error("setter broke"); }, 1.0f, 1.0f);
  TweenValue(p, 1, 0.2f);
  Frames(3);
  EXPECT_TRUE(log().Contains(LogLevel::Error, "setter broke"));
  // One error over 3 frames shows that the tween was ended at its first throw and not tried again.
  EXPECT_EQ(log().Count(LogLevel::Error), 1);
  EXPECT_EQ(p.value, 1.0f);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, CallbacksMayKillAndStartTweens) {
  Probe& p = MakeProbe();
  // Declared before the tween is made because the setter captures it by reference. The setter
  // first runs in a frame, when the handle has been assigned.
  Tween self;
  // A setter that kills its own tween, and a completion that starts the next one.
  self = Tween::To(p, [&p] { return p.value; },
                   [&](float v) {
                     p.value = v;
                     // The value is written before the check, so 0.6, the first step past 0.5, is
                     // kept when the tween kills itself.
                     if (v > 0.5f) self.Kill();
                   },
                   1.0f, 1.0f)
             .SetEase(Ease::Linear);
  Frames(10);
  EXPECT_NEAR(p.value, 0.6f, 1e-5f);
  TweenValue(p, 2, 0.1f).OnComplete([&] { TweenValue(p, 3, 0.1f); });
  // The completion starts the next tween within this frame, but that one first advances in the
  // following frame, so 2 is still visible here.
  Frames(1);
  EXPECT_EQ(p.value, 2.0f);
  Frames(1);
  EXPECT_EQ(p.value, 3.0f);
}

}  // namespace
}  // namespace engine
