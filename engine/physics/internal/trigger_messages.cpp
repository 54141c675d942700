// Contents, each part under its "// --- <part> ---" banner:
//   receivers and hashing
//   this step's overlaps and the look-up tables
//   dispatch: merging, sending
//   colliders leaving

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
// --- receivers and hashing ---
namespace {

bool Live(const Collider& c) { return c.isActiveAndEnabled() && c.gameObject().activeInHierarchy(); }

// An object whose scene is being torn down is leaving too: it hears no more messages.
bool Staying(const Collider& c) {
  const Scene* s = c.gameObject().scene();
  return Live(c) && !(s && s->unloading());
}

void Collect(const GameObject& g, unsigned hook, std::vector<ObjectId>& out) {
  if (!(g.componentHooks() & hook)) return;
  for (const auto& component : g.components())
    if ((component->hooks() & hook) && component->isActiveAndEnabled()) out.push_back(component->id());
}

// Who receives a collider's messages: its object, and its body's object when that is another.
unsigned HooksOf(const Collider& c) {
  unsigned hooks = c.gameObject().componentHooks();
  if (const Rigidbody* body = c.attachedRigidbody()) hooks |= body->gameObject().componentHooks();
  return hooks & kTriggerHooks;
}

uint64_t Mix(uint64_t a, uint64_t b) {
  uint64_t h = a * 0x9E3779B97F4A7C15ull ^ (b + 0x632BE59BD9B4E019ull + (a << 6) + (a >> 2));
  h ^= h >> 29;
  return h * 0xBF58476D1CE4E5B9ull;
}

unsigned HookOf(int message) {
  return message == 0 ? kHookTriggerEnter : message == 1 ? kHookTriggerStay : kHookTriggerExit;
}

}  // namespace

// Room for a busy scene's pairs from the start, so that play does not grow the lists.
TriggerMessages::TriggerMessages() {
  for (auto* list : {&found_, &pairs_, &next_}) list->reserve(256);
  table_.reserve(1024);
  heads_.reserve(1024);
}

// --- this step's overlaps and the look-up tables ---
void TriggerMessages::Report(Collider& a, uint64_t sequenceA, Collider& b, uint64_t sequenceB) {
  Collider* lo = &a;
  Collider* hi = &b;
  uint64_t sa = sequenceA, sb = sequenceB;
  if (sb < sa) {
    std::swap(lo, hi);
    std::swap(sa, sb);
  }
  if (!table_.empty()) {
    const size_t mask = table_.size() - 1;
    for (size_t i = Mix(sa, sb) & mask;; i = (i + 1) & mask) {
      const Slot& s = table_[i];
      if (s.seqA == 0) break;
      if (s.seqA == sa && s.seqB == sb) {
        Pair& p = pairs_[s.index];
        if (!p.dead) {
          if (p.checkAt == step_ && p.seen != step_) ++seenChecked_;
          p.seen = step_;
          return;
        }
        break;
      }
    }
  }
  found_.push_back({sa, sb, lo->id(), hi->id(), lo, hi, step_, 0, 0, 0, kEnd, kEnd, Phase::Enter, false, false});
}

void TriggerMessages::IndexPairs() {
  size_t size = 16;
  while (size < pairs_.size() * 2) size *= 2;
  table_.assign(size, Slot{});
  const size_t mask = size - 1;
  for (uint32_t k = 0; k < pairs_.size(); ++k) {
    const Pair& p = pairs_[k];
    size_t i = Mix(p.seqA, p.seqB) & mask;
    while (table_[i].seqA != 0) i = (i + 1) & mask;
    table_[i] = {p.seqA, p.seqB, k};
  }
  collidersIndexed_ = false;
}

uint32_t* TriggerMessages::HeadOf(uint64_t seq) {
  if (heads_.empty()) return nullptr;
  const size_t mask = heads_.size() - 1;
  for (size_t i = Mix(seq, 0) & mask;; i = (i + 1) & mask) {
    if (heads_[i].seq == 0) return nullptr;
    if (heads_[i].seq == seq) return &heads_[i].first;
  }
}

