#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

template <class T>
class Fields;

// Bits of Camera::depthTextureMode: what extra buffers the renderer keeps for effects.
enum DepthTextureMode : unsigned {
  kDepthTextureNone = 0,
  kDepthTextureDepth = 1u << 0,
  kDepthTextureDepthNormals = 1u << 1,
};

// Part of the screen a camera draws into, as fractions of the screen (0,0 bottom left; 1,1 top right).
struct ViewportRect {
  static void Reflect(Fields<ViewportRect>& f);
  float x = 0, y = 0, width = 1, height = 1;
};

// A perspective camera looking along its transform's forward (+z), up along its up.
//
// Coordinate systems used below:
// - viewport: x and y run from 0 to 1 across the camera's rect (0,0 bottom left); z is the distance in
//   front of the camera along its forward axis, negative behind it. Points behind the camera project
//   through the camera centre, so their x and y come out mirrored.
// - screen: pixels, (0,0) at the bottom-left corner of the screen, y up; z as in viewport.
// The camera's transform scale is ignored: a camera's view never stretches with its object.
class Camera final : public Behaviour {
 public:
  // Designer fields: the members below, by name ("rect" is a record {"x","y","width","height"}).
  static void Reflect(Fields<Camera>& f);

  float fieldOfView = 60;       // vertical, degrees; used clamped to [0.00001, 179]
  // Keeps the view at least as wide as it is at this aspect (width over height): in a narrower window
  // the vertical view widens instead of the sides being cut off. 0 (the default) leaves fieldOfView
  // as it is at every aspect. Designer field "widthKeptToAspect".
  float widthKeptToAspect = 0;
  float nearClipPlane = 0.3f;   // world units
  float farClipPlane = 1000;    // world units
  ViewportRect rect;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
  int depth = 0;                // cameras draw in increasing depth
  unsigned cullingMask = ~0u;   // layer bits it draws
  unsigned depthTextureMode = kDepthTextureNone;

  // Width over height of the pixel rect, unless SetAspect fixed it. A zero-height rect gives 1.
  float aspect() const;
  // The vertical field of view the camera draws with, degrees in [0.00001, 179]: fieldOfView, widened
  // where widthKeptToAspect asks for it at the current aspect.
  float verticalFieldOfView() const;
  void SetAspect(float aspect) { aspectOverride_ = aspect; }
  void ResetAspect() { aspectOverride_ = 0; }

  // The pixel rect: `rect` times the current Screen size.
  float pixelX() const;
  float pixelY() const;
  float pixelWidth() const;
  float pixelHeight() const;

  Vector3 WorldToViewportPoint(const Vector3& world) const;
  // `viewport.z` is the distance in front of the camera.
  Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
  Vector3 WorldToScreenPoint(const Vector3& world) const;
  Vector3 ScreenToWorldPoint(const Vector3& screen) const;
  Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
  Vector3 ScreenToViewportPoint(const Vector3& screen) const;
  // From the near plane through the screen point.
  Ray ScreenPointToRay(const Vector3& screen) const;

  // Camera space is left-handed like the world, +z forward. The projection maps it to clip space with
  // depth in [-1, 1] (OpenGL's convention).
  Matrix4x4 worldToCameraMatrix() const;
  Matrix4x4 projectionMatrix() const;

  // The first enabled camera on an active object tagged "MainCamera", else the first enabled camera,
  // else nullptr ("first": in creation order). Transient: keep a Ref<Camera> across frames.
  static Camera* main();
  // Enabled cameras on active objects, in creation order. Transient.
  static const std::vector<Camera*>& allCameras();

  void OnEnable() override;
  void OnDisable() override;

 private:
  float aspectOverride_ = 0;
};

}  // namespace engine
