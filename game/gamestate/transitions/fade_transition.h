#pragma once
#include <stdexcept>

#include "engine/data/reflection.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_panel.h"
#include "game/gamestate/transitions/tweened_transition.h"

namespace frostpick::GameStateManagement::Transitions {

// Fades the opacity of a surface on its own object (a canvas group, or a widget panel read and written
// through the panel at each step) from where it stands to targetAlpha. Preparing sets initialAlpha
// first when setInitial. A missing surface fails when preparing, with the message given.
template <class Surface>
class SurfaceFadeTransition : public TweenedTransition {
 public:
  float initialAlpha = 0;
  float targetAlpha = 1;
  bool setInitial = true;

  void PrepareAnimation() override {
    Surface& surface = Required();
    if (setInitial) surface.SetAlpha(initialAlpha);
  }

 protected:
  virtual const char* MissingSurfaceMessage() const = 0;

  void Animate() override {
    if (Surface* surface = GetComponent<Surface>()) Launch(engine::Tween::FadeTo(*surface, targetAlpha, Duration()));
  }

  template <class Self>
  static void ReflectFade(engine::Fields<Self>& f) {
    // The members belong to this base; Fields<Self> takes pointers to members of Self.
    f.Field("initialAlpha", static_cast<float Self::*>(&Self::initialAlpha))
        .Field("targetAlpha", static_cast<float Self::*>(&Self::targetAlpha))
        .Field("setInitial", static_cast<bool Self::*>(&Self::setInitial));
  }

 private:
  Surface& Required() {
    Surface* surface = GetComponent<Surface>();
    if (!surface) throw std::runtime_error(MissingSurfaceMessage());
    return *surface;
  }
};

class FadeTransition final : public SurfaceFadeTransition<engine::CanvasGroup> {
 public:
  static void Reflect(engine::Fields<FadeTransition>& f) { ReflectFade(f); }

 protected:
  const char* MissingSurfaceMessage() const override { return "AlphaAnimation works only with Canvas Group"; }
};

class NGUIFadeTransition final : public SurfaceFadeTransition<engine::UIPanel> {
 public:
  static void Reflect(engine::Fields<NGUIFadeTransition>& f) { ReflectFade(f); }

 protected:
  const char* MissingSurfaceMessage() const override { return "AlphaAnimation works only with UIPanel"; }
};

}  // namespace frostpick::GameStateManagement::Transitions
