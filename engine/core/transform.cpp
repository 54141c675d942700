/*
 * Keeps each object's local placement and derives its world placement through the chain of
 * parents. Setters end in Touch, which stamps the transform from one global counter and notes it
 * in a bounded write log that TakeWrites empties. World matrices are cached and rebuilt when the
 * newest stamp along the chain differs from the cached one. Reparenting and reordering move the
 * owning pointers between the child lists of objects and the root list of a scene.
 */
#include "engine/core/transform.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace engine {
namespace {
// Shared by all transforms so that a later write has a larger stamp than any earlier one,
// whichever object it touched.
uint64_t g_transformWrites = 0;

// A round is the span between two TakeWrites calls. A transform whose loggedRound_ equals the
// current round has been handled already, so repeated writes add one entry.
struct WriteLog {
  bool reading = false;  // someone takes the log: keep it
  bool overflowed = false;
  uint32_t round = 1;
  std::vector<ObjectId> objects;
};
WriteLog g_writeLog;
}  // namespace

void Transform::Touch() {
  version_ = ++g_transformWrites;
  if (g_writeLog.reading && loggedRound_ != g_writeLog.round) Log();
}

void Transform::Log() {
  loggedRound_ = g_writeLog.round;
  // Full: the reader will look at everything anyway, and the log must not grow without a reader.
  if (g_writeLog.objects.size() >= kWriteLogRoom) g_writeLog.overflowed = true;
  else g_writeLog.objects.push_back(gameObject().id());
}

// Hands over the objects written since the last call and returns false when the list is
// incomplete, as on the first call; the caller must then treat everything as changed. Only the
// written transform is listed, although its descendants move with it.
bool Transform::TakeWrites(std::vector<ObjectId>& out) {
  WriteLog& log = g_writeLog;
  if (!log.reading) {
    log.reading = true;
    log.objects.reserve(kWriteLogRoom);
    log.overflowed = true;  // what was written before the first call was not logged
  }
  out.clear();
  // The log takes over the caller's cleared buffer, so passing the same vector each time reuses
  // memory.
  out.swap(log.objects);
  log.objects.reserve(kWriteLogRoom);
  const bool complete = !log.overflowed;
  log.overflowed = false;
  // Without a new round, transforms logged before would be taken as still listed and their next
  // writes lost.
  ++log.round;
  return complete;
}

// With a stamp of 5 here, 9 on the parent and 7 above it, the result is 9. Any new write on the
// chain exceeds that, so comparing one number is enough to spot a stale matrix.
uint64_t Transform::hierarchyVersion() const {
  uint64_t newest = version_;
  for (const GameObject* g = gameObject().parent(); g; g = g->parent())
    newest = std::max(newest, g->transform().version_);
  return newest;
}

Transform* Transform::parent() const {
  GameObject* p = gameObject().parent();
  return p ? &p->transform() : nullptr;
}

