#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

// Placement of a GameObject relative to its parent. Every GameObject has exactly one.
// The hierarchy itself (parent, children, sibling order) is kept by the GameObjects.
class Transform final : public Component {
 public:
  Vector3 localPosition() const { return localPosition_; }
  Quaternion localRotation() const { return localRotation_; }
  Vector3 localScale() const { return localScale_; }
  void SetLocalPosition(const Vector3& p) {
    localPosition_ = p;
    Touch();
  }
  void SetLocalRotation(const Quaternion& q) {
    localRotation_ = glm::normalize(q);
    Touch();
  }
  void SetLocalScale(const Vector3& s) {
    localScale_ = s;
    Touch();
  }
  Vector3 localEulerAngles() const { return EulerAngles(localRotation_); }
  void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(Euler(degrees)); }

  Vector3 position() const;
  void SetPosition(const Vector3& world);
  Quaternion rotation() const;
  void SetRotation(const Quaternion& world);
  Vector3 eulerAngles() const { return EulerAngles(rotation()); }
  void SetEulerAngles(const Vector3& degrees) { SetRotation(Euler(degrees)); }
  // Scale in world space, ignoring skew.
  Vector3 lossyScale() const;
  void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

  Vector3 forward() const { return rotation() * vec::forward; }
  Vector3 right() const { return rotation() * vec::right; }
  Vector3 up() const { return rotation() * vec::up; }
  void SetForward(const Vector3& f) { SetRotation(LookRotation(f, vec::up)); }

  Matrix4x4 localToWorldMatrix() const;
  Matrix4x4 worldToLocalMatrix() const;
  Vector3 TransformPoint(const Vector3& local) const;
  Vector3 InverseTransformPoint(const Vector3& world) const;
  Vector3 TransformDirection(const Vector3& local) const { return rotation() * local; }
  Vector3 InverseTransformDirection(const Vector3& world) const { return glm::inverse(rotation()) * world; }
  Vector3 TransformVector(const Vector3& local) const;
  Vector3 InverseTransformVector(const Vector3& world) const;

  // Turns forward toward the point, up toward `worldUp`.
  void LookAt(const Vector3& worldPoint, const Vector3& worldUp = vec::up);
  void LookAt(const Transform& target, const Vector3& worldUp = vec::up) { LookAt(target.position(), worldUp); }
  void Rotate(const Vector3& eulerDegrees, bool worldSpace = false);
  void Translate(const Vector3& delta, bool worldSpace = false);

  Transform* parent() const;
  // Keeps the world placement unless `worldPositionStays` is false, in which case the local values are
  // kept and the world placement changes. nullptr moves the object to the roots of its scene.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform& root();
  int childCount() const;
  Transform* GetChild(int index) const;
  // A child by name, or a path of names separated by '/'.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform& other) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();

  // Grows whenever this transform or one of its parents is written or the object changes parent, so a
  // system that keeps something derived from the world placement (the physics' poses) can tell what
  // moved without recomputing it: same number, same placement. Costs a walk up the parents.
  uint64_t hierarchyVersion() const;
  // This transform's own part of it (its parents' writes not counted).
  uint64_t version() const { return version_; }

  // The objects whose transform was written (or whose parent changed) since the last call, each once,
  // for a system that keeps something derived from the placement of a few objects among many (the
  // renderers' spatial index): it looks at what moved and at nothing else. Swaps them into `out`
  // (reserve kWriteLogRoom there, so neither side allocates) and starts a new log. Nothing is logged
  // before the first call. Returns false when more were written than the log holds since the last
  // call: then `out` is partial and the caller must look at everything.
  static constexpr size_t kWriteLogRoom = 4096;
  static bool TakeWrites(std::vector<ObjectId>& out);

 private:
  friend class GameObject;
  // Every write takes a fresh number from one process-wide count, so the newest number up the chain
  // changes whenever anything on it does.
  void Touch();
  void Log();
  uint64_t version_ = 0;
  uint32_t loggedRound_ = 0;  // the write log's round this transform was last logged in
  // localToWorldMatrix as of hierarchyVersion() == matrixVersion_: drawing a static object costs a walk
  // up its parents, not the matrices.
  mutable uint64_t matrixVersion_ = UINT64_MAX;
  mutable Matrix4x4 matrix_{1.0f};
  Vector3 localPosition_{0.0f};
  Quaternion localRotation_{1, 0, 0, 0};
  Vector3 localScale_{1.0f};
};

}  // namespace engine
