/*
 * Equips a blob's centre circle for dragging once the ring exists, building the ring itself if the
 * generator has not yet done so.
 */
#include "game/effects/draggable_blob_center.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/data/reflection.h"
#include "engine/physics/spring_joint_2d.h"
#include "game/effects/blob_generator.h"
#include "game/effects/draggable_physics_2d.h"

namespace frostpick {

void DraggableBlobCenter::Start() {
  auto* blob = GetComponent<BlobGenerator>();
  if (blob && !blob->generated) blob->Generate();
  if (!blob || !blob->center) {
    engine::Log::Error("DraggableBlobCenter on '" + gameObject().name() + "': no generated BlobGenerator on the object");
    return;
  }
  engine::GameObject& c = blob->center->gameObject();
  if (c.GetComponent<Helpers::DraggablePhysics2D>()) return;
  // Its own spring to the world; the centre's other springs hold the ring.
  c.AddComponent<engine::SpringJoint2D>();
  // Must follow the spring: its Awake looks for a joint without a connected body, and the ring's
  // joints all have one.
  c.AddComponent<Helpers::DraggablePhysics2D>();
}

}  // namespace frostpick

