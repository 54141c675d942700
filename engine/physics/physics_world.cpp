// Contents, each part under its "// --- <part> ---" banner:
//   poses and owner lists
//   Bullet's broadphase filters
//   the world's physics: creation, teardown, gravity, layers
//   colliders and bodies joining and leaving the simulation
//   rebuilding after a change
//   the step: sync in, simulate, write back, triggers

#include "engine/physics/physics_world.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/physics/internal/bulk_entry.h"
#include "engine/physics/internal/bullet_shape.h"
#include "engine/physics/internal/bullet_heap.h"
#include "engine/physics/internal/fast_paths.h"
#include "engine/physics/internal/fetch_ahead.h"
#include "engine/physics/collider.h"
#include "engine/physics/internal/physics_proxies.h"
#include "engine/physics/internal/touching_pairs.h"
#include "engine/physics/internal/trigger_messages.h"
#include "engine/physics/rigidbody.h"

namespace engine {
namespace {

using physics_detail::BodyProxy;
using physics_detail::ColliderProxy;
using physics_detail::Fetch;
using physics_detail::FromBt;
using physics_detail::InBullet;
using physics_detail::ToBt;

constexpr float kFriction = 0.6f;
// How much room an overlap twin's bounds get when it outgrows them: a pickup rocking on the ground stays
// inside, one in flight remakes them every few steps.
constexpr btScalar kQuerySlack = 0.1f;

// --- poses and owner lists ---
Vector3 AbsScale(const Transform& t) { return glm::abs(t.lossyScale()); }

btTransform ColliderPose(const Collider& c) {
  const Transform& t = c.transform();
  const Quaternion r = t.rotation();
  return ToBt(t.position() + r * (c.center() * t.lossyScale()), r);
}

btTransform ObjectPose(const Transform& t) { return ToBt(t.position(), t.rotation()); }

// Where a collider sits on its body, from transforms alone: the same inputs give the same bits every
// step, so a collider that did not move on its body is never touched (which would wake the body).
btTransform LocalToBody(const Collider& c, const Transform& bodyTransform) {
  return ObjectPose(bodyTransform).inverse() * ColliderPose(c);
}

// Rounding as the body turns must not count as the collider moving on its body.
bool NearlySame(const btTransform& a, const btTransform& b) {
  return (a.getOrigin() - b.getOrigin()).length2() < 1e-10f &&
         std::abs(a.getRotation().dot(b.getRotation())) > 1 - 1e-7f;
}

// On the body's own object with no centre offset: the collider's frame is the body's, exactly.
bool CentredOnBody(const Collider& c, const Rigidbody& rb) {
  return &c.gameObject() == &rb.gameObject() && c.center() == Vector3(0.0f);
}

bool ValidLayer(int layer) { return layer >= 0 && layer < 32; }

// The lists keep no order (trigger messages are ordered by creation, Bullet keeps its own): a proxy
// leaves by swapping with the last, in constant time, so tearing down N objects costs N.
template <class T, class W>
std::unique_ptr<T> TakeOwner(std::vector<std::unique_ptr<T>>& list, std::vector<W>* watch, T* p) {
  const size_t at = p->slot;
  std::unique_ptr<T> owned = std::move(list[at]);
  if (at + 1 != list.size()) {
    list[at] = std::move(list.back());
    list[at]->slot = at;
    if (watch) (*watch)[at] = watch->back();
  }
  list.pop_back();
  if (watch) watch->pop_back();
  p->slot = physics_detail::kNoSlot;
  return owned;
}

template <class T, class W>
void PutOwner(std::vector<std::unique_ptr<T>>& list, std::vector<W>* watch, std::unique_ptr<T> p,
              Transform* transform) {
  p->slot = list.size();
  list.push_back(std::move(p));
  if (watch) watch->push_back({transform, 0, false});
}

std::vector<physics_detail::TransformWatch>* NoWatch() { return nullptr; }

void RemoveValue(std::vector<ColliderProxy*>& list, ColliderProxy* p) {
  list.erase(std::remove(list.begin(), list.end(), p), list.end());
}

btVector3 Factors(unsigned constraints, unsigned x, unsigned y, unsigned z) {
  return {constraints & x ? 0.0f : 1.0f, constraints & y ? 0.0f : 1.0f, constraints & z ? 0.0f : 1.0f};
}

}  // namespace

// --- Bullet's broadphase filters ---
namespace physics_detail {

uint64_t TransformWatch::Current() const { return root ? transform->version() : transform->hierarchyVersion(); }

void TransformWatch::Seen() {
  root = transform->gameObject().parent() == nullptr;
  seen = Current();
}

void MovedBodies::getWorldTransform(btTransform& pose) const { pose = proxy->body->getWorldTransform(); }

void MovedBodies::setWorldTransform(const btTransform& /*pose*/) {
  if (proxy->movedStep == *step) return;
  proxy->movedStep = *step;
  moved->push_back(proxy);
}

bool BulletState::DynamicsFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
  if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) || !(b->m_collisionFilterGroup & a->m_collisionFilterMask))
    return false;
  auto layerOf = [](btBroadphaseProxy* p) {
    auto* o = static_cast<btCollisionObject*>(p->m_clientObject);
    if (o->getUserIndex() == kUserBody) return static_cast<BodyProxy*>(o->getUserPointer())->layer;
    return static_cast<ColliderProxy*>(o->getUserPointer())->layer;
  };
  return world->LayersCollide(layerOf(a), layerOf(b));
}

