/*
 * Runs coroutines and named delayed calls on a component and checks when they resume, stop or
 * fail. Each routine of the helper component appends a word to its log after a wait, so the log's
 * order shows the scheduling. The tests start routines, advance frames or seconds through the
 * fixture and compare the log. Stopping, deactivating and destroying must end a routine, while an
 * exception may end or delay only the routine it came from.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "engine/core/game_object.h"
#include "engine/core/mono_behaviour.h"
#include "engine/core/time.h"
#include "tests/support/test_world.h"

namespace engine {
namespace {

class RoutineTest : public testing::WorldTest {};

class Runner : public MonoBehaviour {
 public:
  // Belongs to the component and is separate from the fixture's log(), which holds engine
  // messages.
  std::vector<std::string> log;

  Routine GameWait() {
    // Logged before the first wait, so it shows up as soon as the routine is started, without a
    // frame step.
    log.push_back("begin");
    co_await WaitForSeconds(1.0);
    log.push_back("game");
  }
  Routine RealWait() {
    co_await WaitForSecondsRealtime(1.0);
    log.push_back("real");
  }
  Routine Frames() {
    for (int i = 0; i < 3; ++i) {
      // The first entry carries the frame the routine was started in, the later ones the frames it
      // resumed in.
      log.push_back("f" + std::to_string(Time::frameCount()));
      co_await NextFrame{};
    }
  }
  Routine Child() {
    co_await NextFrame{};
    log.push_back("child");
  }
  Routine Parent() {
    // The parent stays suspended until the child has finished, so "child" is logged before
    // "parent".
    co_await Child();
    log.push_back("parent");
  }
  Routine Throws() {
    // Waiting first puts the throw into a later frame step, not into the StartCoroutine call.
    co_await NextFrame{};
    throw std::runtime_error("routine failed");
  }
  // The routine keeps only the pointer, so the flag must outlive the wait.
  Routine Until(bool* flag) {
    co_await WaitUntil([flag] { return *flag; });
    log.push_back("until");
  }
  // Taken by value so that the predicate lives in the coroutine frame; a reference to the caller's
  // temporary lambda would dangle after the first suspension.
  Routine UntilThrowing(std::function<bool()> predicate) {
    co_await WaitUntil(std::move(predicate));
    log.push_back("until");
  }
  Routine EndOfFrame() {
    co_await WaitForEndOfFrame{};
    log.push_back("eof");
  }
};

TEST_F(RoutineTest, TimeScaleZeroStopsGameWaitsButNotRealWaits) {
  auto* r = Create().AddComponent<Runner>();
  r->StartCoroutine(r->GameWait());
  r->StartCoroutine(r->RealWait());
  EXPECT_EQ(r->log, (std::vector<std::string>{"begin"})) << "a routine runs to its first wait at once";
  Time::SetTimeScale(0);
  tw.StepSeconds(2.0);
  EXPECT_EQ(r->log, (std::vector<std::string>{"begin", "real"}));
  Time::SetTimeScale(2);
  // At time scale 2, 0.51 real seconds are 1.02 game seconds, just over the 1.0 the game wait
  // needs. The 2 seconds at scale 0 added nothing to it.
  tw.StepSeconds(0.51);
  EXPECT_EQ(r->log, (std::vector<std::string>{"begin", "real", "game"}));
}

TEST_F(RoutineTest, NextFrameResumesOncePerFrameAndChildrenRunFirst) {
  auto* r = Create().AddComponent<Runner>();
  // Moves the frame count to 1 before anything starts, so the first entry is "f1".
  Step(1, 0.0);
  r->StartCoroutine(r->Frames());
  r->StartCoroutine(r->Parent());
  Step(3, 0.0);
  // Starting logs "f1". The next frame resumes Frames ("f2") and then the child, and the parent
  // goes on in that same frame. The frame after logs "f3".
  EXPECT_EQ(r->log, (std::vector<std::string>{"f1", "f2", "child", "parent", "f3"}));
}

TEST_F(RoutineTest, DeactivationStopsRoutinesAndInactiveObjectsCannotStartThem) {
  GameObject& g = Create();
  auto* r = g.AddComponent<Runner>();
  r->StartCoroutine(r->GameWait());
  g.SetActive(false);
  // Reactivating does not bring the routine back: deactivation ended it and did not just pause it.
  g.SetActive(true);
  tw.StepSeconds(2.0);
  EXPECT_EQ(r->log, (std::vector<std::string>{"begin"}));
  g.SetActive(false);
  EXPECT_FALSE(r->StartCoroutine(r->GameWait()));
  EXPECT_TRUE(log().ContainsSubstring(LogLevel::Error, "is inactive"));
}

TEST_F(RoutineTest, StopCoroutineAndDestroyEndRoutines) {
  GameObject& g = Create();
  auto* r = g.AddComponent<Runner>();
  RoutineHandle h = r->StartCoroutine(r->GameWait());
  r->StopCoroutine(h);
  tw.StepSeconds(2.0);
  EXPECT_EQ(r->log.size(), 1u);
  r->StartCoroutine(r->GameWait());
  // The runner goes away with its object, so nothing is read through r after this.
  Object::Destroy(&g);
  tw.StepSeconds(2.0);  // ASan: the frame of a destroyed owner is never resumed
}

TEST_F(RoutineTest, ExceptionEndsOnlyThatRoutine) {
  auto* r = Create().AddComponent<Runner>();
  r->StartCoroutine(r->Throws());
  r->StartCoroutine(r->Frames());
  Step(3, 0.0);
  EXPECT_TRUE(log().Contains(LogLevel::Error, "routine failed"));
  // The entries are "f0" at the start and "f1" and "f2" on the following frames, all logged
  // although the other routine threw.
  EXPECT_EQ(r->log.size(), 3u);
}

TEST_F(RoutineTest, ThrowingWaitUntilIsLoggedAndCountsAsNotReady) {
  auto* r = Create().AddComponent<Runner>();
  int calls = 0;
  bool ready = false;
  r->StartCoroutine(r->UntilThrowing([&]() -> bool {
    if (++calls == 1) throw std::runtime_error("predicate failed");
    // Something not derived from std::exception has no message to log, so the fixed "Unknown
    // exception" text is expected for it.
    if (calls == 2) throw 7;
    return ready;
  }));
  r->StartCoroutine(r->Frames());
  Step(2, 0.0);
  EXPECT_TRUE(log().Contains(LogLevel::Error, "predicate failed"));
  EXPECT_TRUE(log().Contains(LogLevel::Error, "Unknown exception in WaitUntil"));
  EXPECT_EQ(r->log, (std::vector<std::string>{"f0", "f1", "f2"})) << "the other routine goes on";
  // The predicate reads this by reference, so the waiting routine sees the change on its next
  // check.
  ready = true;
  Step(1, 0.0);
  EXPECT_EQ(r->log.back(), "until") << "the wait is checked again and ends once the predicate holds";
}

TEST_F(RoutineTest, WaitUntilAndEndOfFrame) {
  auto* r = Create().AddComponent<Runner>();
  bool flag = false;
  r->StartCoroutine(r->Until(&flag));
  r->StartCoroutine(r->EndOfFrame());
  Step(2, 0.0);
  // The end-of-frame wait finished within these two frames, while the other routine is still held
  // by the false flag.
  EXPECT_EQ(r->log, (std::vector<std::string>{"eof"}));
  flag = true;
  Step(1, 0.0);
  EXPECT_EQ(r->log, (std::vector<std::string>{"eof", "until"}));
}

TEST_F(RoutineTest, NamedCallsFireOnGameTimeAndCanBeCancelled) {
  auto* r = Create().AddComponent<Runner>();
  int once = 0, repeated = 0;
  r->Invoke("once", 0.5, [&] { ++once; });
  r->InvokeRepeating("tick", 0.0, 0.25, [&] { ++repeated; });
  EXPECT_TRUE(r->IsInvoking("once"));
  tw.StepSeconds(1.0, 0.05);
  EXPECT_EQ(once, 1);
  EXPECT_FALSE(r->IsInvoking("once"));
  // Ticks at 0, 0.25, 0.5 and 0.75 make four. The one due at 1.0 lies on the edge of the stepped
  // time and may or may not have fired, hence no exact count.
  EXPECT_GE(repeated, 4);
  r->CancelInvoke("tick");
  int before = repeated;
  tw.StepSeconds(1.0, 0.05);
  EXPECT_EQ(repeated, before);
  // Without a name it asks about any pending call: "once" has fired and "tick" was cancelled.
  EXPECT_FALSE(r->IsInvoking());
}

TEST_F(RoutineTest, ExceptionInNamedCallIsLogged) {
  auto* r = Create().AddComponent<Runner>();
  r->Invoke("bad", 0.0, [] { throw std::runtime_error("invoke failed"); });
  Step(2);
  EXPECT_TRUE(log().Contains(LogLevel::Error, "invoke failed"));
}

}  // namespace
}  // namespace engine
