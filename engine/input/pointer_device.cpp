/*
 * Collects raw mouse and touch input between frames and turns it into one fixed snapshot per
 * frame. Feeding writes only the raw side: raw_, the raw button arrays, fingers_ and pending_.
 * Latch copies that to the side readers see, then clears the one-frame flags. Mouse button 0 and
 * touches both go through PrimaryPress, PrimaryMove and PrimaryRelease, where raw_.source names
 * the owner until it lets go. A press and release between two latches therefore still shows, as
 * wentDown and wentUp both true with held false.
 */
#include "engine/input/pointer_device.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace engine {

PointerDevice& PointerDevice::Of(World& world) {
  PointerDevice& p = world.Subsystem<PointerDevice>();
  // The hook must go in just once per world: a second Latch in the same frame would clear the down
  // and up flags before game code read them.
  if (!p.installed_) {
    p.installed_ = true;
    p.pending_.reserve(32);
    p.frameEvents_.reserve(32);
    world.AddHook(FramePhase::Input, [&p] { p.Latch(); });
  }
  return p;
}

void PointerDevice::Queue(PointerEvent::Kind kind, Vector2 p) {
  // Only a move directly after another move is merged, so Press, Move a, Move b, Release is kept
  // as Press, Move b, Release and the order around presses survives.
  if (kind == PointerEvent::Move && !pending_.empty() && pending_.back().kind == PointerEvent::Move) {
    pending_.back().position = p;
    return;
  }
  pending_.push_back({kind, p});
}

void PointerDevice::PrimaryPress(PointerSource source, Vector2 p) {
  if (raw_.held) return;
  raw_.held = true;
  raw_.wentDown = true;
  raw_.source = source;
  raw_.position = raw_.pressPosition = p;
  Queue(PointerEvent::Press, p);
}

void PointerDevice::PrimaryMove(PointerSource source, Vector2 p) {
  // A hovering mouse moves the pointer; a finger only while it drives the pointer.
  if (raw_.held && raw_.source != source) return;
  if (!raw_.held && source == PointerSource::Touch) return;
  raw_.position = p;
  Queue(PointerEvent::Move, p);
}

void PointerDevice::PrimaryRelease(PointerSource source, Vector2 p) {
  if (!raw_.held || raw_.source != source) return;
  raw_.held = false;
  raw_.wentUp = true;
  raw_.position = p;
  Queue(PointerEvent::Release, p);
}

void PointerDevice::MouseButton(int button, bool down, Vector2 position) {
  if (button < 0 || button >= kMouseButtons) return;
  // An edge counts only when the raw state changes, so a repeated down for a held button is not a
  // new press.
  if (down && !rawButton_[button]) rawDown_[button] = true;
  if (!down && rawButton_[button]) rawUp_[button] = true;
  rawButton_[button] = down;
  if (button != 0) return;
  if (down) PrimaryPress(PointerSource::Mouse, position);
  else PrimaryRelease(PointerSource::Mouse, position);
}

void PointerDevice::MouseMove(Vector2 position) { PrimaryMove(PointerSource::Mouse, position); }

void PointerDevice::FeedTouch(int fingerId, TouchPhase phase, Vector2 position) {
  // A finger that has ended is not matched, so an id that comes down again before the next Latch
  // takes a new slot and both touches are reported that frame.
  RawFinger* f = nullptr;
  for (RawFinger& candidate : fingers_)
    if (candidate.id == fingerId && !candidate.ended) f = &candidate;
  if (phase == TouchPhase::Began) {
    if (f) return;  // already down
    for (RawFinger& candidate : fingers_)
      if (candidate.id < 0) {
        f = &candidate;
        break;
      }
    if (!f) return;
    *f = RawFinger{.id = fingerId, .position = position, .latchedPosition = position, .active = true, .began = true};
    if (!raw_.held) {
      raw_.finger = fingerId;
      PrimaryPress(PointerSource::Touch, position);
    }
    return;
  }
  if (!f) return;
  f->position = position;
  // Other fingers update only their own slot. When the driving finger lifts, one still down does
  // not take over; the pointer waits for a new press.
  const bool primary = raw_.held && raw_.source == PointerSource::Touch && raw_.finger == fingerId;
  if (phase == TouchPhase::Moved || phase == TouchPhase::Stationary) {
    f->moved = f->moved || phase == TouchPhase::Moved;
    if (primary) PrimaryMove(PointerSource::Touch, position);
    return;
  }
  // The slot keeps its id until Latch has reported the final phase, and only then becomes free.
  f->ended = true;
  f->canceled = phase == TouchPhase::Canceled;
  f->active = false;
  if (primary) PrimaryRelease(PointerSource::Touch, position);
}

const Touch& PointerDevice::touch(int index) const {
  if (index < 0 || index >= touchCount_)
    throw std::out_of_range("Input::GetTouch(" + std::to_string(index) + "): there are " +
                            std::to_string(touchCount_) + " touches");
  return touches_[static_cast<size_t>(index)];
}

void PointerDevice::Latch() {
  // Read before state_ is overwritten, as delta runs from latch to latch: (10, 10) then (14, 9)
  // gives (4, -1).
  const Vector2 previous = state_.position;
  state_.held = raw_.held;
  state_.wentDown = raw_.wentDown;
  state_.wentUp = raw_.wentUp;
  state_.position = raw_.position;
  state_.pressPosition = raw_.pressPosition;
  state_.source = raw_.source;
  state_.delta = raw_.position - previous;
  raw_.wentDown = raw_.wentUp = false;

  // Swapping lets both vectors keep their capacity, and last frame's events are dropped by the
  // clear.
  std::swap(pending_, frameEvents_);
  pending_.clear();

  for (int b = 0; b < kMouseButtons; ++b) {
    buttonHeld_[b] = rawButton_[b];
    buttonDown_[b] = rawDown_[b];
    buttonUp_[b] = rawUp_[b];
    rawDown_[b] = rawUp_[b] = false;
  }
  // The primary pointer is the shared one: a touch press counts as button 0.
  buttonHeld_[0] = state_.held;
  buttonDown_[0] = state_.wentDown;
  buttonUp_[0] = state_.wentUp;

  touchCount_ = 0;
  for (RawFinger& f : fingers_) {
    if (f.id < 0) continue;
    Touch& t = touches_[static_cast<size_t>(touchCount_++)];
    t.fingerId = f.id;
    t.position = f.position;
    t.deltaPosition = f.position - f.latchedPosition;
    // The order decides when several things happened in one frame: a finger that came down and
    // lifted reports Ended and never Began, while one that came down and moved reports Began.
    t.phase = f.ended    ? (f.canceled ? TouchPhase::Canceled : TouchPhase::Ended)
              : f.began  ? TouchPhase::Began
              : f.moved  ? TouchPhase::Moved
                         : TouchPhase::Stationary;
    f.latchedPosition = f.position;
    f.began = f.moved = false;
  }
  // Ended fingers leave; the rest keep the order they came down in, and new ones go after them.
  // remove_if keeps that order like stable_partition, without the temporary buffer that one allocates.
  auto kept = std::remove_if(fingers_.begin(), fingers_.end(),
                             [](const RawFinger& f) { return f.id < 0 || f.ended; });
  // remove_if leaves leftover values in the tail. Without this reset, a stale copy there could be
  // reported as another finger.
  std::fill(kept, fingers_.end(), RawFinger{});
  if (raw_.source == PointerSource::Touch && !raw_.held) raw_.finger = -1;
}

}  // namespace engine
