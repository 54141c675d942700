/*
 * Tells the reflection system about the 3D and 2D physics components under their class names, each
 * with the base type it extends, and about the 2D material.
 */
#include "engine/physics/physics_components.h"

#include "engine/data/reflection.h"
#include "engine/physics/collider.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_material_2d.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/physics/spring_joint_2d.h"

namespace engine {

// Bases registered here come before the types derived from them, such as Collider before
// BoxCollider.
void RegisterPhysicsComponents() {
  RegisterComponent<Collider, Behaviour>("Collider");
  RegisterComponent<Collider2D, Behaviour>("Collider2D");
  RegisterComponent<CircleCollider2D, Collider2D>("CircleCollider2D");
  RegisterComponent<PolygonCollider2D, Collider2D>("PolygonCollider2D");
  // A record rather than a component: a plain struct of values with no base type.
  RegisterRecord<PhysicsMaterial2D>("PhysicsMaterial2D");
  RegisterComponent<BoxCollider, Collider>("BoxCollider");
  RegisterComponent<SphereCollider, Collider>("SphereCollider");
  RegisterComponent<CapsuleCollider, Collider>("CapsuleCollider");
  RegisterComponent<Rigidbody, Component>("Rigidbody");
  RegisterComponent<Rigidbody2D, Component>("Rigidbody2D");
  RegisterComponent<SpringJoint2D, Behaviour>("SpringJoint2D");
}

}  // namespace engine
