#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/world.h"

class btTransform;

namespace engine {

class Collider;
class Rigidbody;
class Transform;
class TriggerMessages;
namespace physics_detail {
struct BulletState;
struct ColliderProxy;
struct BodyProxy;
// What a step reads of a body's or collider's transform to tell whether it moved.
struct TransformWatch {
  Transform* transform = nullptr;
  uint64_t seen = 0;  // the hierarchyVersion when last matched; 0: look again
  bool root = false;  // the transform had no parent then, so its own version is the hierarchy's
  uint64_t Current() const;
  // Matched now: remembers the version (and whether the transform is a root).
  void Seen();
};
}  // namespace physics_detail

// The 3D physics of one World (Bullet underneath), created on first use and destroyed with the world.
// It steps inside every fixed step, after FixedUpdate: move bodies and colliders to their transforms,
// simulate `fixedDeltaTime`, write bodies back to their transforms, then send trigger messages.
class PhysicsWorld final : public WorldSubsystem {
 public:
  // The physics of `world`; the first call hooks it into the world's fixed step.
  static PhysicsWorld& Of(World& world);

  PhysicsWorld();
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // m/s², default (0, -9.81, 0).
  Vector3 gravity() const { return gravity_; }
  void SetGravity(const Vector3& gravity);

  // Layers collide and trigger with each other unless told otherwise (layers 0..31; others are logged).
  void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  bool GetIgnoreLayerCollision(int layerA, int layerB) const;

  // One physics step of `dt` seconds. The fixed step calls it; tools and tests may too.
  void Step(float dt);

  // Where the time of the steps goes, for benchmarks: all of Step against Bullet's own
  // stepSimulation inside it. Off by default (no clock is read).
  struct StepProfile {
    uint64_t steps = 0;
    double stepSeconds = 0;     // whole Step calls
    double librarySeconds = 0;  // the dynamics world's stepSimulation
  };
  void SetProfiling(bool on) { profiling_ = on; }
  const StepProfile& profile() const { return profile_; }
  void ResetProfile() { profile_ = {}; }

  // Colliders and bodies in the simulation (switched-off ones are not counted).
  size_t colliderCount() const { return colliders_.size(); }
  size_t bodyCount() const { return bodies_.size(); }
  // What Bullet's contact pools took so far: they grow with the scene (physics README, Cost).
  size_t contactPoolBytes() const;
  // What Bullet's own contact pools would take at their default sizes, for benchmarks to compare.
  size_t stockContactPoolBytes() const;
  // Trigger pairs currently overlapping (enter sent, exit not yet).
  size_t triggerPairCount() const;

  // --- used by Collider and Rigidbody ---
  // A component switched on enters physics, with the Bullet objects it kept from before if it has
  // them. Switched off, it leaves Bullet's worlds but keeps its objects (no heap traffic when a pooled
  // object comes back). Release frees them: the component is going away.
  void Add(Collider& c);
  void Park(Collider& c);
  void Release(Collider& c);
  void Add(Rigidbody& b);
  void Park(Rigidbody& b);
  void Release(Rigidbody& b);
  void ShapeChanged(Collider& c);
  // The body has a MovePosition or MoveRotation for the next step.
  void MoveRequested(Rigidbody& b);
  void BodyChanged(Rigidbody& b);  // mass, kinematic, gravity, constraints, drag
  bool LayersCollide(int a, int b) const;
  physics_detail::BulletState& bullet() { return *bullet_; }

