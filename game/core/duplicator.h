#pragma once
#include <vector>

#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/mono_behaviour.h"
#include "engine/core/object.h"

namespace frostpick::Helpers {

// Turns its object into a prototype: Instantiate hands out active copies (parked ones first, the most
// recently returned first), ReturnToPool parks a copy again, inactive, in its prototype's pool.
//
// An original prototype hides its own object when it starts. A copy is linked to the prototype it came
// from; the link, the pool and the event's listeners are never copied with the object. Once a
// prototype is destroyed its copies count as originals. Pools are never limited or trimmed.
class Duplicator : public engine::MonoBehaviour {
 public:
  // Raised on an instance once it has been parked in its prototype's pool.
  engine::Event<> OnReturnToPool;

  void Start() override;
  // Destroys the Duplicator of every parked instance (the parked objects themselves stay, inactive).
  void OnDestroy() override;

  // The T component of an active instance of this prototype: a parked one as it was returned (parent
  // and placement untouched), or a new copy placed under the prototype's parent at its local position,
  // rotation and scale (and with its rectangle layout, for UI elements). nullptr when the object has
  // no T.
  template <class T>
  T* Instantiate() {
    return InstantiateObject().GetComponent<T>();
  }
  engine::GameObject& InstantiateObject();

  // On an instance: parks it in its prototype's pool. On an original prototype: logs the error "Can't
  // return to pool because the original prototype doesn't exist. Is this prototype the original?" and
  // destroys its own object.
  void ReturnToPool();

  // The T component of the original prototype (of this object if it is one).
  template <class T>
  T* GetOriginal() {
    return IsOriginalPrototype() ? GetComponent<T>() : OriginalPrototype()->GetComponent<T>();
  }

  // True when this one has no prototype, or its prototype no longer exists.
  bool IsOriginalPrototype() const { return !originalPrototype_; }
  Duplicator* OriginalPrototype() const { return originalPrototype_.get(); }
  // Parked instances (for tools and tests).
  int PooledCount() const { return static_cast<int>(instancePool_.size()); }

 private:
  void AddToPool(Duplicator& instancePrototype);

  engine::Ref<Duplicator> originalPrototype_;
  std::vector<engine::Ref<Duplicator>> instancePool_;
};

}  // namespace frostpick::Helpers
