// Contents, each part under its "// --- <part> ---" banner:
//   conversions and list helpers
//   creation, teardown, gravity
//   bodies and colliders
//   joints
//   the step

#include "engine/physics/physics_2d_world.h"

#include <algorithm>
#include <cfloat>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/internal/field_checks.h"
#include "engine/physics/internal/physics_2d_detail.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/physics/spring_joint_2d.h"

namespace engine {

using physics_detail::FromB2;
using physics_detail::Pose2D;
using physics_detail::PoseOf;
using physics_detail::ToB2;

// --- conversions and list helpers ---
namespace {

// Floor for a joint length measured from the bodies, so that two anchors on the same spot do not
// give a joint of zero length.
constexpr float kMinDistance = 0.005f;
constexpr float kPi = 3.14159265358979f;

// A collider's place on its body is recomputed from transforms every step; rounding there must not
// rebuild its fixtures (which would reset its contacts).
constexpr float kPlaceTolerance = 1e-5f;

// Compares each axis on its own: a shift beyond the tolerance in x or in y is enough.
bool Moved(const Vector2& a, const Vector2& b) { return glm::any(glm::greaterThan(glm::abs(a - b), Vector2(kPlaceTolerance))); }

// Brings an angle in radians into -pi..pi by whole turns, so a difference of two angles is the
// short way round. From 350 to 10 degrees the difference is -340, which becomes +20.
float WrapAngle(float a) {
  while (a > kPi) a -= 2 * kPi;
  while (a < -kPi) a += 2 * kPi;
  return a;
}

b2BodyType ToB2(RigidbodyType2D type) {
  switch (type) {
    case RigidbodyType2D::Kinematic: return b2_kinematicBody;
    case RigidbodyType2D::Static: return b2_staticBody;
    default: return b2_dynamicBody;
  }
}

// Takes the pointer out of the list and keeps the order of the rest; an item that is not listed
// changes nothing. The object itself is not deleted.
template <class T>
void Erase(std::vector<T*>& list, T* item) {
  list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

}  // namespace

// --- creation, teardown, gravity ---
Physics2DWorld& Physics2DWorld::Of(World& world) {
  Physics2DWorld& physics = world.Subsystem<Physics2DWorld>();
  // owner_ is null only until the first call, so the step hook is added once; a second hook would
  // simulate twice per fixed step.
  if (!physics.owner_) physics.Attach(world);
  return physics;
}

Physics2DWorld::Physics2DWorld() : world_(std::make_unique<b2World>(b2Vec2(0, -9.81f))) {}

Physics2DWorld::~Physics2DWorld() {
  // The hook's lambda holds this object's address, so it has to go before the object does.
  if (owner_) owner_->RemoveHook(hook_);
  // Box2D frees its bodies, fixtures and joints with its world; the components forget them.
  for (Rigidbody2D* b : bodies_) {
    b->physics_ = nullptr;
    b->body_ = nullptr;
  }
  for (Collider2D* c : colliders_) {
    c->physics_ = nullptr;
    c->body_ = nullptr;
    c->staticBody_ = nullptr;
    c->fixtures_.clear();
  }
  for (SpringJoint2D* j : joints_) {
    j->physics_ = nullptr;
    j->joint_ = nullptr;
    j->worldAnchor_ = nullptr;
  }
}

void Physics2DWorld::Attach(World& world) {
  owner_ = &world;
  hook_ = world.AddHook(FramePhase::PhysicsStep, [this] { Step(owner_->time().fixedDeltaTime); });
}

Vector2 Physics2DWorld::gravity() const { return FromB2(world_->GetGravity()); }
void Physics2DWorld::SetGravity(const Vector2& gravity) { world_->SetGravity(ToB2(gravity)); }

// Counts joints that exist in Box2D. Listed components still waiting for a body have no joint_ and
// are left out.
size_t Physics2DWorld::jointCount() const {
  return static_cast<size_t>(std::count_if(joints_.begin(), joints_.end(), [](auto* j) { return j->joint_; }));
}

// --- bodies and colliders ---
Rigidbody2D* Physics2DWorld::FindBody(const Collider2D& c) const {
  // The nearest body wins, starting at the collider's own object. A Rigidbody2D that is not in
  // this world's simulation is passed over, so the collider goes to one further up or becomes
  // static.
  for (const GameObject* g = &c.gameObject(); g; g = g->parent())
    if (auto* rb = g->GetComponent<Rigidbody2D>(); rb && rb->body_ && rb->physics_ == this) return rb;
  return nullptr;
}

// Makes the Box2D body from the settings stored in the component, then hands it the colliders
// below. body_ and physics_ must be set before that, because FindBody accepts only a body that has
// both.
void Physics2DWorld::Add(Rigidbody2D& rb) {
  const Pose2D pose = PoseOf(rb.transform());
  b2BodyDef def;
  def.type = ToB2(rb.bodyType_);
  def.position = ToB2(pose.position);
  def.angle = pose.angle;
  def.linearVelocity = ToB2(rb.velocity_);
  def.angularVelocity = rb.angularVelocity_ * kDeg2Rad;
  def.gravityScale = rb.gravityScale_;
  def.fixedRotation = rb.freezeRotation_;
  def.linearDamping = rb.drag_;
  def.angularDamping = rb.angularDrag_;
  rb.body_ = world_->CreateBody(&def);
  rb.physics_ = this;
  // Recorded so that the next Step does not take the starting pose for a move made by code.
  rb.writtenPosition_ = pose.position;
  rb.writtenAngle_ = pose.angle;
  bodies_.push_back(&rb);
  // Colliders that were static, or on a body further up, change over to this one. Those with a
  // nearer body of their own keep it.
  std::vector<Collider2D*> below;
  rb.gameObject().AppendComponentsInChildren(below);
  for (Collider2D* c : below)
    if (c->physics_ == this && FindBody(*c) != c->body_) Rebuild(*c);
  // Needed even after the rebuilds, since a body without colliders gets its mass only here.
  ApplyMass(rb);
  // Any joint may have been waiting for this body, so the next Step builds them all again.
  for (SpringJoint2D* j : joints_) j->dirty_ = true;
}

void Physics2DWorld::Remove(Rigidbody2D& rb) {
  if (!rb.body_) return;
  // Kept in the component, where Add reads it, so a body that comes back goes on at the same
  // speed.
  rb.velocity_ = FromB2(rb.body_->GetLinearVelocity());
  rb.angularVelocity_ = rb.body_->GetAngularVelocity() * kRad2Deg;
  // Must come while rb.body_ is still set, as the joints are found by it. Box2D would also free
  // them with the body and leave joint_ dangling.
  DestroyJointsOf(rb);
  // Two passes: the colliders let go of the body while it still exists, and are rebuilt only after
  // body_ is null, so that FindBody no longer returns it.
  std::vector<Collider2D*> moved;
  for (Collider2D* c : colliders_)
    if (c->body_ == &rb) {
      DestroyFixtures(*c);
      c->body_ = nullptr;
      moved.push_back(c);
    }
  world_->DestroyBody(rb.body_);
  rb.body_ = nullptr;
  rb.physics_ = nullptr;
  Erase(bodies_, &rb);
  for (Collider2D* c : moved) Rebuild(*c);
}

void Physics2DWorld::Add(Collider2D& c) {
  c.physics_ = this;
  colliders_.push_back(&c);
  Rebuild(c);
}

void Physics2DWorld::Remove(Collider2D& c) {
  DestroyFixtures(c);
  if (c.staticBody_) world_->DestroyBody(c.staticBody_);
  c.staticBody_ = nullptr;
  Rigidbody2D* body = c.body_;
  c.body_ = nullptr;
  c.physics_ = nullptr;
  Erase(colliders_, &c);
  // Box2D recomputes a body's mass from its fixtures when one is destroyed, so the component's
  // mass is put back.
  if (body) ApplyMass(*body);
}

void Physics2DWorld::DestroyFixtures(Collider2D& c) {
  b2Body* host = c.body_ ? c.body_->body_ : c.staticBody_;
  if (host)
    for (b2Fixture* f : c.fixtures_) host->DestroyFixture(f);
  c.fixtures_.clear();
}

// Makes the collider's fixtures afresh on whichever body it belongs to now. The old fixtures go
// first, because DestroyFixtures finds their host through c.body_ or c.staticBody_, which change
// below.
void Physics2DWorld::Rebuild(Collider2D& c) {
  Rigidbody2D* old = c.body_;
  DestroyFixtures(c);
  Rigidbody2D* body = FindBody(c);
  const Pose2D pose = PoseOf(c.transform());
  b2Transform local;
  if (body) {
    if (c.staticBody_) world_->DestroyBody(c.staticBody_);
    c.staticBody_ = nullptr;
    // The collider's pose in the body's frame: with an unturned body at (3, 0), a collider at (4,
    // 2) sits at (1, 2).
    local = b2MulT(body->body_->GetTransform(), ToB2(pose));
  } else {
    if (!c.staticBody_) {
      b2BodyDef def;
      def.type = b2_staticBody;
      c.staticBody_ = world_->CreateBody(&def);
    }
    // Without a Rigidbody2D the static body itself stands at the collider's pose, so the shape
    // needs no offset on it.
    c.staticBody_->SetTransform(ToB2(pose.position), pose.angle);
    local.SetIdentity();
  }
  c.body_ = body;
  const PhysicsMaterial2D material =
      c.material_ ? *c.material_ : body && body->material_ ? *body->material_ : PhysicsMaterial2D{};
  b2FixtureDef def;
  def.friction = material.friction;
  def.restitution = material.bounciness;
  // Equal density weighs the shapes by area; ApplyMass then scales the total to the component's
  // mass.
  def.density = 1;
  def.isSensor = c.isTrigger_;
  // What the fixtures were built with. Step compares against these three to decide whether to
  // rebuild.
  c.placedScale_ = physics_detail::AbsScale2D(c.transform());
  c.placedPosition_ = FromB2(local.p);
  c.placedAngle_ = local.q.GetAngle();
  c.AddFixtures(body ? *body->body_ : *c.staticBody_, local, c.placedScale_, def, c.fixtures_);
  if (old && old != body) ApplyMass(*old);
  if (body) ApplyMass(*body);
}

// Keeps the centre and distribution of mass that the fixtures give, but sets the total to mass_.
// Fixtures of mass 2 under a mass_ of 6 get three times their inertia. Only dynamic bodies have
// mass in Box2D.
void Physics2DWorld::ApplyMass(Rigidbody2D& rb) {
  b2Body* body = rb.body_;
  if (!body || body->GetType() != b2_dynamicBody) return;
  body->ResetMassData();
  b2MassData md;
  body->GetMassData(&md);
  if (md.mass > 0) {
    md.I *= rb.mass_ / md.mass;
  } else {
    md.center.SetZero();
    md.I = 0.125f * rb.mass_;  // a disc of radius 0.5
  }
  md.mass = rb.mass_;
  body->SetMassData(&md);
}

// --- joints ---
void Physics2DWorld::Add(SpringJoint2D& j) {
  j.physics_ = this;
  j.dirty_ = true;
  joints_.push_back(&j);
}

void Physics2DWorld::Remove(SpringJoint2D& j) {
  DestroyJoint(j);
  j.physics_ = nullptr;
  Erase(joints_, &j);
}

void Physics2DWorld::DestroyJoint(SpringJoint2D& j) {
  // The joint goes before its anchor: destroying the anchor body first would free the joint with
  // it, and joint_ would be destroyed twice.
  if (j.joint_) world_->DestroyJoint(j.joint_);
  j.joint_ = nullptr;
  if (j.worldAnchor_) world_->DestroyBody(j.worldAnchor_);
  j.worldAnchor_ = nullptr;
}

void Physics2DWorld::DestroyJointsOf(const Rigidbody2D& rb) {
  for (SpringJoint2D* j : joints_)
    if (j->joint_ && (j->joint_->GetBodyA() == rb.body_ || j->joint_->GetBodyB() == rb.body_)) {
      DestroyJoint(*j);
      // Step tries again from now on, and the joint returns once both its bodies are in physics.
      j->dirty_ = true;
    }
}

// Replaces the joint with one made from the current settings. Every early return leaves dirty_
// set, so Step calls this again until it succeeds.
void Physics2DWorld::BuildJoint(SpringJoint2D& j) {
  DestroyJoint(j);
  Rigidbody2D* own = j.GetComponent<Rigidbody2D>();
  if (!own) {
    // Logged once, although the attempt repeats each step; a Rigidbody2D added later still gets
    // its joint.
    if (!j.reportedNoBody_) Log::Error(DescribeOn("SpringJoint2D", j) + ": needs a Rigidbody2D on its object; the joint does nothing");
    j.reportedNoBody_ = true;
    return;
  }
  Rigidbody2D* other = j.connectedBody_.get();
  if (!own->body_ || (other && !other->body_)) return;  // waits until both bodies are in physics
  b2Body* bodyB;
  b2Vec2 localB;
  if (other) {
    bodyB = other->body_;
    localB = ToB2(j.connectedAnchor_);
  } else {
    // With no connected body, connectedAnchor_ is a point in the world, and a static body without
    // fixtures holds that end.
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = ToB2(j.connectedAnchor_);
    j.worldAnchor_ = world_->CreateBody(&def);
    bodyB = j.worldAnchor_;
    localB.SetZero();
  }
  // Measured once: with the flag cleared, later rebuilds keep this length instead of taking the
  // bodies' distance at that moment.
  if (j.autoConfigureDistance_) {
    j.distance_ = std::max(j.distance(), kMinDistance);
    j.autoConfigureDistance_ = false;
  }
  b2DistanceJointDef def;
  def.bodyA = own->body_;
  def.bodyB = bodyB;
  def.localAnchorA = ToB2(j.anchor_);
  def.localAnchorB = localB;
  def.length = j.distance_;
  def.collideConnected = j.enableCollision_;
  if (j.frequency_ > 0) {
    // Turns frequency and damping ratio into stiffness and damping for the masses of these two
    // bodies. A mass of 1 on a world anchor at frequency 1 gets a stiffness of (2 pi)², about
    // 39.5.
    b2LinearStiffness(def.stiffness, def.damping, j.frequency_, j.dampingRatio_, def.bodyA, def.bodyB);
    def.minLength = 0;
    def.maxLength = FLT_MAX;
  } else {
    def.minLength = def.maxLength = j.distance_;  // a rod
  }
  j.joint_ = static_cast<b2DistanceJoint*>(world_->CreateJoint(&def));
  j.dirty_ = false;
  // Creating a joint does not wake a body, and a sleeping one would not feel the spring.
  own->body_->SetAwake(true);
}

// --- the step ---
void Physics2DWorld::Step(float dt) {
  // Written this way round so that NaN is refused too. Requested moves stay pending.
  if (!(dt > 0)) return;
  for (Rigidbody2D* rb : bodies_) {
    b2Body& body = *rb->body_;
    const Pose2D pose = PoseOf(rb->transform());
    // The transform differs from what physics last wrote, so code moved it: the body is teleported
    // there and keeps its velocity.
    if (pose.position != rb->writtenPosition_ || pose.angle != rb->writtenAngle_) {
      body.SetTransform(ToB2(pose.position), pose.angle);
      body.SetAwake(true);
      rb->writtenPosition_ = pose.position;
      rb->writtenAngle_ = pose.angle;
    }
    // Cleared for every body, as the loop after the simulation subtracts whatever stands here.
    rb->moveVelocity_ = Vector2(0.0f);
    rb->turnVelocity_ = 0;
    // Box2D does not move static bodies by velocity, so a requested pose is set directly.
    if (rb->bodyType_ == RigidbodyType2D::Static) {
      if (rb->hasMove_ || rb->hasTurn_)
        body.SetTransform(rb->hasMove_ ? ToB2(rb->moveTarget_) : body.GetPosition(),
                          rb->hasTurn_ ? rb->turnTarget_ * kDeg2Rad : body.GetAngle());
    } else {
      if (rb->hasMove_) {
        // The velocity that covers the way in one step, added to the body's own: 0.1 units at a dt
        // of 0.02 is 5 per second. Collisions can thus stop the move, which a teleport would
        // ignore.
        rb->moveVelocity_ = (rb->moveTarget_ - FromB2(body.GetPosition())) / dt;
        body.SetLinearVelocity(body.GetLinearVelocity() + ToB2(rb->moveVelocity_));
      }
      if (rb->hasTurn_ && !rb->freezeRotation_) {
        rb->turnVelocity_ = WrapAngle(rb->turnTarget_ * kDeg2Rad - body.GetAngle()) / dt;
        body.SetAngularVelocity(body.GetAngularVelocity() + rb->turnVelocity_);
      }
      if (rb->hasMove_ || rb->hasTurn_) body.SetAwake(true);
    }
    rb->hasMove_ = rb->hasTurn_ = false;
  }
  // Joints are built once the bodies stand where code put them, so that a joint that sizes itself
  // measures the bodies' new places, not where they entered physics.
  for (SpringJoint2D* j : joints_)
    if (j->dirty_) BuildJoint(*j);
  // Colliders follow their objects: static ones move their body, ones on a body are rebuilt when
  // their place on the body or their scale changed.
  for (size_t i = 0; i < colliders_.size(); ++i) {
    Collider2D& c = *colliders_[i];
    const Pose2D pose = PoseOf(c.transform());
    const Vector2 scale = physics_detail::AbsScale2D(c.transform());
    // Scale is built into the fixtures, so a new one always means a rebuild.
    if (scale != c.placedScale_) {
      Rebuild(c);
    } else if (c.body_) {
      // Measured against the Box2D body, so a collider carried along by its body keeps the same
      // place and its contacts.
      const b2Transform local = b2MulT(c.body_->body_->GetTransform(), ToB2(pose));
      if (Moved(FromB2(local.p), c.placedPosition_) ||
          std::abs(WrapAngle(local.q.GetAngle() - c.placedAngle_)) > kPlaceTolerance)
        Rebuild(c);
    } else if (c.staticBody_ && (FromB2(c.staticBody_->GetPosition()) != pose.position ||
                                 c.staticBody_->GetAngle() != pose.angle)) {
      c.staticBody_->SetTransform(ToB2(pose.position), pose.angle);
    }
  }
  // 8 velocity and 3 position iterations of Box2D's solver.
  world_->Step(dt, 8, 3);
  for (Rigidbody2D* rb : bodies_) {
    b2Body& body = *rb->body_;
    if (rb->moveVelocity_ != Vector2(0.0f)) {
      // Takes the requested move back out, leaving the body's own velocity. If a wall stopped a
      // move of (5, 0) while the body fell at 1, v is (-5, -1); the part pointing back along the
      // move is dropped and (0, -1) remains.
      Vector2 v = FromB2(body.GetLinearVelocity()) - rb->moveVelocity_;
      const float along = glm::dot(v, rb->moveVelocity_);
      if (along < 0) v -= rb->moveVelocity_ * (along / glm::dot(rb->moveVelocity_, rb->moveVelocity_));
      body.SetLinearVelocity(ToB2(v));
    }
    if (rb->turnVelocity_ != 0) body.SetAngularVelocity(body.GetAngularVelocity() - rb->turnVelocity_);
    const Vector2 p = FromB2(body.GetPosition());
    const float angle = body.GetAngle();
    Transform& t = rb->transform();
    const Pose2D before = PoseOf(t);
    // A body that did not move leaves its transform unwritten.
    if (before.position == p && before.angle == angle) continue;
    // The simulation knows no depth, so the object keeps its own z.
    const float z = t.position().z;
    t.SetPositionAndRotation({p.x, p.y, z}, AngleAxis(angle * kRad2Deg, vec::forward));
    // Read back because the trip through the quaternion can round the angle. Recording the Box2D
    // values instead could make the next Step see a move by code and wake the body.
    const Pose2D after = PoseOf(t);
    rb->writtenPosition_ = after.position;
    rb->writtenAngle_ = after.angle;
  }
}

}  // namespace engine
