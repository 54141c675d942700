#pragma once
// What a camera or the shadow map can see, for leaving out what neither does. Internal to engine/gl.
#include <array>

#include "engine/core/math.h"

namespace engine::gl {

// The six planes of a clip volume (GL depth, [-1, 1]), taken from a world-to-clip matrix.
class ViewVolume {
 public:
  explicit ViewVolume(const Matrix4x4& worldToClip);
  // False only when the world box lies wholly outside one of the planes: a box that cannot be seen.
  // Boxes near the volume's edges and corners may pass (it never drops one that shows).
  bool MayShow(const Vector3& center, const Vector3& extents) const;

 private:
  std::array<Vector4, 6> planes_;  // normal (xyz) and offset (w); inside where dot(n, p) + w >= 0
};

}  // namespace engine::gl