 private:
  void Attach(World& world);
  physics_detail::BodyProxy* FindBody(const Collider& c) const;
  // The body a collider moves with now: its own, unless that body was switched off under it.
  physics_detail::BodyProxy* CurrentBody(const physics_detail::ColliderProxy& c) const;
  // Out of both Bullet worlds and out of its body's compound; the objects stay.
  void TakeOutOfBullet(physics_detail::ColliderProxy& c);
  // Takes the collider out of Bullet and puts it back, moving with `body` (a new shape only if its
  // sizes or scale changed).
  void RebuildCollider(physics_detail::ColliderProxy& c, physics_detail::BodyProxy* body);
  // Refills the compound shape and applies mass, kinematic, gravity, constraints and drag; the body
  // goes back into the dynamics world if it is active.
  void RebuildBody(physics_detail::BodyProxy& body);
  // Which body `c` moves with (its `attached` lists follow).
  void SetBody(physics_detail::ColliderProxy& c, physics_detail::BodyProxy* body);
  // Its overlap twin goes to `pose` and takes part in this step's overlap test (it moved or is new).
  void MoveQuery(physics_detail::ColliderProxy& c, const btTransform& pose);
  // True while the object's scene is being torn down: what leaves then leaves Bullet in one go.
  static bool Leaving(const Component& c);
  // Takes every object marked leaving out of Bullet's worlds at once, then frees those whose
  // components are gone.
  void FlushLeaving();
  // What came into physics since the last step enters Bullet's worlds at the start of the next one, so
  // building a scene (a collider static first, then moving with the body added after it) costs one
  // insertion per object, not a removal that scans every pair.
  void QueueAdd(physics_detail::ColliderProxy& c);
  // Grows Bullet's contact pools and the solver's arrays for the scene as it is now (between frames).
  void MakeRoom();
  void QueueAdd(physics_detail::BodyProxy& b);
  void FlushAdds();
  // Lists the body for this step's write-back (once).
  void MarkMoved(physics_detail::BodyProxy& b);
  void SyncBeforeStep(float dt);
  void WriteBackAfterStep();
  void FindTriggerOverlaps();

  World* world_ = nullptr;
  int hook_ = 0;
  int roomHook_ = 0;
  // Something entered since room was last made for it; the next step makes room itself (a step called
  // directly, or objects made inside a fixed step).
  bool roomWanted_ = true;
  Vector3 gravity_{0.0f, -9.81f, 0.0f};
  uint32_t ignore_[32] = {};
  std::unique_ptr<physics_detail::BulletState> bullet_;
  // In the worlds, stepped every frame; beside each list, what the step reads of every entry's transform
  // to tell whether it moved, packed so that checking N unmoved objects stays cheap.
  std::vector<std::unique_ptr<physics_detail::ColliderProxy>> colliders_;
  std::vector<physics_detail::TransformWatch> colliderWatch_;
  std::vector<std::unique_ptr<physics_detail::BodyProxy>> bodies_;
  std::vector<physics_detail::TransformWatch> bodyWatch_;
  // Switched off, waiting to come back.
  std::vector<std::unique_ptr<physics_detail::ColliderProxy>> parkedColliders_;
  std::vector<std::unique_ptr<physics_detail::BodyProxy>> parkedBodies_;
  std::vector<Collider*> scratchColliders_;  // reused by Add(Rigidbody&)
  // Marked leaving (their scene is being torn down) and still in Bullet until FlushLeaving; the
  // proxies of components already destroyed wait in the graveyards.
  std::vector<physics_detail::ColliderProxy*> leavingColliders_;
  std::vector<physics_detail::BodyProxy*> leavingBodies_;
  std::vector<std::unique_ptr<physics_detail::ColliderProxy>> colliderGraveyard_;
  std::vector<std::unique_ptr<physics_detail::BodyProxy>> bodyGraveyard_;
  std::vector<physics_detail::ColliderProxy*> addColliders_;
  std::vector<physics_detail::BodyProxy*> addBodies_;
  std::vector<physics_detail::BodyProxy*> requests_;  // bodies with a requested move
  std::vector<physics_detail::BodyProxy*> moved_;     // bodies Bullet moved in this step
  std::vector<physics_detail::ColliderProxy*> awakeQueries_;
  uint64_t step_ = 0;
  uint64_t layersSeen_ = 0;  // GameObject::layerChanges() at the last step
  bool profiling_ = false;
  StepProfile profile_;
  bool stepping_ = false;
  std::unique_ptr<TriggerMessages> triggers_;
};

}  // namespace engine
