#pragma once
#include <cstdint>
#include <string>
#include <type_traits>

namespace engine {

// A slot in the process-wide object table plus the generation it was handed out with: an id stays
// comparable after its object is gone and then never resolves again.
struct ObjectId {
  uint32_t index = 0;
  uint32_t generation = 0;
  friend bool operator==(const ObjectId&, const ObjectId&) = default;
};

class Object;

// Maps ids to live objects. Single-threaded, like the rest of the engine.
class ObjectTable {
 public:
  static ObjectId Add(Object* object);
  static void Remove(ObjectId id);
  static Object* Resolve(ObjectId id);
  // Inline because every weak call (events, the game's bus) and every Ref dereference asks it.
  static bool IsAlive(ObjectId id) {
    return id.index != 0 && id.index < slotCount_ && slots_[id.index].generation == id.generation &&
           slots_[id.index].object != nullptr;
  }
  static size_t LiveCount();

  struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
  };

 private:
  // A view of the table's slots, refreshed whenever the table grows.
  static inline const Slot* slots_ = nullptr;
  static inline size_t slotCount_ = 0;
  friend struct ObjectTableAccess;
};

// Base of GameObject and Component: a name, an instance id, alive until destroyed.
class Object {
 public:
  Object();
  explicit Object(std::string name);
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  // Unique among live and dead objects of this process.
  int GetInstanceID() const { return instanceId_; }
  ObjectId id() const { return id_; }
  // True once Destroy was asked for, before the end of the frame removes the object.
  bool IsDestroyRequested() const { return destroyRequested_; }

  // Removes the object at the end of the current frame (after the late update).
  static void Destroy(Object* object);
  static void Destroy(Object* object, float delaySeconds);
  // Removes the object now. For tools and tests.
  static void DestroyImmediate(Object* object);

 protected:
  // Called by Destroy/DestroyImmediate paths; the object is removed from its owner.
  virtual void DestroyNow() = 0;
  friend class World;

 private:
  std::string name_;
  ObjectId id_;
  int instanceId_;
  bool destroyRequested_ = false;
};

// Weak handle to an object or component: reads as empty once its object has been destroyed.
// Holds no ownership. T may be an interface implemented by a component.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) { Reset(target); }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) {
    Reset(other.get());
  }

  T* get() const { return ptr_ && ObjectTable::IsAlive(id_) ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  ObjectId id() const { return id_; }

  void Reset(T* target = nullptr) {
    ptr_ = target;
    id_ = {};
    if (!target) return;
    if constexpr (std::is_base_of_v<Object, T>) {
      id_ = static_cast<const Object*>(target)->id();
    } else {
      const Object* o = dynamic_cast<const Object*>(target);
      if (o) id_ = o->id();
      else ptr_ = nullptr;
    }
  }

  // Two references are equal when they name the same object (a dead one included).
  friend bool operator==(const Ref& a, const Ref& b) { return a.id_ == b.id_; }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

 private:
  T* ptr_ = nullptr;
  ObjectId id_;
};

}  // namespace engine
