/*
 * Hands out copies of its own object and recycles returned ones. InstantiateObject tries the pool
 * first and otherwise clones, linking the copy to this prototype; ReturnToPool on the copy follows
 * that link back to the prototype's pool. The link also tells Start whether to hide the object.
 */
#include "game/core/duplicator.h"

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/data/instantiate.h"
#include "engine/data/reflection.h"
#include "engine/ui/rect_transform.h"

namespace frostpick::Helpers {

void Duplicator::Start() {
  if (IsOriginalPrototype()) gameObject().SetActive(false);
}

void Duplicator::OnDestroy() {
  for (const engine::Ref<Duplicator>& parked : instancePool_)
    if (Duplicator* d = parked.get()) engine::Object::Destroy(d);
  instancePool_.clear();
}

engine::GameObject& Duplicator::InstantiateObject() {
  // Takes from the back and drops dead entries: with A, B and a destroyed C parked, C is
  // discarded, B is returned and A stays.
  while (!instancePool_.empty()) {
    Duplicator* reused = instancePool_.back().get();
    instancePool_.pop_back();
    if (!reused) continue;  // destroyed while parked
    reused->gameObject().SetActive(true);
    return reused->gameObject();
  }
  engine::Transform& prototype = transform();
  engine::GameObject& copy = engine::Instantiate(gameObject(), prototype.parent());
  copy.transform().SetParent(prototype.parent(), false);
  if (const auto* rect = GetComponent<engine::RectTransform>()) {
    if (auto* copyRect = copy.GetComponent<engine::RectTransform>()) {
      copyRect->anchorMin = rect->anchorMin;
      copyRect->anchorMax = rect->anchorMax;
      copyRect->pivot = rect->pivot;
      copyRect->sizeDelta = rect->sizeDelta;
    }
  }
  copy.transform().SetLocalPosition(prototype.localPosition());
  copy.transform().SetLocalRotation(prototype.localRotation());
  copy.transform().SetLocalScale(prototype.localScale());
  // Must be set before the copy's Start runs, or the copy would take itself for an original and
  // hide.
  if (auto* link = copy.GetComponent<Duplicator>()) link->originalPrototype_.Reset(this);
  copy.SetActive(true);
  return copy;
}

// A copy that outlived its prototype has no pool to go to and is destroyed like an original.
void Duplicator::ReturnToPool() {
  if (Duplicator* prototype = OriginalPrototype()) {
    prototype->AddToPool(*this);
    return;
  }
  engine::Log::Error("Can't return to pool because the original prototype doesn't exist. Is this prototype the original?");
  engine::Object::Destroy(&gameObject());
}

void Duplicator::AddToPool(Duplicator& instancePrototype) {
  if (!IsOriginalPrototype())
    engine::Log::Error("Adding " + instancePrototype.gameObject().name() + " to prototype pool of " + gameObject().name() +
                       " but this appears to be an instance itself?");
  instancePrototype.gameObject().SetActive(false);
  instancePool_.emplace_back(&instancePrototype);
  // Raised last, so a listener that instantiates from the prototype can already get this same
  // instance back.
  instancePrototype.OnReturnToPool.Invoke();
}

}  // namespace frostpick::Helpers

