#pragma once
#include <string>

#include "engine/core/mono_behaviour.h"

namespace engine {
template <class T>
class Fields;
}  // namespace engine

namespace frostpick {

// Makes a figure count up from 0 when its label shows: whatever the label's binder writes (a whole
// number, or minutes and seconds "m:ss") is read after it each frame and shown as that much of the way
// there, eased, over `duration` seconds of real time from when the label became active. Other texts
// are left as written. Works on a widget label or a canvas text label on the same object.
class CountUp : public engine::MonoBehaviour {
 public:
  static void Reflect(engine::Fields<CountUp>& f);

  float duration = 1.0f;

  void OnEnable() override;
  void LateUpdate() override;

  // What `text` shows `progress` (0 to 1) of the way up, or false when it is no figure.
  static bool Partial(const std::string& text, float progress, std::string& out);

 private:
  double startedAt_ = -1;
  std::string shown_;   // what we wrote last
  std::string target_;  // the figure the label's source gave
};

}  // namespace frostpick