QueryTag QueryTag::Of(const ColliderProxy& p) {
  QueryTag tag;
  tag.group = ValidLayer(p.layer) ? static_cast<unsigned>(p.layer) : kNoLayer;
  if (p.trigger) tag.group |= kTrigger;
  if (p.body) {
    tag.group |= kOnBody;
    tag.body = p.body->id.index;
  }
  return tag;
}

bool BulletState::QueryFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
  const QueryTag ta = QueryTag::Of(*a), tb = QueryTag::Of(*b);
  if (!ta.trigger() && !tb.trigger()) return false;  // solid pairs are the dynamics world's business
  if (!ta.onBody() && !tb.onBody()) return false;    // two static colliders never report
  if (ta.onBody() && tb.onBody() && ta.body == tb.body) return false;  // a body does not trigger itself
  return world->LayersCollide(ta.layer(), tb.layer());
}

}  // namespace physics_detail

// --- the world's physics: creation, teardown, gravity, layers ---
PhysicsWorld& PhysicsWorld::Of(World& world) {
  PhysicsWorld& physics = world.Subsystem<PhysicsWorld>();
  if (!physics.world_) physics.Attach(world);
  return physics;
}

PhysicsWorld::PhysicsWorld()
    : bullet_((InstallBulletHeap(), std::make_unique<physics_detail::BulletState>())),
      triggers_(std::make_unique<TriggerMessages>()) {
  bullet_->dynamicsFilter.world = this;
  bullet_->queryFilter.world = this;
  bullet_->dynamics.getPairCache()->setOverlapFilterCallback(&bullet_->dynamicsFilter);
  bullet_->query.getPairCache()->setOverlapFilterCallback(&bullet_->queryFilter);
  bullet_->dynamics.setGravity(ToBt(gravity_));
  // Only moving objects get new bounds; static ones are updated by hand when they move.
  bullet_->dynamics.setForceUpdateAllAabbs(false);
  bullet_->query.setForceUpdateAllAabbs(false);
  layersSeen_ = GameObject::layerChanges();
  // The per-step lists start with room for a busy scene's step, so play does not grow them.
  for (auto* list : {&moved_, &requests_, &addBodies_}) list->reserve(256);
  for (auto* list : {&awakeQueries_, &addColliders_, &leavingColliders_}) list->reserve(256);
  leavingBodies_.reserve(256);
}

size_t PhysicsWorld::triggerPairCount() const { return triggers_->pairCount(); }

PhysicsWorld::~PhysicsWorld() {
  if (world_) {
    world_->RemoveHook(hook_);
    world_->RemoveHook(roomHook_);
  }
  // Components that outlive their world (none should) forget it; Bullet's objects leave its worlds,
  // all at once, before they are destroyed.
  for (auto& p : colliders_) {
    p->collider->physics_ = nullptr;
    p->collider->proxy_ = nullptr;
    if (!p->leaving) {
      p->leaving = true;
      leavingColliders_.push_back(p.get());
    }
  }
  for (auto& p : parkedColliders_) {
    p->collider->physics_ = nullptr;
    p->collider->parked_ = nullptr;
  }
  for (auto& b : bodies_) {
    b->rigidbody->physics_ = nullptr;
    b->rigidbody->proxy_ = nullptr;
    if (!b->leaving) {
      b->leaving = true;
      leavingBodies_.push_back(b.get());
    }
  }
  for (auto& b : parkedBodies_) {
    b->rigidbody->physics_ = nullptr;
    b->rigidbody->parked_ = nullptr;
  }
  FlushLeaving();
  addColliders_.clear();
  addBodies_.clear();
  colliderGraveyard_.clear();
  bodyGraveyard_.clear();
  colliders_.clear();
  parkedColliders_.clear();
  bodies_.clear();
  parkedBodies_.clear();
}

size_t PhysicsWorld::contactPoolBytes() const { return bullet_->pools.bytes(); }
size_t PhysicsWorld::stockContactPoolBytes() const { return bullet_->pools.stockBytes(); }

void PhysicsWorld::Attach(World& world) {
  world_ = &world;
  hook_ = world.AddHook(FramePhase::PhysicsStep, [this] { Step(world_->time().fixedDeltaTime); });
  // Always: contacts in use grow as bodies wake and touch, with nothing entering.
  roomHook_ = world.AddHook(FramePhase::BetweenFrames, [this] { MakeRoom(); });
}

