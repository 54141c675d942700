#pragma once

namespace engine {

// Widget toolkit notifications. The pointer router calls them on every live component of the touched
// object that implements them, in component order: a component reacts by implementing the interface.

// The pointer went down (true) on the object, or came up (false) after it went down on it.
class IUIPressHandler {
 public:
  virtual ~IUIPressHandler() = default;
  virtual void OnPress(bool pressed) = 0;
};

// Press and release both landed on the object while it took input.
class IUIClickHandler {
 public:
  virtual ~IUIClickHandler() = default;
  virtual void OnClick() = 0;
};

}  // namespace engine
