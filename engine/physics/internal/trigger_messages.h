#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/object.h"

namespace engine {

class Collider;
class MonoBehaviour;

// Turns the overlapping (trigger, other) collider pairs of each physics step into OnTriggerEnter,
// OnTriggerStay and OnTriggerExit messages: every enter of the step first, then every stay, then every
// exit; within each group pairs are ordered by the creation order of their colliders.
//
// A message goes to the live MonoBehaviours of the collider's object and, when the collider moves with
// a Rigidbody on another object, to those of the body's object too. Callbacks may enable, disable,
// create and destroy anything: colliders are looked up again by id before every call.
class TriggerMessages {
 public:
  // Collects the overlaps found in this step (either order; duplicates are fine).
  void Report(Collider& a, Collider& b);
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
  struct Pair {
    uint64_t seqA, seqB;  // creation order, seqA < seqB
    ObjectId idA, idB;
    Collider* a;
    Collider* b;
    Phase phase;
    bool reported;  // the enter has been sent
    bool dead;      // one side left physics; no more messages
  };
  static bool Before(const Pair& x, const Pair& y) {
    return x.seqA != y.seqA ? x.seqA < y.seqA : x.seqB < y.seqB;
  }
  // Sends `message` about `other` to the behaviours of `receiver`; stops early if `pair` dies.
  void Send(Collider& receiver, Collider& other, Message message, const Pair* pair);
  static void Call(MonoBehaviour& b, Message message, Collider& other);

  std::vector<Pair> found_;
  std::vector<Pair> pairs_;  // between steps: every pair whose enter was sent
  std::vector<Pair> next_;
  std::vector<std::vector<ObjectId>> receivers_;  // one list per nesting depth of Send
  int depth_ = 0;
  int forgetting_ = 0;  // nested Forget calls: only the outermost compacts pairs_
  bool dispatching_ = false;
};

}  // namespace engine