void PhysicsWorld::SetGravity(const Vector3& gravity) {
  gravity_ = gravity;
  bullet_->dynamics.setGravity(ToBt(gravity));
  for (auto& b : bodies_) RebuildBody(*b);
}

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  if (!ValidLayer(layerA) || !ValidLayer(layerB)) {
    Log::Error("IgnoreLayerCollision: layers must be 0..31, got " + std::to_string(layerA) + " and " +
               std::to_string(layerB));
    return;
  }
  const uint32_t bitA = 1u << layerA, bitB = 1u << layerB;
  if (ignore) {
    ignore_[layerA] |= bitB;
    ignore_[layerB] |= bitA;
  } else {
    ignore_[layerA] &= ~bitB;
    ignore_[layerB] &= ~bitA;
  }
  // Pairs are filtered when they start: put everything in again so the change holds for existing ones.
  for (auto& c : colliders_) c->refilter = true;
  for (auto& b : bodies_) RebuildBody(*b);
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const {
  return ValidLayer(layerA) && ValidLayer(layerB) && !LayersCollide(layerA, layerB);
}

bool PhysicsWorld::LayersCollide(int a, int b) const {
  if (!ValidLayer(a) || !ValidLayer(b)) return true;
  return !((ignore_[a] >> b) & 1u);
}

bool PhysicsWorld::Leaving(const Component& c) {
  const Scene* s = c.gameObject().scene();
  return s && s->unloading();
}

// --- colliders and bodies joining and leaving the simulation ---
physics_detail::BodyProxy* PhysicsWorld::FindBody(const Collider& c) const {
  for (const GameObject* g = &c.gameObject(); g; g = g->parent())
    if (auto* rb = g->GetComponent<Rigidbody>(); rb && rb->proxy_ && rb->physics_ == this) return rb->proxy_;
  return nullptr;
}

physics_detail::BodyProxy* PhysicsWorld::CurrentBody(const ColliderProxy& c) const {
  return c.body && !c.body->active ? FindBody(*c.collider) : c.body;
}

void PhysicsWorld::SetBody(ColliderProxy& c, BodyProxy* body) {
  if (c.body == body) return;
  if (c.body) {
    auto& list = c.body->attached;
    list.erase(std::find(list.begin(), list.end(), &c));
  }
  c.body = body;
  if (body) body->attached.push_back(&c);
}

void PhysicsWorld::MoveQuery(ColliderProxy& c, const btTransform& pose) {
  btCollisionObject& twin = c.query;
  twin.setWorldTransform(pose);
  twin.forceActivationState(ACTIVE_TAG);
  // Its bounds follow now, while it is at hand, rather than in another pass over everything that moved.
  if (InBullet(&twin)) {
    btVector3 lo, hi;
    if (c.shapeRound) {
      lo = pose.getOrigin() + c.shapeLo;
      hi = pose.getOrigin() + c.shapeHi;
    } else {
      btTransformAabb(c.shapeLo, c.shapeHi, 0, pose, lo, hi);
    }
    // Bounds too big to be real (a pose gone wild, NaN included) go to Bullet, which reports the object
    // and takes it out of the pass.
    if (!physics_detail::Switches().looseBounds)
      bullet_->query.updateSingleAabb(&twin);
    else if ((hi - lo).length2() < btScalar(1e12))
      bullet_->queryBroadphase.UpdateLooseBounds(twin.getBroadphaseHandle(), lo, hi, kQuerySlack, &bullet_->queryDispatcher);
    else
      bullet_->query.updateSingleAabb(&twin);
  }
  if (c.queryAwake) return;
  c.queryAwake = true;
  awakeQueries_.push_back(&c);
}

void PhysicsWorld::Add(Collider& c) {
  ColliderProxy* p = c.parked_;
  if (p) {
    if (p->leaving) FlushLeaving();  // back before it left: let it leave first, then come in afresh
    PutOwner(colliders_, &colliderWatch_, TakeOwner(parkedColliders_, NoWatch(), p), &c.transform());
    c.parked_ = nullptr;
  } else {
    auto proxy = std::make_unique<ColliderProxy>();
    p = proxy.get();
    p->collider = &c;
    p->id = c.id();
    p->sequence = c.creationSequence();
    PutOwner(colliders_, &colliderWatch_, std::move(proxy), &c.transform());
  }
  c.physics_ = this;
  c.proxy_ = p;
  RebuildCollider(*p, FindBody(c));
}

void PhysicsWorld::Park(Collider& c) {
  ColliderProxy* p = c.proxy_;
  if (!p) return;
  if (Leaving(c)) {
    // Its scene is going: it leaves Bullet with the rest of the scene in FlushLeaving. A body that
    // stays loses it from its shape now.
    if (BodyProxy* body = p->body) {
      const auto at = std::find(body->solids.begin(), body->solids.end(), p);
      if (at != body->solids.end()) {
        body->solids.erase(at);
        if (!body->leaving && !Leaving(*body->rigidbody)) RebuildBody(*body);
      }
    }
    p->leaving = true;
    leavingColliders_.push_back(p);
  } else {
    TakeOutOfBullet(*p);
  }
  SetBody(*p, nullptr);  // looked up again when it comes back: the hierarchy may change meanwhile
  PutOwner(parkedColliders_, NoWatch(), TakeOwner(colliders_, &colliderWatch_, p), nullptr);
  c.proxy_ = nullptr;
  c.parked_ = p;
  // Last: the exit messages may run code that enables this collider again.
  triggers_->Forget(c, false);
}