void TriggerMessages::IndexColliders() {
  size_t size = 16;
  while (size < pairs_.size() * 4) size *= 2;
  heads_.assign(size, Head{});
  const size_t mask = size - 1;
  auto head = [&](uint64_t seq) -> uint32_t& {
    size_t i = Mix(seq, 0) & mask;
    while (heads_[i].seq != 0 && heads_[i].seq != seq) i = (i + 1) & mask;
    heads_[i].seq = seq;
    return heads_[i].first;
  };
  // Built backwards so every chain runs in list order.
  for (uint32_t k = static_cast<uint32_t>(pairs_.size()); k-- > 0;) {
    Pair& p = pairs_[k];
    uint32_t& a = head(p.seqA);
    p.nextA = a;
    a = k;
    uint32_t& b = head(p.seqB);
    p.nextB = b;
    b = k;
  }
  collidersIndexed_ = true;
}

void TriggerMessages::Rehear(Pair& p, uint64_t now) {
  const bool before = p.hearsAt != 0 && (p.hears & kHookTriggerStay);
  p.hears = (ObjectTable::IsAlive(p.idA) ? HooksOf(*p.a) : 0) | (ObjectTable::IsAlive(p.idB) ? HooksOf(*p.b) : 0);
  p.hearsAt = now;
  const bool after = (p.hears & kHookTriggerStay) != 0;
  if (before != after && !p.dead) {
    if (after) ++stayHeard_;
    else if (stayHeard_ > 0) --stayHeard_;
  }
}

bool TriggerMessages::Heard(Pair& p, Message message) {
  const uint64_t now = GameObject::triggerHookChanges();
  if (p.hearsAt != now) Rehear(p, now);
  return (p.hears & HookOf(static_cast<int>(message))) != 0;
}

void TriggerMessages::Moved(uint64_t seq, bool rebuilt) {
  if (pairs_.empty()) return;
  if (!collidersIndexed_) IndexColliders();
  const uint32_t* head = HeadOf(seq);
  const uint64_t now = GameObject::triggerHookChanges();
  for (uint32_t k = head ? *head : kEnd; k != kEnd;) {
    Pair& p = pairs_[k];
    if (!p.dead && p.checkAt != step_) {
      p.checkAt = step_;
      ++checked_;
      if (rebuilt || p.hearsAt != now) Rehear(p, now);
    }
    k = p.seqA == seq ? p.nextA : p.nextB;
  }
}

// --- dispatch: merging, sending ---
void TriggerMessages::SendAll(std::vector<Pair>& list, Phase phase) {
  const Message m = phase == Phase::Enter ? Message::Enter : phase == Phase::Stay ? Message::Stay : Message::Exit;
  // Index loop: Forget during a callback only marks entries, it never moves them.
  for (size_t k = 0; k < list.size(); ++k) {
    Pair& p = list[k];
    if (p.phase != phase || p.dead) continue;
    if (phase == Phase::Enter) p.reported = true;
    if (!Heard(p, m)) continue;
    if (!ObjectTable::IsAlive(p.idA) || !ObjectTable::IsAlive(p.idB)) {
      p.dead = true;
      continue;
    }
    Collider& a = *p.a;
    Collider& b = *p.b;
    Send(a, b, m, &p);
    if (!list[k].dead && ObjectTable::IsAlive(list[k].idA) && ObjectTable::IsAlive(list[k].idB))
      Send(b, a, m, &list[k]);
  }
}

