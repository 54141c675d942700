#include "engine/physics/internal/touching_pairs.h"

namespace engine::physics_detail {

bool TouchingPairs::processOverlap(btBroadphasePair& pair) {
  constexpr int kFixed = btDbvtBroadphase::STAGECOUNT;
  if (static_cast<btDbvtProxy*>(pair.m_pProxy0)->stage == kFixed &&
      static_cast<btDbvtProxy*>(pair.m_pProxy1)->stage == kFixed)
    return false;
  dispatcher.getNearCallback()(pair, dispatcher, info);
  if (!pair.m_algorithm) return false;
  scratch.resize(0);
  pair.m_algorithm->getAllContactManifolds(scratch);
  for (int i = 0; i < scratch.size(); ++i) {
    btPersistentManifold* m = scratch[i];
    if (!m->getBody0()->isActive() && !m->getBody1()->isActive()) continue;  // its contacts stand as they were
    bool touches = false;
    for (int k = 0; k < m->getNumContacts() && !touches; ++k) touches = m->getContactPoint(k).getDistance() <= 0;
    if (touches) touching.push_back(m);
  }
  return false;
}

}  // namespace engine::physics_detail
