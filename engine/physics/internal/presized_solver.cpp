#include "engine/physics/internal/presized_solver.h"

#include <algorithm>

namespace engine::physics_detail {

void PresizedSolver::MakeRoom(int bodies) {
  if (bodies <= room_) return;
  room_ = std::max(bodies, 2 * room_);
  const int contacts = kContactsPerBody * room_;
  m_tmpSolverBodyPool.reserve(room_ + 1);  // and the one fixed body every static object shares
  m_tmpSolverContactConstraintPool.reserve(contacts);
  m_tmpSolverContactFrictionConstraintPool.reserve(contacts);
  m_orderTmpConstraintPool.reserve(2 * contacts);  // twice with two friction directions
  m_orderFrictionConstraintPool.reserve(contacts);
}

}  // namespace engine::physics_detail