void PhysicsWorld::Release(Collider& c) {
  std::unique_ptr<ColliderProxy> owned;
  if (ColliderProxy* p = c.proxy_) {
    if (!p->leaving) TakeOutOfBullet(*p);
    SetBody(*p, nullptr);
    owned = TakeOwner(colliders_, &colliderWatch_, p);
  } else if (ColliderProxy* kept = c.parked_) {
    owned = TakeOwner(parkedColliders_, NoWatch(), kept);
  }
  if (owned && owned->queryAwake) awakeQueries_.erase(std::find(awakeQueries_.begin(), awakeQueries_.end(), owned.get()));
  if (owned && (owned->leaving || owned->addQueued)) {
    owned->addQueued = false;
    colliderGraveyard_.push_back(std::move(owned));  // still in Bullet or listed for adding
  }
  owned.reset();
  c.physics_ = nullptr;
  c.proxy_ = nullptr;
  c.parked_ = nullptr;
  triggers_->Forget(c, true);
}

void PhysicsWorld::TakeOutOfBullet(ColliderProxy& p) {
  if (p.inDynamicsWorld && InBullet(p.solid.get())) bullet_->dynamics.removeCollisionObject(p.solid.get());
  p.inDynamicsWorld = false;
  if (p.inQueryWorld && InBullet(&p.query)) bullet_->query.removeCollisionObject(&p.query);
  p.inQueryWorld = false;
  if (BodyProxy* body = p.body) {
    const bool wasSolid = std::find(body->solids.begin(), body->solids.end(), &p) != body->solids.end();
    RemoveValue(body->solids, &p);
    if (wasSolid) RebuildBody(*body);  // before the shape it still points at can go away
  }
}

void PhysicsWorld::MakeRoom() {
  // Room for a contact per body and collider (what resting on the ground makes), and as many again as
  // are in use: a scene's first frame makes its pools, a growing one doubles them now and then.
  bullet_->pools.Reserve(static_cast<int>(std::max(bodies_.size() + colliders_.size(),
                                                   static_cast<size_t>(bullet_->pools.used()))));
  // Every body counted as moving: the solver then has room for any share of them awake.
  bullet_->solver.MakeRoom(static_cast<int>(bodies_.size()));
  roomWanted_ = false;
}

void PhysicsWorld::QueueAdd(ColliderProxy& p) {
  if (p.addQueued) return;
  p.addQueued = true;
  roomWanted_ = true;
  addColliders_.push_back(&p);
}

void PhysicsWorld::QueueAdd(BodyProxy& b) {
  if (b.addQueued) return;
  b.addQueued = true;
  roomWanted_ = true;
  addBodies_.push_back(&b);
}

void PhysicsWorld::FlushAdds() { physics_detail::EnterBullet(*bullet_, addBodies_, addColliders_); }

void PhysicsWorld::FlushLeaving() { physics_detail::LeaveBullet(*bullet_, leavingBodies_, leavingColliders_); }

void PhysicsWorld::Add(Rigidbody& rb) {
  BodyProxy* b = rb.parked_;
  const btTransform pose = ObjectPose(rb.transform());
  if (b) {
    if (b->leaving) FlushLeaving();
    PutOwner(bodies_, &bodyWatch_, TakeOwner(parkedBodies_, NoWatch(), b), &rb.transform());
    rb.parked_ = nullptr;
    // Back as a body that has just been made: nothing of its last run carries over but its velocity.
    btRigidBody& body = *b->body;
    body.setWorldTransform(pose);
    body.setInterpolationWorldTransform(pose);
    body.setInterpolationLinearVelocity(btVector3(0, 0, 0));
    body.setInterpolationAngularVelocity(btVector3(0, 0, 0));
    body.clearForces();
    b->bodyPose = btTransform::getIdentity();
    b->hasMove = b->hasTurn = false;
    b->moveVelocity.setZero();
    b->frozenOrientation = btQuaternion::getIdentity();
  } else {
    auto proxy = std::make_unique<BodyProxy>();
    b = proxy.get();
    b->rigidbody = &rb;
    b->id = rb.id();
    btRigidBody::btRigidBodyConstructionInfo info(rb.mass_, nullptr, &bullet_->empty);
    info.m_startWorldTransform = pose;
    info.m_friction = kFriction;
    b->body = std::make_unique<btRigidBody>(info);
    b->body->setUserPointer(b);
    b->body->setUserIndex(physics_detail::kUserBody);
    b->motion.proxy = b;
    b->motion.moved = &moved_;
    b->motion.step = &step_;
    b->body->setMotionState(&b->motion);
    PutOwner(bodies_, &bodyWatch_, std::move(proxy), &rb.transform());
  }
  b->active = true;
  b->written = pose;
  rb.physics_ = this;
  rb.proxy_ = b;
  RebuildBody(*b);
  b->body->setLinearVelocity(ToBt(rb.velocity_) * b->body->getLinearFactor());
  b->body->setAngularVelocity(ToBt(rb.angularVelocity_) * b->body->getAngularFactor());
  // Colliders below the body that were static (or on a body further up) now move with it.
  std::vector<Collider*>& below = scratchColliders_;
  below.clear();
  rb.gameObject().AppendComponentsInChildren(below);
  for (Collider* c : below)
    if (c->proxy_ && c->physics_ == this) {
      BodyProxy* owner = FindBody(*c);
      if (owner != c->proxy_->body) RebuildCollider(*c->proxy_, owner);
    }
  below.clear();
}

