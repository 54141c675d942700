/*
 * Feeds presses, moves and touches to a PointerDevice by hand and reads the result through the
 * Input calls that behaviours use. Fed events wait until Step(), which turns them into one frame's
 * down, held and up states; down and up last for that frame only. The mouse and the first finger
 * drive the same primary pointer, read as button 0, while the full list of fingers is read
 * separately.
 */
#include "engine/input/pointer_device.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/core/mono_behaviour.h"
#include "engine/input/input.h"
#include "tests/support/test_world.h"

namespace engine {
namespace {

class PointerDeviceTest : public testing::WorldTest {
 protected:
  PointerDevice& pointer() { return PointerDevice::Of(world()); }
};

// What button 0 reported in one frame. The defaulted comparison lets a whole run of frames be
// checked against a list.
struct Seen {
  bool down, held, up;
  friend bool operator==(const Seen&, const Seen&) = default;
};

// What behaviours see in Update.
class Watcher : public MonoBehaviour {
 public:
  std::vector<Seen> frames;
  void Update() override {
    frames.push_back({Input::GetMouseButtonDown(0), Input::GetMouseButton(0), Input::GetMouseButtonUp(0)});
  }
};

TEST_F(PointerDeviceTest, PressHoldReleaseAsSeenFromUpdate) {
  auto* w = Create().AddComponent<Watcher>();
  Step();  // Start
  // Drops whatever the start-up frame recorded, so the four steps below line up with the four
  // expected entries.
  w->frames.clear();
  pointer().Press({10, 20});
  Step();
  pointer().MoveTo({15, 25});
  Step();
  pointer().Release({30, 40});
  Step();
  Step();
  // Held is already true in the frame of the press and already false in the frame of the release.
  const std::vector<Seen> want{{true, true, false}, {false, true, false}, {false, false, true}, {false, false, false}};
  EXPECT_EQ(w->frames, want);
  EXPECT_EQ(Input::mousePosition(), Vector3(30, 40, 0)) << "the position stays where it was released";
  EXPECT_EQ(Input::pointer().pressPosition, Vector2(10, 20));
}

TEST_F(PointerDeviceTest, ATapBetweenTwoFramesIsDownAndUpInOneFrame) {
  pointer().Press({5, 5});
  pointer().Release({5, 5});
  Step();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  // Held tells the state after all of the frame's events, so it is false here even though the
  // button went down; code that looks at held alone would miss the tap.
  EXPECT_FALSE(Input::GetMouseButton(0));
  ASSERT_EQ(pointer().frameEvents().size(), 2u);
  EXPECT_EQ(pointer().frameEvents()[0].kind, PointerEvent::Press);
  EXPECT_EQ(pointer().frameEvents()[1].kind, PointerEvent::Release);
  Step();
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
  EXPECT_TRUE(pointer().frameEvents().empty());
}

TEST_F(PointerDeviceTest, StateIsLatchedOncePerFrameNotWhenFed) {
  Step();
  pointer().Press({1, 1});
  EXPECT_FALSE(Input::GetMouseButton(0)) << "fed input waits for the next frame's Input phase";
  Step();
  EXPECT_TRUE(Input::GetMouseButton(0));
}

TEST_F(PointerDeviceTest, TheFirstTouchIsThePrimaryPointer) {
  pointer().FeedTouch(7, TouchPhase::Began, {100, 100});
  pointer().FeedTouch(8, TouchPhase::Began, {300, 300});
  Step();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::pointer().source, PointerSource::Touch);
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 7);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);

  pointer().FeedTouch(8, TouchPhase::Moved, {350, 300});  // the second finger does not steer
  pointer().Press({0, 0});                                  // nor does the mouse while a finger holds
  pointer().FeedTouch(7, TouchPhase::Moved, {120, 90});
  Step();
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::mousePosition(), Vector3(120, 90, 0));
  // The change since the previous frame: (120, 90) - (100, 100) = (20, -10).
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(20, -10));
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Moved);

  pointer().FeedTouch(7, TouchPhase::Ended, {120, 90});
  Step();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  // An ended touch stays listed for the frame in which it ended, so its end can be seen. The next
  // Step() removes it, and finger 8 moves from index 1 to index 0.
  EXPECT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  // Finger 8 had no event this frame, so its phase falls back from Moved to Stationary.
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);
  Step();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 8);
  EXPECT_THROW(Input::GetTouch(1), std::out_of_range);
  EXPECT_FALSE(Input::GetMouseButton(0)) << "the remaining finger does not become the pointer mid-touch";
}

TEST_F(PointerDeviceTest, OtherMouseButtonsAreTheirOwn) {
  pointer().MouseButton(1, true, {3, 3});
  Step();
  EXPECT_TRUE(Input::GetMouseButtonDown(1));
  EXPECT_FALSE(Input::GetMouseButton(0));
  // Button numbers with no button behind them read as not held, unlike GetTouch(), which throws
  // for an index past the end.
  EXPECT_FALSE(Input::GetMouseButton(7));
  EXPECT_FALSE(Input::GetMouseButton(-1));
}

}  // namespace
}  // namespace engine
