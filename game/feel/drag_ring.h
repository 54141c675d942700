#pragma once
#include "engine/core/mono_behaviour.h"
#include "engine/core/object.h"

namespace engine {
template <class T>
class Fields;
class Canvas;
class Image;
}  // namespace engine

namespace frostpick {

class InputController;

// A ring under the finger while it steers the avatar: it shows on the press, follows the finger and
// fades out over `fadeSeconds` (real time) after the release. One image, made when the component is
// created and only moved and tinted after, so a frame allocates nothing. Feedback, not motion: it
// stays with reduced motion too. Hidden while the pause screen is open.
class DragRing : public engine::MonoBehaviour {
 public:
  static void Reflect(engine::Fields<DragRing>& f);

  float fadeSeconds = 0.25f;
  float size = 96;  // canvas units across

  void Awake() override;
  void Update() override;

  // The ring's current opacity, 0 when hidden (for tests).
  float Opacity() const;
  engine::Image* Ring() const { return ring_.get(); }

 private:
  engine::Ref<InputController> input_;
  engine::Ref<engine::Canvas> canvas_;
  engine::Ref<engine::Image> ring_;
  double releasedAt_ = -1;  // real time of the last release; below 0 while held or long gone
  bool wasDown_ = false;
};

}  // namespace frostpick
