/*
 * Gives each object a table slot at construction and releases it at destruction, so that weak ids
 * can be tested for life. Removal raises the slot's generation, which is why an old id fails even
 * after its index is reused. Destroy passes a request to the current world, while DestroyImmediate
 * runs DestroyNow itself.
 */
#include "engine/core/object.h"

#include <vector>

#include "engine/core/assert.h"
#include "engine/core/world.h"

namespace engine {

// Writes the private view that IsAlive reads. Publish must follow each growth, because push_back
// may move the slots and leave the old pointer dangling.
struct ObjectTableAccess {
  static void Publish(const ObjectTable::Slot* slots, size_t count) {
    ObjectTable::slots_ = slots;
    ObjectTable::slotCount_ = count;
  }
};

namespace {

using Slot = ObjectTable::Slot;

struct Table {
  std::vector<Slot> slots{Slot{}};  // index 0 is never handed out
  std::vector<uint32_t> free;
  size_t live = 0;
};

Table& TheTable() {
  static Table table;
  return table;
}

int g_nextInstanceId = 1;

}  // namespace

// Freed indices are reused last in, first out: if the object with id {1, 1} is removed, the next
// one added gets {1, 2}.
ObjectId ObjectTable::Add(Object* object) {
  Table& t = TheTable();
  uint32_t index;
  if (!t.free.empty()) {
    index = t.free.back();
    t.free.pop_back();
  } else {
    index = static_cast<uint32_t>(t.slots.size());
    t.slots.push_back({});
    ObjectTableAccess::Publish(t.slots.data(), t.slots.size());
  }
  t.slots[index].object = object;
  ++t.live;
  return {index, t.slots[index].generation};
}

void ObjectTable::Remove(ObjectId id) {
  Table& t = TheTable();
  // Without this test a repeated Remove would list the index as free twice, and two objects could
  // share one slot.
  if (!IsAlive(id)) return;
  Slot& s = t.slots[id.index];
  s.object = nullptr;
  ++s.generation;
  t.free.push_back(id.index);
  --t.live;
}

Object* ObjectTable::Resolve(ObjectId id) { return IsAlive(id) ? TheTable().slots[id.index].object : nullptr; }

size_t ObjectTable::LiveCount() { return TheTable().live; }

Object::Object() : Object(std::string()) {}

Object::Object(std::string name) : name_(std::move(name)), id_(ObjectTable::Add(this)), instanceId_(g_nextInstanceId++) {}

Object::~Object() { ObjectTable::Remove(id_); }

void Object::Destroy(Object* object) { Destroy(object, 0.0f); }

void Object::Destroy(Object* object, float delaySeconds) {
  if (!object || !ObjectTable::IsAlive(object->id_)) return;
  World& world = World::Current();
  if (delaySeconds <= 0.0f) {
    // Repeated undelayed requests are passed on once. A delayed request leaves the flag unset, so
    // an undelayed one can still overtake it.
    if (object->destroyRequested_) return;
    object->destroyRequested_ = true;
  }
  world.RequestDestroy(object->id_, delaySeconds);
}

void Object::DestroyImmediate(Object* object) {
  if (!object || !ObjectTable::IsAlive(object->id_)) return;
  object->destroyRequested_ = true;
  object->DestroyNow();
}

}  // namespace engine
