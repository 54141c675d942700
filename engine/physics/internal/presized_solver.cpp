#include "engine/physics/internal/presized_solver.h"

#include <algorithm>
#include <type_traits>

#include "engine/physics/internal/fast_paths.h"

namespace engine::physics_detail {

// Written against Bullet 3.24, whose solver keeps these working arrays as protected members and sizes
// them in solveGroupCacheFriendlySetup. Another Bullet may not: look again before trusting it.
static_assert(BT_BULLET_VERSION == 324, "presized_solver.cpp was written against Bullet 3.24");
namespace {
struct SolverArrays : btSequentialImpulseConstraintSolver {
  static_assert(std::is_same_v<decltype(m_tmpSolverBodyPool), btAlignedObjectArray<btSolverBody>>);
  static_assert(std::is_same_v<decltype(m_tmpSolverContactConstraintPool), btConstraintArray>);
  static_assert(std::is_same_v<decltype(m_tmpSolverContactFrictionConstraintPool), btConstraintArray>);
  static_assert(std::is_same_v<decltype(m_orderTmpConstraintPool), btAlignedObjectArray<int>>);
  static_assert(std::is_same_v<decltype(m_orderFrictionConstraintPool), btAlignedObjectArray<int>>);
};
}  // namespace

void PresizedSolver::MakeRoom(int bodies) {
  if (bodies <= room_ || !Switches().presizedSolver) return;
  room_ = std::max(bodies, 2 * room_);
  const int contacts = kContactsPerBody * room_;
  m_tmpSolverBodyPool.reserve(room_ + 1);  // and the one fixed body every static object shares
  m_tmpSolverContactConstraintPool.reserve(contacts);
  m_tmpSolverContactFrictionConstraintPool.reserve(contacts);
  m_orderTmpConstraintPool.reserve(2 * contacts);  // twice with two friction directions
  m_orderFrictionConstraintPool.reserve(contacts);
}

}  // namespace engine::physics_detail
