#include "engine/physics/internal/touching_pairs.h"

#include "engine/physics/internal/primitive_overlap.h"

namespace engine::physics_detail {

bool TouchingPairs::processOverlap(btBroadphasePair& pair) {
  constexpr int kFixed = btDbvtBroadphase::STAGECOUNT;
  if (static_cast<btDbvtProxy*>(pair.m_pProxy0)->stage == kFixed &&
      static_cast<btDbvtProxy*>(pair.m_pProxy1)->stage == kFixed)
    return false;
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
