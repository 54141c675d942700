#pragma once
#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/mono_behaviour.h"
#include "engine/core/object.h"

namespace engine {
template <class T>
class Fields;
class Camera;
}  // namespace engine

namespace frostpick {

class CameraController;

// Fits the follow camera to the screen's shape, from a tall phone (9:19.5) to a wide one (19.5:9):
// every frame it picks how far the CameraController stands back (a zoom of its offset) and how far the
// followed point leans from the avatar toward `goal` (where the player should head next; whoever knows
// sets it, each frame), so that
// - at least `minHalfWidth` world units either side of the avatar are in view (a narrow screen backs
//   the camera off instead of seeing a sliver of the ice field), and
// - the avatar's feet and the goal's sign (`goalHeight` above the site, `goalHalfWidth` either side)
//   lie inside the safe part of the view (`safeMin`..`safeMax`, viewport fractions; the top is kept
//   for the HUD),
// - where that can be had too without standing back beyond `keepMaxZoom`, the points of `keptInView`
//   within `keepRadius` of the avatar (the tops of the buildings standing) are in view as well,
//   leaning toward them when there is no goal, and
// - the bottom of the view does not reach past the near edge of the play area (`nearEdgeZ`, world z)
//   when sliding the frame forward keeps the rest in view.
// The zoom and the lean move there smoothly (`response`, per second); the spring of the controller
// smooths the rest. The camera's own widening for narrow screens is switched off: the zoom does it.
//
// Without a CameraController (or while a CameraPositionTrigger has parked it) or a main camera it does
// nothing. Units: world units, seconds.
class PlayAreaFraming : public engine::MonoBehaviour {
 public:
  static void Reflect(engine::Fields<PlayAreaFraming>& f);

  float minHalfWidth = 6.0f;
  float minZoom = 0.85f;
  float maxZoom = 2.2f;
  float goalHeight = 2.6f;
  float goalHalfWidth = 1.4f;
  float keepRadius = 22.0f;
  float keepMaxZoom = 1.6f;
  float nearEdgeZ = -12.5f;
  float maxLean = 6.0f;
  engine::Vector2 safeMin{0.05f, 0.05f};
  engine::Vector2 safeMax{0.95f, 0.86f};
  float response = 2.5f;

  // Public state, not designer fields, set each frame by whoever knows: the point to head for, and
  // points worth keeping in view. Kept between frames so that refilling them allocates nothing.
  std::optional<engine::Vector3> goal;
  std::vector<engine::Vector3> keptInView;

  // Where the frame is heading (before smoothing), worked out for `aspect` (width over height) with the
  // avatar at `avatar` and the goal, if any, at `goal`.
  struct Frame {
    float zoom = 1;
    engine::Vector3 lean{0.0f};
    bool goalInside = true;  // the goal (if any) fits the safe rectangle at this zoom and lean
  };
  Frame Plan(float aspect, const engine::Vector3& avatar, const engine::Vector3* goal) const;

  // The viewport point (x, y in 0..1, z the depth) of `point` seen by a camera at `eye` looking at
  // `look` with vertical field of view `fovDegrees` and `aspect`.
  static engine::Vector3 Project(const engine::Vector3& eye, const engine::Vector3& look, float fovDegrees,
                                 float aspect, const engine::Vector3& point);

  void Start() override;
  void Update() override;
  // Jumps straight to the planned frame (a freshly loaded scene or a resized window in tests).
  void Snap();

 private:
  // The view's axes for one plan: the direction never changes with the zoom or the lean.
  struct View {
    engine::Vector3 forward{0.0f}, right{0.0f}, up{0.0f};
    float tanHalf = 0, aspect = 1;
    static View Of(const engine::Vector3& eyeFromLook, float fovDegrees, float aspect);
    engine::Vector3 Project(const engine::Vector3& eye, const engine::Vector3& point) const;
  };
  CameraController* Controller();
  bool Fits(const View& view, float zoom, const engine::Vector3& lean, const engine::Vector3& avatar,
            const engine::Vector3* goal, bool withKept) const;
  // World z where the lower edge of the view meets the ground.
  float NearGroundZ(const View& view, float zoom, const engine::Vector3& lean, const engine::Vector3& avatar) const;
  bool Apply(bool instant);

  engine::Ref<CameraController> controller_;
  Frame planned_;
  int plannedFrame_ = -1000;
  engine::Vector3 baseOffset_{0.0f};
  float fovDegrees_ = 60;
  bool started_ = false;
};

}  // namespace frostpick
