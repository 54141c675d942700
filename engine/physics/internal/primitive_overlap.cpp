/*
 * Answers whether two collision objects overlap from their shapes and world transforms alone,
 * writing to neither. The entry point at the bottom ranks both shape types, swaps the pair into
 * rank order and picks one test. Round shapes reduce to a point or a core segment, so their tests
 * compare a squared distance with the squared sum of radii and need no square root. Two boxes go
 * through a separating-axis search instead. A pair without a test here yields nullopt, which is
 * not the same as false.
 */
#include "engine/physics/internal/primitive_overlap.h"

#include <algorithm>
#include <utility>

namespace engine::physics_detail {
namespace {

// A capsule as its core segment and radius, in world space.
struct Segment {
  btVector3 from, to;
  btScalar radius;
};

Segment CapsuleOf(const btCapsuleShape& capsule, const btTransform& pose) {
  btVector3 axis(0, 0, 0);
  // Bullet's half height leaves out the round caps, so the segment ends at the cap centres and the
  // radius supplies the rest.
  axis[capsule.getUpAxis()] = capsule.getHalfHeight();
  return {pose * -axis, pose * axis, capsule.getRadius()};
}

btVector3 ClosestOnSegment(const btVector3& p, const btVector3& from, const btVector3& to) {
  const btVector3 d = to - from;
  const btScalar length2 = d.length2();
  // A segment of almost no length counts as its start point, which avoids dividing by zero.
  const btScalar t = length2 > SIMD_EPSILON ? btClamped((p - from).dot(d) / length2, btScalar(0), btScalar(1)) : 0;
  return from + d * t;
}

// Squared distance between two segments (the usual clamped closest-points solution).
btScalar SegmentDistance2(const btVector3& p1, const btVector3& q1, const btVector3& p2, const btVector3& q2) {
  const btVector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
  const btScalar a = d1.length2(), e = d2.length2(), f = d2.dot(r);
  btScalar s = 0, t = 0;
  if (a <= SIMD_EPSILON && e <= SIMD_EPSILON) return r.length2();
  if (a <= SIMD_EPSILON) {
    // The first segment is a point here, so this projects it onto the second; r runs from p2 to
    // p1, hence the positive f.
    t = btClamped(f / e, btScalar(0), btScalar(1));
  } else {
    const btScalar c = d1.dot(r);
    if (e <= SIMD_EPSILON) {
      s = btClamped(-c / a, btScalar(0), btScalar(1));
    } else {
      const btScalar b = d1.dot(d2), denom = a * e - b * b;
      s = denom > SIMD_EPSILON ? btClamped((b * f - c * e) / denom, btScalar(0), btScalar(1)) : 0;
      t = (b * s + f) / e;
      // Clamping t moves the point on the second segment, so s must be solved again for that end.
      if (t < 0) {
        t = 0;
        s = btClamped(-c / a, btScalar(0), btScalar(1));
      } else if (t > 1) {
        t = 1;
        s = btClamped((b - c) / a, btScalar(0), btScalar(1));
      }
    }
  }
  return ((p1 + d1 * s) - (p2 + d2 * t)).length2();
}

bool SphereBox(const btVector3& centre, btScalar radius, const btBoxShape& box, const btTransform& pose) {
  const btVector3 local = pose.invXform(centre);
  const btVector3& half = box.getHalfExtentsWithMargin();
  btVector3 nearest = local;
  // A centre inside the box is its own nearest point, so the distance is 0 and the shapes overlap.
  for (int k = 0; k < 3; ++k) nearest[k] = btClamped(local[k], -half[k], half[k]);
  return (local - nearest).length2() <= radius * radius;
}

// Separating-axis test of two boxes: their 3 + 3 face normals and 9 edge cross products.
bool BoxBox(const btBoxShape& boxA, const btTransform& a, const btBoxShape& boxB, const btTransform& b) {
  const btVector3& ha = boxA.getHalfExtentsWithMargin();
  const btVector3& hb = boxB.getHalfExtentsWithMargin();
  const btMatrix3x3& ra = a.getBasis();
  const btMatrix3x3& rb = b.getBasis();
  const btVector3 between = b.getOrigin() - a.getOrigin();
  auto separates = [&](const btVector3& axis) {
    if (axis.length2() < SIMD_EPSILON) return false;  // parallel edges: covered by the face axes
    btScalar reach = 0;
    for (int k = 0; k < 3; ++k) {
      // The axis need not have unit length: reach and the projected centre distance both scale
      // with it, so the comparison holds.
      reach += ha[k] * btFabs(axis.dot(ra.getColumn(k)));
      reach += hb[k] * btFabs(axis.dot(rb.getColumn(k)));
    }
    return btFabs(between.dot(axis)) > reach;
  };
  for (int i = 0; i < 3; ++i)
    if (separates(ra.getColumn(i)) || separates(rb.getColumn(i))) return false;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      if (separates(ra.getColumn(i).cross(rb.getColumn(j)))) return false;
  return true;
}

}  // namespace

std::optional<bool> PrimitivesOverlap(const btCollisionObject& a, const btCollisionObject& b) {
  const btCollisionShape* sa = a.getCollisionShape();
  const btCollisionShape* sb = b.getCollisionShape();
  const btTransform* pa = &a.getWorldTransform();
  const btTransform* pb = &b.getWorldTransform();
  // Sorted so that sphere < box < capsule: each pair of kinds is handled once.
  auto rank = [](int type) {
    return type == SPHERE_SHAPE_PROXYTYPE ? 0 : type == BOX_SHAPE_PROXYTYPE ? 1 : type == CAPSULE_SHAPE_PROXYTYPE ? 2 : -1;
  };
  int ka = rank(sa->getShapeType()), kb = rank(sb->getShapeType());
  if (ka < 0 || kb < 0) return std::nullopt;
  if (ka > kb) {
    std::swap(sa, sb);
    // Each pose must move with its shape, or the casts below would pair a shape with the other
    // object's transform.
    std::swap(pa, pb);
    std::swap(ka, kb);
  }
  if (ka == 0) {
    const btVector3& centre = pa->getOrigin();
    const btScalar radius = static_cast<const btSphereShape*>(sa)->getRadius();
    if (kb == 0) {
      const btScalar reach = radius + static_cast<const btSphereShape*>(sb)->getRadius();
      return (pb->getOrigin() - centre).length2() <= reach * reach;
    }
    if (kb == 1) return SphereBox(centre, radius, *static_cast<const btBoxShape*>(sb), *pb);
    const Segment capsule = CapsuleOf(*static_cast<const btCapsuleShape*>(sb), *pb);
    const btScalar reach = radius + capsule.radius;
    return (ClosestOnSegment(centre, capsule.from, capsule.to) - centre).length2() <= reach * reach;
  }
  if (ka == 1) {
    if (kb == 1) return BoxBox(*static_cast<const btBoxShape*>(sa), *pa, *static_cast<const btBoxShape*>(sb), *pb);
    return std::nullopt;  // box against capsule: Bullet's search
  }
  const Segment one = CapsuleOf(*static_cast<const btCapsuleShape*>(sa), *pa);
  const Segment two = CapsuleOf(*static_cast<const btCapsuleShape*>(sb), *pb);
  const btScalar reach = one.radius + two.radius;
  return SegmentDistance2(one.from, one.to, two.from, two.to) <= reach * reach;
}

}  // namespace engine::physics_detail
