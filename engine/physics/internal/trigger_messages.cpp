#include "engine/physics/internal/trigger_messages.h"

#include <algorithm>
#include <exception>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/mono_behaviour.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace engine {
namespace {

bool Live(const Collider& c) { return c.isActiveAndEnabled() && c.gameObject().activeInHierarchy(); }

// An object whose scene is being torn down is leaving too: it hears no more messages.
bool Staying(const Collider& c) {
  const Scene* s = c.gameObject().scene();
  return Live(c) && !(s && s->unloading());
}

void Collect(const GameObject& g, std::vector<ObjectId>& out) {
  for (const auto& component : g.components())
    if (auto* b = dynamic_cast<MonoBehaviour*>(component.get()); b && b->isActiveAndEnabled()) out.push_back(b->id());
}

}  // namespace

void TriggerMessages::Report(Collider& a, Collider& b) {
  Collider* lo = &a;
  Collider* hi = &b;
  if (hi->creationSequence() < lo->creationSequence()) std::swap(lo, hi);
  found_.push_back({lo->creationSequence(), hi->creationSequence(), lo->id(), hi->id(), lo, hi, Phase::Enter, false,
                    false});
}

void TriggerMessages::Dispatch() {
  std::sort(found_.begin(), found_.end(), Before);
  found_.erase(std::unique(found_.begin(), found_.end(),
                           [](const Pair& x, const Pair& y) { return x.seqA == y.seqA && x.seqB == y.seqB; }),
               found_.end());
  // Merge the sorted lists: only now = enter, both = stay, only before = exit.
  next_.clear();
  size_t i = 0, j = 0;
  while (i < pairs_.size() || j < found_.size()) {
    if (i < pairs_.size() && pairs_[i].dead) {
      ++i;
      continue;
    }
    if (j == found_.size() || (i < pairs_.size() && Before(pairs_[i], found_[j]))) {
      next_.push_back(pairs_[i++]);
      next_.back().phase = Phase::Exit;
    } else if (i == pairs_.size() || Before(found_[j], pairs_[i])) {
      next_.push_back(found_[j++]);
    } else {
      next_.push_back(pairs_[i++]);
      next_.back().phase = Phase::Stay;
      ++j;
    }
  }
  found_.clear();

  dispatching_ = true;
  const Phase order[] = {Phase::Enter, Phase::Stay, Phase::Exit};
  for (Phase phase : order) {
    // Index loop: Forget during a callback only marks entries, it never moves them.
    for (size_t k = 0; k < next_.size(); ++k) {
      Pair& p = next_[k];
      if (p.phase != phase || p.dead) continue;
      if (!ObjectTable::IsAlive(p.idA) || !ObjectTable::IsAlive(p.idB)) {
        p.dead = true;
        continue;
      }
      const Message m = phase == Phase::Enter ? Message::Enter : phase == Phase::Stay ? Message::Stay : Message::Exit;
      if (phase == Phase::Enter) p.reported = true;
      Collider& a = *p.a;
      Collider& b = *p.b;
      Send(a, b, m, &p);
      if (!next_[k].dead && ObjectTable::IsAlive(next_[k].idA) && ObjectTable::IsAlive(next_[k].idB))
        Send(b, a, m, &next_[k]);
    }
  }
  dispatching_ = false;

  pairs_.clear();
  for (Pair& p : next_)
    if (!p.dead && p.phase != Phase::Exit) {
      p.phase = Phase::Stay;
      pairs_.push_back(p);
    }
}

void TriggerMessages::Forget(const Collider& c, bool silent) {
  std::vector<Pair>& list = dispatching_ ? next_ : pairs_;
  const uint64_t seq = c.creationSequence();
  // An exit message may switch off another collider, whose Forget runs inside this loop: it must not
  // close up the list under this walk, or the pairs after it would get no exit.
  ++forgetting_;
  for (size_t k = 0; k < list.size(); ++k) {
    Pair& p = list[k];
    if (p.dead || (p.seqA != seq && p.seqB != seq)) continue;
    p.dead = true;
    if (silent || !p.reported) continue;
    const bool cIsA = p.seqA == seq;
    const ObjectId otherId = cIsA ? p.idB : p.idA;
    Collider* other = cIsA ? p.b : p.a;
    if (!ObjectTable::IsAlive(otherId) || !Staying(*other)) continue;
    Send(*other, const_cast<Collider&>(c), Message::Exit, nullptr);
  }
  --forgetting_;
  if (!dispatching_ && forgetting_ == 0)
    pairs_.erase(std::remove_if(pairs_.begin(), pairs_.end(), [](const Pair& p) { return p.dead; }), pairs_.end());
}

size_t TriggerMessages::pairCount() const {
  size_t n = 0;
  for (const Pair& p : pairs_) n += p.dead ? 0 : 1;
  return n;
}

void TriggerMessages::Send(Collider& receiver, Collider& other, Message message, const Pair* pair) {
  if (!Live(receiver)) return;
  if (receivers_.size() <= static_cast<size_t>(depth_)) receivers_.resize(static_cast<size_t>(depth_) + 1);
  std::vector<ObjectId>& ids = receivers_[static_cast<size_t>(depth_)];
  ids.clear();
  Collect(receiver.gameObject(), ids);
  if (Rigidbody* body = receiver.attachedRigidbody(); body && &body->gameObject() != &receiver.gameObject())
    Collect(body->gameObject(), ids);
  const ObjectId otherId = other.id();
  ++depth_;
  // Deeper sends (a callback that disables a collider) use the next list and may grow receivers_, so
  // this list is fetched by index after every call.
  for (size_t k = 0; k < receivers_[static_cast<size_t>(depth_ - 1)].size(); ++k) {
    if (pair && pair->dead) break;
    if (!ObjectTable::IsAlive(otherId)) break;
    Object* o = ObjectTable::Resolve(receivers_[static_cast<size_t>(depth_ - 1)][k]);
    auto* b = static_cast<MonoBehaviour*>(o);
    if (!b || !b->isActiveAndEnabled()) continue;
    Call(*b, message, other);
  }
  --depth_;
}

void TriggerMessages::Call(MonoBehaviour& b, Message message, Collider& other) {
  try {
    switch (message) {
      case Message::Enter: b.OnTriggerEnter(other); break;
      case Message::Stay: b.OnTriggerStay(other); break;
      case Message::Exit: b.OnTriggerExit(other); break;
    }
  } catch (const std::exception& e) {
    Log::Error(e.what());
  } catch (...) {
    Log::Error("Unknown exception in a trigger message");
  }
}

}  // namespace engine