void PhysicsWorld::Park(Rigidbody& rb) {
  BodyProxy* b = rb.proxy_;
  if (!b) return;
  rb.velocity_ = FromBt(b->body->getLinearVelocity());
  rb.angularVelocity_ = FromBt(b->body->getAngularVelocity());
  if (Leaving(rb)) {
    b->leaving = true;
    leavingBodies_.push_back(b);
  } else if (b->body->isInWorld()) {
    bullet_->dynamics.removeRigidBody(b->body.get());
  }
  b->active = false;
  for (ColliderProxy* c : b->attached) c->refilter = true;  // those that stay find another body
  PutOwner(parkedBodies_, NoWatch(), TakeOwner(bodies_, &bodyWatch_, b), nullptr);
  rb.proxy_ = nullptr;
  rb.parked_ = b;
  // Its colliders are normally being switched off in the same pass; any that stay find their new body
  // (or become static) before the next step (CurrentBody).
}

void PhysicsWorld::Release(Rigidbody& rb) {
  BodyProxy* b = rb.proxy_ ? rb.proxy_ : rb.parked_;
  if (!b) return;
  if (!b->leaving && b->body->isInWorld()) bullet_->dynamics.removeRigidBody(b->body.get());
  const bool wasActive = b->active;
  b->active = false;
  rb.physics_ = nullptr;
  rb.proxy_ = nullptr;
  rb.parked_ = nullptr;
  b->solids.clear();
  if (b->requested) requests_.erase(std::find(requests_.begin(), requests_.end(), b));
  // Its colliders move to the next body up, or become static.
  while (!b->attached.empty()) {
    ColliderProxy& c = *b->attached.back();
    SetBody(c, nullptr);
    RebuildCollider(c, FindBody(*c.collider));
  }
  std::unique_ptr<BodyProxy> owned =
      wasActive ? TakeOwner(bodies_, &bodyWatch_, b) : TakeOwner(parkedBodies_, NoWatch(), b);
  if (owned->leaving || owned->addQueued) {
    owned->addQueued = false;
    bodyGraveyard_.push_back(std::move(owned));  // still in Bullet or listed for adding
  }
}

// --- rebuilding after a change ---
void PhysicsWorld::ShapeChanged(Collider& c) {
  if (ColliderProxy* p = c.proxy_) {
    p->shapeDirty = true;
    RebuildCollider(*p, CurrentBody(*p));
  } else if (ColliderProxy* kept = c.parked_) {
    kept->shapeDirty = true;
  }
}

void PhysicsWorld::BodyChanged(Rigidbody& rb) {
  if (rb.proxy_) RebuildBody(*rb.proxy_);
}

void PhysicsWorld::MoveRequested(Rigidbody& rb) {
  BodyProxy* b = rb.proxy_;
  if (!b || b->requested) return;
  b->requested = true;
  requests_.push_back(b);
}

