#pragma once
#include <array>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/world.h"

namespace engine {

enum class PointerSource { Mouse, Touch };
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger as seen in a frame. Positions in pixels, (0,0) at the bottom-left corner, y up.
struct Touch {
  int fingerId = 0;
  Vector2 position{0.0f};
  Vector2 deltaPosition{0.0f};  // since the previous frame
  TouchPhase phase = TouchPhase::Canceled;
};

// The primary pointer in one frame: mouse button 0 and the first touch are one pointer.
struct PointerState {
  bool held = false;       // down at the moment the frame latched it
  bool wentDown = false;   // a press arrived since the previous frame
  bool wentUp = false;     // a release arrived since the previous frame (with wentDown: a quick tap)
  Vector2 position{0.0f};  // pixels, bottom-left origin, y up; kept after release
  Vector2 pressPosition{0.0f};
  Vector2 delta{0.0f};     // movement since the previous frame
  PointerSource source = PointerSource::Mouse;
};

// What happened to the primary pointer, in arrival order, within one frame.
struct PointerEvent {
  enum Kind { Press, Move, Release } kind;
  Vector2 position;
};

// The world's pointer: the window (or a test) feeds raw input at any time; the Input phase of each frame
// latches it into the state game code reads through Input. Feeding never allocates once warm: moves
// that follow each other within a frame are merged.
//
// The primary pointer is driven by whichever of mouse button 0 and the first finger pressed first; a
// press of the other source while it is held is ignored for it (the mouse buttons and the touch list
// still see it).
class PointerDevice final : public WorldSubsystem {
 public:
  static constexpr int kMouseButtons = 3;
  static constexpr int kMaxTouches = 10;

  // The pointer of `world`, made (and hooked into its Input phase) on first use.
  static PointerDevice& Of(World& world);
  static PointerDevice& Current() { return Of(World::Current()); }

  // --- feeding (window, tests) ---
  // Mouse buttons 0 to 2; others are ignored.
  void MouseButton(int button, bool down, Vector2 position);
  void MouseMove(Vector2 position);
  // A finger's phase: Began, Moved (or Stationary), Ended or Canceled. More than kMaxTouches fingers at
  // once are ignored.
  void FeedTouch(int fingerId, TouchPhase phase, Vector2 position);
  // Shortcuts for the primary pointer through the mouse.
  void Press(Vector2 position) { MouseButton(0, true, position); }
  void MoveTo(Vector2 position) { MouseMove(position); }
  void Release(Vector2 position) { MouseButton(0, false, position); }
  void Release() { MouseButton(0, false, raw_.position); }

  // --- this frame (as latched) ---
  const PointerState& state() const { return state_; }
  // The primary pointer's events of this frame, in order. Transient.
  const std::vector<PointerEvent>& frameEvents() const { return frameEvents_; }
  bool button(int b) const { return b >= 0 && b < kMouseButtons && buttonHeld_[b]; }
  bool buttonDown(int b) const { return b >= 0 && b < kMouseButtons && buttonDown_[b]; }
  bool buttonUp(int b) const { return b >= 0 && b < kMouseButtons && buttonUp_[b]; }
  int touchCount() const { return touchCount_; }
  // Touches in the order their fingers came down; `index` must be below touchCount() (else
  // std::out_of_range).
  const Touch& touch(int index) const;

  // Called from the world's Input phase; tests do not need it.
  void Latch();

 private:
  struct RawFinger {
    int id = -1;
    Vector2 position{0.0f}, latchedPosition{0.0f};
    bool active = false, began = false, ended = false, canceled = false, moved = false;
  };
  void PrimaryPress(PointerSource source, Vector2 p);
  void PrimaryMove(PointerSource source, Vector2 p);
  void PrimaryRelease(PointerSource source, Vector2 p);
  void Queue(PointerEvent::Kind kind, Vector2 p);

  struct {
    bool held = false, wentDown = false, wentUp = false;
    Vector2 position{0.0f}, pressPosition{0.0f};
    PointerSource source = PointerSource::Mouse;
    int finger = -1;
  } raw_;
  std::vector<PointerEvent> pending_, frameEvents_;
  std::array<bool, kMouseButtons> rawButton_{}, rawDown_{}, rawUp_{};
  std::array<bool, kMouseButtons> buttonHeld_{}, buttonDown_{}, buttonUp_{};
  std::array<RawFinger, kMaxTouches> fingers_{};
  std::array<Touch, kMaxTouches> touches_{};
  int touchCount_ = 0;
  PointerState state_;
  bool installed_ = false;
};

}  // namespace engine
