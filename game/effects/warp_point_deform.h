#pragma once
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/mono_behaviour.h"
#include "engine/core/object.h"
#include "engine/render/mesh_filter.h"

namespace engine {
template <class T>
class Fields;
}

namespace frostpick {

// Bends the mesh of `target` (its own instance) by the direct children of this object, the control
// points: every vertex moves by the inverse-distance weighted average of the control points'
// displacements since the weights were computed, times `multiplier`. A larger `power` makes each
// point's influence more local.
//
// Weights are kept normalised (each vertex's row sums to 1), which gives the same positions as dividing
// by the sum every frame and cannot overflow. A vertex that lies exactly on a control point (distance 0)
// follows that point exactly (the average of those points, if several sit there). Costs: |V| × |P|
// floats, and |V| × |P| multiply-adds per deformation, without allocating.
class WarpPointDeform : public engine::MonoBehaviour {
 public:
  static void Reflect(engine::Fields<WarpPointDeform>& f);

  engine::Ref<engine::MeshFilter> target;
  bool calculateWeightsOnStart = true;
  bool autoRecalculateWeights = true;
  bool deformMeshOnUpdate = true;
  bool recalculateNormalsOnDeform = false;
  float multiplier = 1;
  float power = 1;

  // [vertex × control point], row-major.
  std::vector<float> weights;
  bool isDirty = true;
  std::vector<engine::Vector3> originalPointsPositions;  // target-local, when the weights were computed
  std::vector<engine::Vector3> originalVertices;

  // Computes the weights if they are stale. Throws std::logic_error naming the object when there is no
  // target or no control point (nothing changes then).
  void CalculateWeights();
  // The control points now, in the target's local space, in sibling order.
  std::vector<engine::Vector3> GetLocalPoints() const;
  // Moves the vertices once. Without weights it does nothing. When the control points or the vertices
  // no longer number what the weights were computed for (possible with autoRecalculateWeights off) it
  // refuses, logging an error naming the object once, and leaves the mesh alone.
  void DeformMesh();
  bool IsDirty() const;

  void Start() override;
  void Update() override;

 private:
  void FillLocalPoints(std::vector<engine::Vector3>& out) const;
  std::string Describe() const;
  bool hasWeights_ = false;
  bool reportedMismatch_ = false;
  bool reportedMissing_ = false;
  std::vector<engine::Vector3> current_;  // reused every frame
  std::vector<engine::Vector3> moved_;
  std::vector<engine::Vector3> delta_;
};

}  // namespace frostpick