void PhysicsWorld::RebuildCollider(ColliderProxy& p, BodyProxy* newBody) {
  TakeOutOfBullet(p);
  Collider& c = *p.collider;
  SetBody(p, newBody);
  const Vector3 scale = AbsScale(c.transform());
  if (!p.shape || p.shapeDirty || scale != p.shapeScale) {
    p.shapeScale = scale;
    p.shape = MakeBulletShape(c.ShapeFor(scale));
    p.shape->getAabb(btTransform::getIdentity(), p.shapeLo, p.shapeHi);
    p.shapeRound = p.shape->getShapeType() == SPHERE_SHAPE_PROXYTYPE;
  }
  p.trigger = c.isTrigger();
  p.layer = c.gameObject().layer();
  p.shapeDirty = false;
  p.refilter = false;
  p.rebuilt = true;
  colliderWatch_[p.slot].Seen();
  const btTransform pose = ColliderPose(c);
  if (!p.trigger) {
    if (p.body) {
      p.body->solids.push_back(&p);
      RebuildBody(*p.body);
    } else {
      if (!p.solid) p.solid = std::make_unique<btCollisionObject>();
      btCollisionObject& solid = *p.solid;
      solid.setCollisionShape(p.shape.get());
      solid.setWorldTransform(pose);
      solid.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
      solid.setFriction(kFriction);
      solid.setUserPointer(&p);
      solid.setUserIndex(physics_detail::kUserCollider);
      // Static objects sleep, as Bullet's own static bodies do, so resting bodies on them cost nothing.
      solid.forceActivationState(ISLAND_SLEEPING);
      p.inDynamicsWorld = true;
      QueueAdd(p);
    }
  }
  if (p.body) p.localToBody = LocalToBody(c, p.body->rigidbody->transform());
  p.query.setCollisionShape(p.shape.get());
  p.query.setUserPointer(&p);
  p.query.setUserIndex(physics_detail::kUserCollider);
  p.inQueryWorld = true;
  QueueAdd(p);
  MoveQuery(p, pose);
}
void PhysicsWorld::RebuildBody(BodyProxy& b) {
  btDiscreteDynamicsWorld& dynamics = bullet_->dynamics;
  btRigidBody& body = *b.body;
  if (body.isInWorld()) dynamics.removeRigidBody(&body);
  const Rigidbody& rb = *b.rigidbody;
  b.layer = rb.gameObject().layer();
  // A lone collider at the body's origin is the body's shape itself: Bullet's compound pairs keep
  // child lists of their own, made afresh for every new contact. Only the other bodies get a compound,
  // made on first need (most pickups never do) and refilled in place after that: its children's array
  // and tree nodes are reused, so this takes nothing new from the heap once the body has had this many.
  const bool lone = b.solids.size() == 1 && CentredOnBody(*b.solids[0]->collider, rb);
  const bool compounded = !b.solids.empty() && !lone;
  if (compounded && !b.compound) b.compound = std::make_unique<btCompoundShape>(true, 2);
  if (b.compound) {
    btCompoundShape& compound = *b.compound;
    for (int i = compound.getNumChildShapes() - 1; i >= 0; --i) compound.removeChildShapeByIndex(i);
    compound.recalculateLocalAabb();  // removing by index leaves the old bounds, which adding only widens
  }
  for (ColliderProxy* s : b.solids) {
    s->localToBody = LocalToBody(*s->collider, rb.transform());
    if (compounded) b.compound->addChildShape(s->localToBody, s->shape.get());
  }
  const bool kinematic = rb.isKinematic_;
  const float mass = kinematic ? 0.0f : rb.mass_;
  btVector3 inertia(0, 0, 0);
  if (!kinematic) {
    if (b.solids.empty()) inertia = btVector3(1, 1, 1) * (0.1f * mass);  // a 0.5 m sphere
    else if (b.solids.size() == 1 && b.solids[0]->localToBody.getOrigin().length2() < 1e-12f)
      b.solids[0]->shape->calculateLocalInertia(mass, inertia);
    else b.compound->calculateLocalInertia(mass, inertia);
  }
  btCollisionShape* shape = &bullet_->empty;
  if (lone) shape = b.solids[0]->shape.get();
  else if (compounded) shape = b.compound.get();
  body.setCollisionShape(shape);
  body.setMassProps(mass, inertia);
  body.updateInertiaTensor();
  int flags = body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
  if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  body.setCollisionFlags(flags);
  body.setFlags(BT_DISABLE_WORLD_GRAVITY);
  body.setGravity(rb.useGravity_ && !kinematic ? ToBt(gravity_) : btVector3(0, 0, 0));
  const unsigned k = kinematic ? 0u : rb.constraints_;
  body.setLinearFactor(Factors(k, kFreezePositionX, kFreezePositionY, kFreezePositionZ));
  body.setAngularFactor(Factors(k, kFreezeRotationX, kFreezeRotationY, kFreezeRotationZ));
  body.setLinearVelocity(body.getLinearVelocity() * body.getLinearFactor());
  body.setAngularVelocity(body.getAngularVelocity() * body.getAngularFactor());
  body.setDamping(1.0f - std::exp(-rb.drag_), 1.0f - std::exp(-rb.angularDrag_));
  b.frozenOrientation = body.getWorldTransform().getRotation();
  if (kinematic) body.forceActivationState(DISABLE_DEACTIVATION);
  else body.forceActivationState(ACTIVE_TAG);
  body.activate(true);
  // Bullet sorts a body into its static or moving lists, and sets its broadphase filter, as it enters.
  if (b.active) QueueAdd(b);
}

// --- the step: sync in, simulate, write back, triggers ---
void PhysicsWorld::Step(float dt) {
  if (stepping_ || triggers_->dispatching()) {
    Log::Error("PhysicsWorld::Step called from inside a physics step; ignored");
    return;
  }
  if (!(dt > 0)) return;
  using Clock = std::chrono::steady_clock;
  const Clock::time_point start = profiling_ ? Clock::now() : Clock::time_point{};
  stepping_ = true;
  ++step_;
  FlushLeaving();
  SyncBeforeStep(dt);  // may rebuild (take out and queue again) what changed
  FlushAdds();
  // Normally made between frames; here only for what entered since (a direct Step, or objects made
  // inside a fixed step).
  if (roomWanted_) MakeRoom();
  colliderGraveyard_.clear();
  bodyGraveyard_.clear();
  if (profiling_) {
    const Clock::time_point before = Clock::now();
    bullet_->dynamics.stepSimulation(dt, 0);
    profile_.librarySeconds += std::chrono::duration<double>(Clock::now() - before).count();
  } else {
    bullet_->dynamics.stepSimulation(dt, 0);
  }
  WriteBackAfterStep();
  FindTriggerOverlaps();
  stepping_ = false;
  triggers_->Dispatch();
  if (profiling_) {
    ++profile_.steps;
    profile_.stepSeconds += std::chrono::duration<double>(Clock::now() - start).count();
  }
}

