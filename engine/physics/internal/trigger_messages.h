#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/object.h"

namespace engine {

class Collider;
class GameObject;
class MonoBehaviour;

// Turns the overlapping (trigger, other) collider pairs of each physics step into OnTriggerEnter,
// OnTriggerStay and OnTriggerExit messages: every enter of the step first, then every stay, then every
// exit; within each group pairs are ordered by the creation order of their colliders.
//
// A message goes to the live MonoBehaviours of the collider's object and, when the collider moves with
// a Rigidbody on another object, to those of the body's object too. Callbacks may enable, disable,
// create and destroy anything: colliders are looked up again by id before every call.
//
// Only colliders that moved (Moved) are tested again: a standing pair neither of whose colliders moved
// still overlaps as it did. So a step costs the pairs of what moved, plus one pass over the standing
// pairs when some receiver of theirs overrides OnTriggerStay (none: no pass at all). The pair list is
// kept in order and merged with the few new pairs, never sorted whole.
class TriggerMessages {
 public:
  TriggerMessages();
  // The collider made `sequence`-th (its creationSequence) moved or is new in this step: its standing
  // pairs end unless they are reported again. Call for every such collider before the step's Report
  // calls. `rebuilt`: it may move with another body now, so who hears its pairs is worked out again;
  // otherwise that is only done after components with trigger messages came or went.
  void Moved(uint64_t sequence, bool rebuilt);
  // Collects the overlaps found in this step that involve a collider that moved (either order;
  // duplicates are fine). The sequences are the colliders' creationSequence, passed in so a standing
  // pair is found without reading the colliders.
  void Report(Collider& a, uint64_t sequenceA, Collider& b, uint64_t sequenceB);
  // Compares this step's overlaps with the last step's and sends the messages.
  void Dispatch();
  // `c` leaves physics. Every pair whose enter was sent ends: the other side, if it is still live,
  // hears OnTriggerExit(c); `c`'s own side hears nothing (it has its OnDisable). With `silent`
  // (the collider is being destroyed outright) nobody hears anything.
  void Forget(const Collider& c, bool silent);
  // Pairs that have had their enter and not yet their exit.
  size_t pairCount() const;
  bool dispatching() const { return dispatching_; }

 private:
  enum class Phase : uint8_t { Enter, Stay, Exit };
  enum class Message : uint8_t { Enter, Stay, Exit };
  static constexpr uint32_t kEnd = UINT32_MAX;
  struct Pair {
    uint64_t seqA, seqB;  // creation order, seqA < seqB
    ObjectId idA, idB;
    Collider* a;
    Collider* b;
    uint64_t seen;       // the step it was last reported in
    uint64_t checkAt;    // a step in which one of its colliders moved
    uint64_t hearsAt;    // the hook count `hears` was worked out at (0: not yet)
    unsigned hears;      // HookBits of the trigger messages some receiver of the pair overrides
    uint32_t nextA, nextB;  // the next pair of the same collider (Forget's chains)
    Phase phase;
    bool reported;  // the enter has been sent
    bool dead;      // one side left physics; no more messages
  };
  static bool Before(const Pair& x, const Pair& y) {
    return x.seqA != y.seqA ? x.seqA < y.seqA : x.seqB < y.seqB;
  }
  struct Slot {
    uint64_t seqA = 0, seqB = 0;  // 0: empty (creation order starts at 1)
    uint32_t index = 0;
  };
  struct Head {
    uint64_t seq = 0;
    uint32_t first = kEnd;
  };

  // Sends `message` about `other` to the behaviours of `receiver`; stops early if `pair` dies.
  void Send(Collider& receiver, Collider& other, Message message, const Pair* pair);
  static void Call(MonoBehaviour& b, Message message, Collider& other);
  // Whether anyone hears `message` about `p` (worked out again after components or bodies change).
  bool Heard(Pair& p, Message message);
  // Works out who hears `p` now, keeping stayHeard_ current.
  void Rehear(Pair& p, uint64_t now);
  void SendAll(std::vector<Pair>& list, Phase phase);
  void IndexPairs();  // the look-up table of pairs_ for Report
  void IndexColliders();  // Forget's chains through pairs_
  uint32_t* HeadOf(uint64_t seq);
  void ForgetIn(std::vector<Pair>& list, uint64_t seq, const Collider& c, bool silent);
  void End(Pair& p, uint64_t seq, const Collider& c, bool silent);

  std::vector<Pair> found_;  // this step's overlaps that are not standing pairs
  std::vector<Pair> pairs_;  // between steps: every pair whose enter was sent, in order
  std::vector<Pair> next_;
  std::vector<Slot> table_;  // open addressing over pairs_, a power of two long
  std::vector<Head> heads_;  // open addressing: collider → its first pair in pairs_
  bool collidersIndexed_ = false;
  bool anyDead_ = false;  // pairs_ holds pairs Forget ended
  std::vector<Pair>* sending_ = nullptr;  // the list being dispatched
  uint64_t step_ = 1;
  size_t checked_ = 0;      // standing pairs marked by Moved this step
  size_t seenChecked_ = 0;  // of those, reported again
  size_t stayHeard_ = 0;    // standing pairs some receiver of which overrides OnTriggerStay
  uint64_t heardAt_ = 0;    // GameObject::triggerHookChanges() stayHeard_ was counted at
  std::vector<std::vector<ObjectId>> receivers_;  // one list per nesting depth of Send
  int depth_ = 0;
  bool dispatching_ = false;
};

}  // namespace engine