void TriggerMessages::Dispatch() {
  const uint64_t step = step_++;
  const bool changed = anyDead_ || !found_.empty() || seenChecked_ < checked_;
  checked_ = seenChecked_ = 0;

  if (!changed) {
    // Nothing started or ended: only stays, straight from the standing list, and only if anyone
    // hears them.
    const uint64_t now = GameObject::triggerHookChanges();
    if (heardAt_ != now) {
      stayHeard_ = 0;
      for (Pair& p : pairs_) {
        if (p.hearsAt != now) Rehear(p, now);
        stayHeard_ += !p.dead && (p.hears & kHookTriggerStay) ? 1 : 0;
      }
      heardAt_ = now;
    }
    if (stayHeard_ == 0) return;
    dispatching_ = true;
    sending_ = &pairs_;
    SendAll(pairs_, Phase::Stay);
    sending_ = nullptr;
    dispatching_ = false;
    anyDead_ = std::any_of(pairs_.begin(), pairs_.end(), [](const Pair& p) { return p.dead; });
    return;
  }

  // Only the new pairs are sorted; the standing list is in order already.
  std::sort(found_.begin(), found_.end(), Before);
  found_.erase(std::unique(found_.begin(), found_.end(),
                           [](const Pair& x, const Pair& y) { return x.seqA == y.seqA && x.seqB == y.seqB; }),
               found_.end());
  // Merge: new = enter, reported this step = stay, not reported = exit.
  next_.clear();
  size_t i = 0, j = 0;
  while (i < pairs_.size() || j < found_.size()) {
    if (i < pairs_.size() && pairs_[i].dead) {
      ++i;
      continue;
    }
    if (j == found_.size() || (i < pairs_.size() && Before(pairs_[i], found_[j]))) {
      next_.push_back(pairs_[i++]);
      // Unmoved since it was last seen: it still overlaps.
      const Pair& p = next_.back();
      next_.back().phase = p.seen == step || p.checkAt != step ? Phase::Stay : Phase::Exit;
    } else {
      // A new pair (a pair that is still standing is never in found_).
      next_.push_back(found_[j++]);
    }
  }
  found_.clear();

  dispatching_ = true;
  sending_ = &next_;
  for (Phase phase : {Phase::Enter, Phase::Stay, Phase::Exit}) SendAll(next_, phase);
  sending_ = nullptr;
  dispatching_ = false;

  pairs_.clear();
  const uint64_t now = GameObject::triggerHookChanges();
  stayHeard_ = 0;
  for (Pair& p : next_)
    if (!p.dead && p.phase != Phase::Exit) {
      p.phase = Phase::Stay;
      if (p.hearsAt != now) Rehear(p, now);
      stayHeard_ += (p.hears & kHookTriggerStay) ? 1 : 0;
      pairs_.push_back(p);
    }
  heardAt_ = now;
  anyDead_ = false;
  IndexPairs();
}

// --- colliders leaving ---
void TriggerMessages::End(Pair& p, uint64_t seq, const Collider& c, bool silent) {
  p.dead = true;
  if (silent || !p.reported) return;
  const bool cIsA = p.seqA == seq;
  const ObjectId otherId = cIsA ? p.idB : p.idA;
  Collider* other = cIsA ? p.b : p.a;
  if (!ObjectTable::IsAlive(otherId) || !Staying(*other)) return;
  Send(*other, const_cast<Collider&>(c), Message::Exit, nullptr);
}

void TriggerMessages::ForgetIn(std::vector<Pair>& list, uint64_t seq, const Collider& c, bool silent) {
  for (size_t k = 0; k < list.size(); ++k) {
    Pair& p = list[k];
    if (p.dead || (p.seqA != seq && p.seqB != seq)) continue;
    End(p, seq, c, silent);
  }
}

void TriggerMessages::Forget(const Collider& c, bool silent) {
  const uint64_t seq = c.creationSequence();
  // An exit message may switch off another collider, whose Forget runs inside this one: pairs are
  // only marked, never moved, until the next Dispatch.
  if (dispatching_) {
    ForgetIn(*sending_, seq, c, silent);
    return;
  }
  if (pairs_.empty()) return;
  anyDead_ = true;
  // Through the collider's own chain: a teardown of N colliders costs N, not N × pairs.
  if (!collidersIndexed_) IndexColliders();
  const uint32_t* head = HeadOf(seq);
  for (uint32_t k = head ? *head : kEnd; k != kEnd;) {
    Pair& p = pairs_[k];
    const uint32_t next = p.seqA == seq ? p.nextA : p.nextB;
    if (!p.dead) End(pairs_[k], seq, c, silent);
    k = next;
  }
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
  const unsigned hook = HookOf(static_cast<int>(message));
  Collect(receiver.gameObject(), hook, ids);
  if (Rigidbody* body = receiver.attachedRigidbody(); body && &body->gameObject() != &receiver.gameObject())
    Collect(body->gameObject(), hook, ids);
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