void PhysicsWorld::SyncBeforeStep(float dt) {
  moved_.clear();
  // A layer changed somewhere since the last step: every proxy compares its layer once.
  const bool layersMoved = GameObject::layerChanges() != layersSeen_;
  layersSeen_ = GameObject::layerChanges();
  // Bodies first: a transform moved by code teleports its body; a new layer refilters it. A body whose
  // transform has not been written since it was last read is skipped without computing its pose.
  for (size_t i = 0; i < bodies_.size(); ++i) {
    BodyProxy& b = *bodies_[i];
    if (layersMoved && b.layer != b.rigidbody->gameObject().layer()) RebuildBody(b);
    physics_detail::TransformWatch& watch = bodyWatch_[i];
    if (watch.Current() == watch.seen) continue;
    watch.Seen();
    const Transform& t = b.rigidbody->transform();
    // Moved by code (here or through Rigidbody::SetPosition): its colliders follow after the step.
    MarkMoved(b);
    const btTransform pose = ObjectPose(t);
    if (!(pose == b.written)) {
      btRigidBody& body = *b.body;
      body.setWorldTransform(pose);
      body.setInterpolationWorldTransform(pose);
      body.activate(true);
      b.written = pose;
      b.frozenOrientation = pose.getRotation();
    }
  }
  // Colliders: rebuild changed shapes, place static ones, keep child offsets of bodies current; only
  // those whose transform (or a parent's) was written, or whose settings changed.
  for (size_t i = 0; i < colliders_.size(); ++i) {
    physics_detail::TransformWatch& watch = colliderWatch_[i];
    const bool moved = watch.Current() != watch.seen;
    if (!moved && !layersMoved && !colliders_[i]->shapeDirty && !colliders_[i]->refilter) continue;
    ColliderProxy& p = *colliders_[i];
    const Collider& c = *p.collider;
    if (p.shapeDirty || p.refilter || p.trigger != c.isTrigger() || (p.body && !p.body->active) ||
        (layersMoved && p.layer != c.gameObject().layer()) || (moved && p.shapeScale != AbsScale(c.transform())))
      RebuildCollider(p, CurrentBody(p));
    if (!moved) continue;
    watch.Seen();
    if (p.body) {
      const btTransform local = LocalToBody(c, p.body->rigidbody->transform());
      if (NearlySame(local, p.localToBody)) continue;
      p.localToBody = local;
      const auto& solids = p.body->solids;
      const auto at = std::find(solids.begin(), solids.end(), &p);
      // A collider that is its body's whole shape sits on the body's own object at its origin; only a
      // new centre (which rebuilds it) can move it there.
      if (at != solids.end() && p.body->body->getCollisionShape() == p.body->compound.get()) {
        p.body->compound->updateChildTransform(static_cast<int>(at - solids.begin()), local);
        p.body->body->activate(true);
      }
      // Its overlap twin moves now; if the body moves in the step, the write-back moves it again.
      MoveQuery(p, p.body->body->getWorldTransform() * local);
      continue;
    }
    const btTransform pose = ColliderPose(c);
    if (!(p.query.getWorldTransform() == pose)) {
      MoveQuery(p, pose);
      if (p.inDynamicsWorld) {
        p.solid->setWorldTransform(pose);
        if (InBullet(p.solid.get())) bullet_->dynamics.updateSingleAabb(p.solid.get());
      }
    }
  }
  // Requested moves.
  for (BodyProxy* bp : requests_) {
    BodyProxy& b = *bp;
    b.requested = false;
    if (!b.active) continue;
    btRigidBody& body = *b.body;
    const bool kinematic = b.rigidbody->isKinematic_;
    if (kinematic) {
      if (b.hasMove || b.hasTurn) {
        btTransform target = body.getWorldTransform();
        if (b.hasMove) target.setOrigin(b.moveTarget);
        if (b.hasTurn) target.setRotation(b.turnTarget);
        // The interpolation pose stays where it was, so Bullet gives the body the velocity of the
        // move and it pushes dynamic bodies out of the way.
        body.setWorldTransform(target);
      }
    } else {
      if (b.hasTurn) {
        btTransform turned = body.getWorldTransform();
        turned.setRotation(b.turnTarget);
        body.setWorldTransform(turned);
        body.setInterpolationWorldTransform(turned);
        b.frozenOrientation = turned.getRotation();
      }
      if (b.hasMove) {
        b.moveVelocity = (b.moveTarget - body.getWorldTransform().getOrigin()) / dt * body.getLinearFactor();
        body.setLinearVelocity(body.getLinearVelocity() + b.moveVelocity);
      }
      if (b.hasMove || b.hasTurn) body.activate(true);
    }
    b.hasMove = b.hasTurn = false;
    // Written back even if Bullet does not report it (a kinematic body).
    MarkMoved(b);
  }
  requests_.clear();
}

void PhysicsWorld::MarkMoved(BodyProxy& b) {
  if (b.movedStep == step_) return;
  b.movedStep = step_;
  moved_.push_back(&b);
}

