#include "engine/gl/internal/view_volume.h"

#include <glm/geometric.hpp>

namespace engine::gl {

ViewVolume::ViewVolume(const Matrix4x4& m) {
  // Row i of the matrix (glm stores columns): a point p is inside when -w <= clip_i <= w.
  auto row = [&m](int i) { return Vector4(m[0][i], m[1][i], m[2][i], m[3][i]); };
  const Vector4 w = row(3);
  for (int i = 0; i < 3; ++i) {
    planes_[static_cast<size_t>(2 * i)] = w + row(i);
    planes_[static_cast<size_t>(2 * i + 1)] = w - row(i);
  }
}

bool ViewVolume::MayShow(const Vector3& center, const Vector3& extents) const {
  for (const Vector4& p : planes_) {
    const Vector3 n(p);
    // The box's corner furthest along the plane's normal: if even it is outside, all of the box is.
    if (glm::dot(n, center) + glm::dot(glm::abs(n), extents) + p.w < 0) return false;
  }
  return true;
}

}  // namespace engine::gl
