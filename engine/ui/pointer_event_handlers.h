#pragma once
#include "engine/core/math.h"

namespace engine {

class GameObject;

// What the canvas UI tells its handlers about a pointer event. Pointers are valid during the call only.
struct PointerEventData {
  Vector2 position{0.0f};       // pixels, bottom-left origin
  Vector2 pressPosition{0.0f};  // where the pointer went down
  GameObject* pointerPress = nullptr;  // the object that took the press
  GameObject* hit = nullptr;           // the object under the pointer now (nullptr: nothing)
};

// Canvas UI handlers. The router looks for the nearest object, from the element under the pointer up
// through its parents, with a live component implementing the interface, and calls every such component
// of that object in component order.
class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData& data) = 0;
};

class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEventData& data) = 0;
};

// The pointer moved while held, after going down on this object (scene objects; see ScenePointerRouter).
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(const PointerEventData& data) = 0;
};

class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEventData& data) = 0;
};

}  // namespace engine