void PhysicsWorld::WriteBackAfterStep() {
  // Bullet reported the bodies it moved (MovedBodies); the rest did not move. With many of them what
  // each one's write-back reads (its record, its Bullet body, its colliders' records, its transform) is
  // spread over the heap and out of the cache: it is fetched a few bodies ahead, in three stages as
  // each stage finds where the next one's data is, so the misses overlap.
  constexpr size_t kRecordAhead = 12, kBodyAhead = 8, kCollidersAhead = 4;
  const size_t count = moved_.size();
  for (size_t i = 0; i < count; ++i) {
    if (i + kRecordAhead < count) Fetch(moved_[i + kRecordAhead], sizeof(BodyProxy));
    if (i + kBodyAhead < count) {
      const BodyProxy& next = *moved_[i + kBodyAhead];
      Fetch(next.body.get(), sizeof(btRigidBody));
      Fetch(next.attached.data(), next.attached.size() * sizeof(ColliderProxy*));
    }
    if (i + kCollidersAhead < count) {
      const BodyProxy& next = *moved_[i + kCollidersAhead];
      Fetch(bodyWatch_[next.slot].transform, sizeof(Transform));
      for (const ColliderProxy* cp : next.attached) Fetch(cp, sizeof(ColliderProxy));
    }
    BodyProxy& b = *moved_[i];
    btRigidBody& body = *b.body;
    if (!b.moveVelocity.isZero()) {
      // Take the move back out of the velocity; if a collider stopped the move, what is left points
      // backwards along it and is dropped too, so the body does not bounce off walls.
      btVector3 v = body.getLinearVelocity() - b.moveVelocity;
      const btScalar along = v.dot(b.moveVelocity);
      if (along < 0) v -= b.moveVelocity * (along / b.moveVelocity.length2());
      body.setLinearVelocity(v);
      b.moveVelocity.setZero();
    }
    // No turn at all is what a dynamic body with its rotation frozen has (a kinematic one turns freely).
    if (body.getAngularFactor().isZero()) {
      // Rounding in Bullet's integration must not turn a body whose rotation is frozen.
      btTransform t = body.getWorldTransform();
      if (!(t.getRotation() == b.frozenOrientation)) {
        t.setRotation(b.frozenOrientation);
        body.setWorldTransform(t);
        body.setInterpolationWorldTransform(t);
        b.frozenOrientation = t.getRotation();  // as the body's matrix gives it back
      }
    }
    const btTransform& pose = body.getWorldTransform();
    const Transform* written = nullptr;
    if (!(pose == b.bodyPose)) {
      b.bodyPose = pose;
      // The watch holds the body's transform: one read, where the Rigidbody and its object are two more.
      physics_detail::TransformWatch& watch = bodyWatch_[b.slot];
      Transform& t = *watch.transform;
      t.SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
      b.written = ObjectPose(t);
      if (watch.root) watch.seen = t.version();  // still a root: nothing can reparent it inside the step
      else watch.Seen();
      written = &t;
    }
    for (ColliderProxy* cp : b.attached) {
      // The body's write moved its colliders' transforms but not where they sit on it, which the next
      // step would otherwise work out again for each of them.
      if (written && cp->slot < colliders_.size() && colliders_[cp->slot].get() == cp) {
        physics_detail::TransformWatch& watch = colliderWatch_[cp->slot];
        // On the body's own root object its version is the body's, just written.
        if (watch.root && watch.transform == written) watch.seen = written->version();
        else watch.Seen();
      }
      const btTransform colliderPose = body.getWorldTransform() * cp->localToBody;
      // A body that moved moves its colliders; only one that did not is worth the look.
      if (!written && colliderPose == cp->query.getWorldTransform()) continue;
      MoveQuery(*cp, colliderPose);
    }
  }
}

void PhysicsWorld::FindTriggerOverlaps() {
  // Only objects that moved (awake) got new bounds (as they were woken) and get new contact tests; a
  // pair of two that stayed put keeps its contacts from the step before, which still hold. Bullet's own
  // pass would visit every object for its bounds.
  btCollisionWorld& query = bullet_->query;
  query.getBroadphase()->calculateOverlappingPairs(query.getDispatcher());
  btAlignedObjectArray<physics_detail::TouchingPair>& touching = bullet_->touching;
  touching.resize(0);
  btOverlappingPairCache& pairs = *query.getBroadphase()->getOverlappingPairCache();
  // Fetching ahead pays when a good share of the pairs have a side that moved (one in eight, or more).
  const bool fetchAhead = physics_detail::Switches().fetchAhead &&
                          awakeQueries_.size() * 8 >= static_cast<size_t>(pairs.getNumOverlappingPairs());
  physics_detail::TouchingPairs pass(bullet_->queryDispatcher, query.getDispatchInfo(), touching, bullet_->manifolds,
                                     pairs.getOverlappingPairArray(), fetchAhead);
  pairs.processAllOverlappingPairs(&pass, &bullet_->queryDispatcher);
  for (ColliderProxy* cp : awakeQueries_) {
    triggers_->Moved(cp->sequence, cp->rebuilt);
    cp->rebuilt = false;
  }
  for (int i = 0; i < touching.size(); ++i) {
    auto* a = static_cast<ColliderProxy*>(touching[i].a->getUserPointer());
    auto* b = static_cast<ColliderProxy*>(touching[i].b->getUserPointer());
    triggers_->Report(*a->collider, a->sequence, *b->collider, b->sequence);
  }
  for (ColliderProxy* cp : awakeQueries_) {
    cp->query.forceActivationState(ISLAND_SLEEPING);
    cp->queryAwake = false;
  }
  awakeQueries_.clear();
}

}  // namespace engine
