/*
 * Tests timelines built from tweens, pauses and callbacks. Each test chains the pieces onto a
 * sequence, advances the clock with Frames and compares probe values, callback order or frame
 * numbers. Frames moves time by 0.1 s a frame, which is what the expected numbers rest on. Once a
 * tween is added, the sequence drives it, so the tests also cover killing, destroyed targets and
 * tweens that may not be added.
 */
#include "engine/tween/sequence.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/time.h"
#include "tests/engine/tween/tween_fixture.h"

namespace engine {
namespace {

using testing::Probe;
using testing::TweenTest;

// Moves a probe's value at constant speed, so the expected value is elapsed time over duration.
// The lambdas refer to the probe itself, not to the parameter, and stay valid after the return for
// as long as the probe lives.
Tween Linear(Probe& p, float end, float duration) {
  return Tween::To(p, [&p] { return p.value; }, [&p](float v) { p.value = v; }, end, duration).SetEase(Ease::Linear);
}

TEST_F(TweenTest, IntervalThenCallbackFiresOnceOnTheRightFrame) {
  // The delayed restart of the end screen: an interval of 0.6 s followed by the callback.
  std::vector<int> firedAt;
  // The returned handle is dropped at once; the running sequence does not depend on it.
  Sequence::Create().AppendInterval(0.6f).AppendCallback([&] { firedAt.push_back(Time::frameCount()); });
  const int start = Time::frameCount();
  Frames(20);
  ASSERT_EQ(firedAt.size(), 1u);
  // 0.6 s at 0.1 s a frame is 6 frames. The 20 frames stepped would also reveal a second firing.
  EXPECT_EQ(firedAt[0] - start, 6);
  EXPECT_EQ(Tweens::ActiveCount(), 0);

  // On real time it ignores a stopped game clock.
  firedAt.clear();
  Time::SetTimeScale(0);
  Sequence::Create().AppendInterval(0.3f).AppendCallback([&] { firedAt.push_back(Time::frameCount()); })
      .SetClock(TweenClock::Real);
  const int again = Time::frameCount();
  Frames(10);
  ASSERT_EQ(firedAt.size(), 1u);
  // 0.3 s is 3 frames, counted on the real clock while the time scale is 0.
  EXPECT_EQ(firedAt[0] - again, 3);
}

TEST_F(TweenTest, AppendJoinAndInsertPlaceTweensOnTheTimeline) {
  Probe& a = MakeProbe("a");
  Probe& b = MakeProbe("b");
  Probe& c = MakeProbe("c");
  std::vector<std::string> order;
  // Join starts b together with a, and the next Append goes after the longer of the two. So a runs
  // from 0 to 0.2, b from 0 to 0.4 and c from 0.4 to 0.6. The inserted callback sits at 0.1 and
  // does not move the end.
  Sequence s = Sequence::Create()
                   .Append(Linear(a, 1, 0.2f).OnComplete([&] { order.push_back("a"); }))
                   .Join(Linear(b, 1, 0.4f).OnComplete([&] { order.push_back("b"); }))
                   .Append(Linear(c, 1, 0.2f).OnComplete([&] { order.push_back("c"); }))
                   .InsertCallback(0.1f, [&] { order.push_back("at 0.1"); })
                   .OnComplete([&] { order.push_back("sequence"); });
  EXPECT_FLOAT_EQ(s.Duration(), 0.6f) << "c follows the longer of a and b";
  Frames(1);
  EXPECT_NEAR(a.value, 0.5f, 1e-5f);
  EXPECT_NEAR(b.value, 0.25f, 1e-5f);
  Frames(3);
  // Four frames have passed, so the time is 0.4: b has just ended and c stands at its very start.
  EXPECT_EQ(c.value, 0.0f) << "c waits for b";
  Frames(1);
  EXPECT_NEAR(c.value, 0.5f, 1e-5f);
  Frames(1);
  // Order on the timeline, not order of building: the callback was added after c but comes first.
  // The sequence's own callback follows those of its contents.
  EXPECT_EQ(order, (std::vector<std::string>{"at 0.1", "a", "b", "c", "sequence"}));
  EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, KillingASequenceFreezesOrCompletesItsContents) {
  Probe& a = MakeProbe("a");
  Probe& b = MakeProbe("b");
  int calls = 0;
  Sequence::Create().Append(Linear(a, 1, 0.4f)).AppendCallback([&] { ++calls; }).Append(Linear(b, 1, 0.4f))
      .SetId("seq");
  Frames(2);
  // Killing by id counts the sequence as one, not its contents. At 0.2 s of 0.4 s, a stays at 0.5
  // and nothing later is reached.
  EXPECT_EQ(Tweens::Kill("seq"), 1);
  Frames(10);
  EXPECT_NEAR(a.value, 0.5f, 1e-5f);
  EXPECT_EQ(b.value, 0.0f);
  EXPECT_EQ(calls, 0);

  Probe& c = MakeProbe("c");
  Probe& d = MakeProbe("d");
  std::vector<std::string> order;
  Sequence::Create()
      .Append(Linear(c, 1, 0.4f).OnComplete([&] { order.push_back("c"); }))
      .AppendCallback([&] { order.push_back("callback"); })
      .Append(Linear(d, 1, 0.4f).OnComplete([&] { order.push_back("d"); }))
      .OnComplete([&] { order.push_back("sequence"); })
      .SetId("seq");
  Frames(1);
  // Completing plays the rest of the timeline within this call, in order, so the results are
  // checked before another frame runs. Callbacks and tweens not yet reached still take their turn.
  EXPECT_EQ(Tweens::Kill("seq", true), 1);
  EXPECT_EQ(c.value, 1.0f);
  EXPECT_EQ(d.value, 1.0f);
  EXPECT_EQ(order, (std::vector<std::string>{"c", "callback", "d", "sequence"}));
  Frames(10);
  // Later frames must not fire any of the four again.
  EXPECT_EQ(order.size(), 4u);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, KillByIdReachesATweenInsideASequence) {
  Probe& a = MakeProbe("a");
  Probe& b = MakeProbe("b");
  bool done = false;
  Sequence::Create().Append(Linear(a, 1, 0.4f).SetId("inner")).Join(Linear(b, 1, 0.4f)).OnComplete([&] {
    done = true;
  });
  Frames(1);
  EXPECT_EQ(Tweens::Kill("inner"), 1);
  Frames(5);
  // One frame of 0.1 s out of 0.4 s had run when the tween was killed. The joined b still reaches
  // its end, and so does the sequence.
  EXPECT_NEAR(a.value, 0.25f, 1e-5f);
  EXPECT_EQ(b.value, 1.0f);
  EXPECT_TRUE(done) << "the sequence runs on without it";
}

TEST_F(TweenTest, SequenceGoesOnWhenANestedTweensTargetIsDestroyed) {
  Probe& a = MakeProbe("a");
  Probe& b = MakeProbe("b");
  // The lambdas use a plain pointer, so calling them after the object is destroyed would read
  // freed memory. The tween has to notice the dead target, passed to it as a, before it calls
  // them.
  Probe* raw = &a;
  bool calledDead = false;
  Sequence::Create()
      .Append(Tween::To(a, [raw] { return raw->value; }, [raw](float v) { raw->value = v; }, 1.0f, 0.4f)
                  .OnComplete([&] { calledDead = true; }))
      .Append(Linear(b, 1, 0.2f));
  Frames(1);
  Object::DestroyImmediate(&a.gameObject());
  Frames(10);
  EXPECT_FALSE(calledDead);
  EXPECT_EQ(b.value, 1.0f);
}

TEST_F(TweenTest, SequenceRefusesTweensItCannotOwn) {
  Probe& p = MakeProbe();
  Tween running = Linear(p, 1, 1);
  // One frame is enough to start the tween, and from then on a sequence cannot take it over.
  Frames(1);
  Sequence s = Sequence::Create().Append(running);
  EXPECT_TRUE(log().ContainsSubstring(LogLevel::Warning, "already started"));
  EXPECT_FLOAT_EQ(s.Duration(), 0);

  Tween fresh = Linear(p, 1, 0.5f);
  Sequence other = Sequence::Create().Append(fresh);
  s.Append(fresh);
  EXPECT_TRUE(log().ContainsSubstring(LogLevel::Warning, "already in a sequence"));
  s.Append(s);
  EXPECT_TRUE(log().ContainsSubstring(LogLevel::Warning, "cannot contain itself"));
  s.Append(other);  // fine: a sequence inside a sequence
  // s already contains other, so adding it the other way round would make a cycle with no defined
  // length.
  other.Append(s);
  EXPECT_TRUE(log().ContainsSubstring(LogLevel::Warning, "sequence it is part of"));
  // Only the nested sequence counts, with its 0.5 s; the refused tweens added no time.
  EXPECT_FLOAT_EQ(s.Duration(), 0.5f);
}

TEST_F(TweenTest, NestedSequenceAndDelayKeepTheirPlace) {
  Probe& a = MakeProbe("a");
  // Stays -1 if the callback never runs, which makes the frame difference below negative.
  int fired = -1;
  Sequence inner = Sequence::Create().AppendInterval(0.2f).AppendCallback([&] { fired = Time::frameCount(); });
  const int start = Time::frameCount();
  Sequence::Create().Append(Linear(a, 1, 0.2f).SetDelay(0.1f)).Append(inner).SetDelay(0.1f);
  Frames(2);
  // At 0.2 s both delays, the sequence's 0.1 and the tween's own 0.1, have just passed, so the
  // value has not moved. One frame later it is halfway through its 0.2 s.
  EXPECT_EQ(a.value, 0.0f);
  Frames(1);
  EXPECT_NEAR(a.value, 0.5f, 1e-5f);
  Frames(10);
  EXPECT_EQ(fired - start, 6) << "0.1 delay + 0.1 + 0.2 tween + 0.2 interval";
}

}  // namespace
}  // namespace engine