Matrix4x4 Transform::localToWorldMatrix() const {
  const uint64_t version = hierarchyVersion();
  if (version == matrixVersion_) return matrix_;
  // Applied to a point from right to left: scale, then rotation, then translation.
  Matrix4x4 local = glm::translate(Matrix4x4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                    glm::scale(Matrix4x4(1.0f), localScale_);
  Transform* p = parent();
  matrix_ = p ? p->localToWorldMatrix() * local : local;
  matrixVersion_ = version;
  return matrix_;
}

Matrix4x4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

Vector3 Transform::position() const {
  Transform* p = parent();
  return p ? p->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(const Vector3& world) {
  Transform* p = parent();
  localPosition_ = p ? p->InverseTransformPoint(world) : world;
  Touch();
}

Quaternion Transform::rotation() const {
  Transform* p = parent();
  return p ? p->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(const Quaternion& world) {
  Transform* p = parent();
  // Normalizing keeps rounding errors from building up over repeated turns.
  localRotation_ = glm::normalize(p ? glm::inverse(p->rotation()) * world : world);
  Touch();
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
  SetPosition(p);
  SetRotation(q);
}

// Multiplies scales axis by axis and ignores rotation, so it is only approximate under a rotated
// parent with uneven scale.
Vector3 Transform::lossyScale() const {
  Transform* p = parent();
  return p ? p->lossyScale() * localScale_ : localScale_;
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
  // A fourth component of 1 lets the translation apply; the vector versions pass 0 to leave it
  // out.
  return Vector3(localToWorldMatrix() * Vector4(local, 1.0f));
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
  return Vector3(worldToLocalMatrix() * Vector4(world, 1.0f));
}

Vector3 Transform::TransformVector(const Vector3& local) const {
  return Vector3(localToWorldMatrix() * Vector4(local, 0.0f));
}

Vector3 Transform::InverseTransformVector(const Vector3& world) const {
  return Vector3(worldToLocalMatrix() * Vector4(world, 0.0f));
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
  Vector3 dir = worldPoint - position();
  // Compares the squared length, so a target nearer than about 1e-6 units gives no usable
  // direction and the rotation stays.
  if (glm::dot(dir, dir) < 1e-12f) return;
  SetRotation(LookRotation(dir, worldUp));
}

void Transform::Rotate(const Vector3& eulerDegrees, bool worldSpace) {
  Quaternion q = Euler(eulerDegrees);
  // The new turn goes on the left to act about world axes, on the right to act about the object's
  // own.
  if (worldSpace) SetRotation(q * rotation());
  else SetLocalRotation(localRotation_ * q);
}

void Transform::Translate(const Vector3& delta, bool worldSpace) {
  SetPosition(position() + (worldSpace ? delta : TransformDirection(delta)));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  GameObject& g = gameObject();
  if (newParent == parent()) return;
  // Allowing this would close a loop in the parent chain, and the walks up to the root would not
  // end.
  if (newParent && (newParent == this || newParent->IsChildOf(*this))) {
    Log::Error("Cannot make '" + g.name() + "' a child of its own descendant '" + newParent->gameObject().name() + "'");
    return;
  }
  Scene* scene = g.scene();
  // Read before Detach, while the old parent still takes part in the world values.
  Vector3 wp = position();
  Quaternion wr = rotation();
  Vector3 ws = lossyScale();
  std::unique_ptr<GameObject> owned = g.Detach();
  if (!owned) {
    Log::Error("'" + g.name() + "' is not in a scene; adopt it with AdoptChild instead");
    return;
  }
  if (newParent) {
    newParent->gameObject().children_.push_back(std::move(owned));
    g.parent_ = &newParent->gameObject();
  } else if (scene) {
    scene->roots_.push_back(std::move(owned));
    g.scene_ = scene;
  } else {
    return;  // unreachable: a detached object has no owner to take it from
  }
  if (worldPositionStays) {
    SetPosition(wp);
    SetRotation(wr);
    Transform* p = parent();
    Vector3 ps = p ? p->lossyScale() : Vector3(1.0f);
    // A world scale of 6 under a parent scale of 2 gives a local 3. Where the parent's axis is 0
    // the world value is kept, avoiding a division by zero.
    localScale_ = Vector3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y, ps.z != 0 ? ws.z / ps.z : ws.z);
  }
  Touch();  // a new parent is a new world placement even when the local values stay
  g.RefreshActivation();
}

Transform& Transform::root() {
  Transform* t = this;
  while (Transform* p = t->parent()) t = p;
  return *t;
}

int Transform::childCount() const { return static_cast<int>(gameObject().children().size()); }

Transform* Transform::GetChild(int index) const {
  const auto& children = gameObject().children();
  if (index < 0 || index >= static_cast<int>(children.size())) return nullptr;
  return &children[static_cast<size_t>(index)]->transform();
}

// Takes one name per step, so "a/b" is child b of child a. The first match among equal names wins,
// and an empty path gives this transform itself.
Transform* Transform::Find(std::string_view path) const {
  const Transform* at = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (const auto& child : at->gameObject().children())
      if (child->name() == part) {
        next = &child->transform();
        break;
      }
    if (!next) return nullptr;
    at = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return const_cast<Transform*>(at);
}

// Counts a transform as a child of itself.
bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent())
    if (t == &other) return true;
  return false;
}

int Transform::GetSiblingIndex() const {
  const GameObject& g = gameObject();
  const std::vector<std::unique_ptr<GameObject>>* list = nullptr;
  if (g.parent()) list = &g.parent()->children();
  else if (g.scene_) list = &g.scene_->roots();
  if (!list) return 0;
  for (size_t i = 0; i < list->size(); ++i)
    if ((*list)[i].get() == &g) return static_cast<int>(i);
  return 0;
}

void Transform::SetSiblingIndex(int index) {
  GameObject& g = gameObject();
  std::vector<std::unique_ptr<GameObject>>* list = nullptr;
  if (g.parent_) list = &g.parent_->children_;
  else if (g.scene_) list = &g.scene_->roots_;
  if (!list) return;
  int from = GetSiblingIndex();
  // The index is the final position, applied after removal: moving A to 2 in A, B, C, D first
  // leaves B, C, D, then gives B, C, A, D.
  int to = std::clamp(index, 0, static_cast<int>(list->size()) - 1);
  auto owned = std::move((*list)[static_cast<size_t>(from)]);
  list->erase(list->begin() + from);
  list->insert(list->begin() + to, std::move(owned));
}

// Relies on the clamp to bring the large index down to the last place.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

}  // namespace engine
