#pragma once
#include "engine/physics/collider.h"

namespace engine {

template <class T>
class Fields;

// An axis-aligned box in the object's local space. Sizes in world units before scaling.
class BoxCollider final : public Collider {
 public:
  static void Reflect(Fields<BoxCollider>& f);  // "size"
  // Full edge lengths, default (1, 1, 1). Every axis must be positive and finite; a bad axis is
  // logged as an error and replaced by 1.
  Vector3 size() const { return size_; }
  void SetSize(const Vector3& size);

 protected:
  ColliderShape ShapeFor(const Vector3& scale) const override;
  void CheckSizes() override;

 private:
  Vector3 size_{1.0f};
};

// A sphere; its radius is scaled by the largest axis of the object's scale.
class SphereCollider final : public Collider {
 public:
  static void Reflect(Fields<SphereCollider>& f);  // "radius"
  // Default 0.5. Must be positive and finite; a bad radius is logged and replaced by 0.5.
  float radius() const { return radius_; }
  void SetRadius(float radius);

 protected:
  ColliderShape ShapeFor(const Vector3& scale) const override;
  void CheckSizes() override;

 private:
  float radius_ = 0.5f;
};

// A capsule along one local axis. `height` is the full length including both caps; a height below
// twice the radius gives a sphere.
class CapsuleCollider final : public Collider {
 public:
  static void Reflect(Fields<CapsuleCollider>& f);  // "radius", "height", "direction"
  // Default 0.5. Must be positive and finite; a bad radius is logged and replaced by 0.5.
  float radius() const { return radius_; }
  void SetRadius(float radius);
  // Default 2. Must be non-negative and finite; a bad height is logged and replaced by 2.
  float height() const { return height_; }
  void SetHeight(float height);
  // 0 = x, 1 = y (default), 2 = z. Anything else is logged and replaced by 1.
  int direction() const { return direction_; }
  void SetDirection(int axis);

 protected:
  ColliderShape ShapeFor(const Vector3& scale) const override;
  void CheckSizes() override;

 private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = 1;
};

}  // namespace engine
