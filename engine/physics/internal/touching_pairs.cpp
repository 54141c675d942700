#include "engine/physics/internal/touching_pairs.h"

#include <cstddef>
#include <type_traits>

#include "engine/physics/internal/primitive_overlap.h"

namespace engine::physics_detail {

// Written against Bullet 3.24: pairs are told apart by their proxies' stage in btDbvtBroadphase and
// fetched ahead through the pair's proxy pointers. Another Bullet: look again before trusting it.
static_assert(BT_BULLET_VERSION == 324, "touching_pairs.cpp was written against Bullet 3.24");
static_assert(sizeof(btBroadphasePair) == 4 * sizeof(void*) && offsetof(btBroadphasePair, m_pProxy0) == 0 &&
              offsetof(btBroadphasePair, m_pProxy1) == sizeof(void*));
static_assert(offsetof(btBroadphaseProxy, m_clientObject) == 0 && std::is_same_v<decltype(btDbvtProxy::stage), int>);

namespace {

constexpr int kFixed = btDbvtBroadphase::STAGECOUNT;

bool BothFixed(const btBroadphasePair& pair) {
  return static_cast<const btDbvtProxy*>(pair.m_pProxy0)->stage == kFixed &&
         static_cast<const btDbvtProxy*>(pair.m_pProxy1)->stage == kFixed;
}

const btCollisionObject& ObjectOf(const btBroadphaseProxy* proxy) {
  return *static_cast<const btCollisionObject*>(proxy->m_clientObject);
}

}  // namespace

// In three stages, each reading only what the one before fetched: the proxies 12 pairs ahead; the
// objects 8 ahead and their shapes 4 ahead, of pairs that will be tested (not both fixed).
void TouchingPairs::FetchAhead(const btBroadphasePair& pair) const {
  const btBroadphasePair* at = &pair;
  if (at < pairsBegin || at >= pairsEnd) return;  // not the array the pass was made for
  if (pairsEnd - at > 12) {
    __builtin_prefetch(at[12].m_pProxy0);
    __builtin_prefetch(at[12].m_pProxy1);
  }
  if (pairsEnd - at > 8 && !BothFixed(at[8])) {
    __builtin_prefetch(at[8].m_pProxy0->m_clientObject);
    __builtin_prefetch(at[8].m_pProxy1->m_clientObject);
  }
  if (pairsEnd - at > 4 && !BothFixed(at[4])) {
    __builtin_prefetch(ObjectOf(at[4].m_pProxy0).getCollisionShape());
    __builtin_prefetch(ObjectOf(at[4].m_pProxy1).getCollisionShape());
  }
}

bool TouchingPairs::processOverlap(btBroadphasePair& pair) {
  if (pairsBegin) FetchAhead(pair);
  if (BothFixed(pair)) return false;
  const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  if (const std::optional<bool> overlap = PrimitivesOverlap(*a, *b)) {
    // As below: a pair of two resting objects keeps what it reported; the broadphase filter already ran.
    if (*overlap && (a->isActive() || b->isActive())) touching.push_back({a, b});
    return false;
  }
  dispatcher.getNearCallback()(pair, dispatcher, info);
  if (!pair.m_algorithm) return false;
  scratch.resize(0);
  pair.m_algorithm->getAllContactManifolds(scratch);
  for (int i = 0; i < scratch.size(); ++i) {
    btPersistentManifold* m = scratch[i];
    if (!m->getBody0()->isActive() && !m->getBody1()->isActive()) continue;  // its contacts stand as they were
    bool touches = false;
    for (int k = 0; k < m->getNumContacts() && !touches; ++k) touches = m->getContactPoint(k).getDistance() <= 0;
    if (touches) touching.push_back({m->getBody0(), m->getBody1()});
  }
  return false;
}

}  // namespace engine::physics_detail
