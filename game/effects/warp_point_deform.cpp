/*
 * Bends a target mesh after control points, the children of this object. CalculateWeights stores
 * the rest positions of points and vertices and a row of inverse-distance weights per vertex;
 * DeformMesh shifts each vertex from rest by the weighted movements of the points. Update renews
 * the weights when counts change, if allowed, and then deforms.
 */
#include "game/effects/warp_point_deform.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/data/reflection.h"
#include "engine/render/mesh.h"

namespace frostpick {

void WarpPointDeform::Reflect(engine::Fields<WarpPointDeform>& f) {
  f.Field("target", &WarpPointDeform::target)
      .Field("calculateWeightsOnStart", &WarpPointDeform::calculateWeightsOnStart)
      .Field("autoRecalculateWeights", &WarpPointDeform::autoRecalculateWeights)
      .Field("deformMeshOnUpdate", &WarpPointDeform::deformMeshOnUpdate)
      .Field("recalculateNormalsOnDeform", &WarpPointDeform::recalculateNormalsOnDeform)
      .Field("multiplier", &WarpPointDeform::multiplier)
      .Field("power", &WarpPointDeform::power);
}

std::string WarpPointDeform::Describe() const { return "WarpPointDeform on '" + gameObject().name() + "'"; }

// Points are given in the target's local space, where its vertices live, so moving deformer and
// target together deforms nothing.
void WarpPointDeform::FillLocalPoints(std::vector<engine::Vector3>& out) const {
  out.clear();
  if (!target) return;
  const engine::Transform& into = target->transform();
  for (const auto& child : gameObject().children()) out.push_back(into.InverseTransformPoint(child->transform().position()));
}

std::vector<engine::Vector3> WarpPointDeform::GetLocalPoints() const {
  std::vector<engine::Vector3> out;
  FillLocalPoints(out);
  return out;
}

// Does nothing unless isDirty is set, and clears it on success, so a caller wanting new weights
// must set it first, as Update does.
void WarpPointDeform::CalculateWeights() {
  if (!isDirty) return;
  if (!target) throw std::logic_error(Describe() + ": no target mesh filter to deform");
  if (gameObject().children().empty())
    throw std::logic_error(Describe() + ": no control points (the deformer's object has no children)");
  FillLocalPoints(current_);
  const engine::Mesh& mesh = target->mesh();
  const std::vector<engine::Vector3>& v = mesh.vertices();
  const size_t np = current_.size();
  weights.assign(v.size() * np, 0.0f);
  // With power 2 and points at distances 1 and 2, the raw weights are 1 and 0.25, which normalise
  // to 0.8 and 0.2.
  const auto rawWeight = [&](size_t i, size_t j) {
    return 1.0 / std::pow(static_cast<double>(glm::length(v[i] - current_[j])), static_cast<double>(power));
  };
  for (size_t i = 0; i < v.size(); ++i) {
    double sum = 0;
    size_t onPoint = 0;  // distance 0, or so close the weight overflows
    for (size_t j = 0; j < np; ++j) {
      const double w = rawWeight(i, j);
      if (std::isfinite(w)) sum += w;
      else ++onPoint;
    }
    float* row = &weights[i * np];
    // A second pass, because the sum and the number of coinciding points are known only after the
    // first. If the sum is zero or overflows, all points share equally.
    for (size_t j = 0; j < np; ++j) {
      const double w = rawWeight(i, j);
      // On a control point the formula's limit is that point alone (shared equally if several sit there).
      if (onPoint > 0) row[j] = std::isfinite(w) ? 0.0f : 1.0f / static_cast<float>(onPoint);
      else row[j] = sum > 0 && std::isfinite(sum) ? static_cast<float>(w / sum) : 1.0f / static_cast<float>(np);
    }
  }
  // The mesh as it stands now becomes the rest shape that later deformations start from.
  originalPointsPositions = current_;
  originalVertices = v;
  isDirty = false;
  hasWeights_ = true;
  reportedMismatch_ = false;
  // Sized here so that DeformMesh can fill both by index without allocating.
  moved_.resize(v.size());
  delta_.resize(np);
}

// Compares counts only: moved points are DeformMesh's business, and a different mesh with the same
// vertex count goes unnoticed.
bool WarpPointDeform::IsDirty() const {
  if (!hasWeights_) return true;
  if (target && static_cast<size_t>(target->mesh().vertexCount()) != originalVertices.size()) return true;
  return gameObject().children().size() != originalPointsPositions.size();
}

void WarpPointDeform::DeformMesh() {
  if (!hasWeights_ || !target) return;
  FillLocalPoints(current_);
  engine::Mesh& mesh = target->mesh();
  const size_t np = originalPointsPositions.size();
  const size_t nv = originalVertices.size();
  // The rows of `weights` are laid out for the old counts, so indexing them with others would be
  // wrong. The error is logged once until weights are computed again.
  if (current_.size() != np || static_cast<size_t>(mesh.vertexCount()) != nv) {
    if (!reportedMismatch_)
      engine::Log::Error(Describe() + ": the weights were computed for " + std::to_string(np) + " control points and " +
                         std::to_string(nv) + " vertices, now there are " + std::to_string(current_.size()) + " and " +
                         std::to_string(mesh.vertexCount()) + "; not deforming until they are computed again");
    reportedMismatch_ = true;
    return;
  }
  for (size_t j = 0; j < np; ++j) delta_[j] = (current_[j] - originalPointsPositions[j]) * multiplier;
  // Starts from the rest vertices, so repeated calls do not add up. A point moved by 1 with weight
  // 0.8 and multiplier 1 shifts the vertex by 0.8.
  for (size_t i = 0; i < nv; ++i) {
    const float* row = &weights[i * np];
    engine::Vector3 d(0.0f);
    for (size_t j = 0; j < np; ++j) d += row[j] * delta_[j];
    moved_[i] = originalVertices[i] + d;
  }
  mesh.SetVertices(moved_);
  if (recalculateNormalsOnDeform) mesh.RecalculateNormals();
  mesh.RecalculateBounds();
}

void WarpPointDeform::Start() {
  if (calculateWeightsOnStart) CalculateWeights();
}

void WarpPointDeform::Update() {
  // Also true before any weights exist, so they are computed here even with
  // calculateWeightsOnStart off.
  if (IsDirty() && autoRecalculateWeights) {
    isDirty = true;
    // The per-frame path logs a missing target or control point once instead of throwing every frame.
    if (!target || gameObject().children().empty()) {
      if (!reportedMissing_)
        engine::Log::Error(Describe() + (target ? ": no control points (the deformer's object has no children)"
                                                : ": no target mesh filter to deform"));
      reportedMissing_ = true;
    } else {
      // Lets a target or points that go missing again be logged anew.
      reportedMissing_ = false;
      CalculateWeights();
    }
  }
  if (deformMeshOnUpdate) DeformMesh();
}

}  // namespace frostpick
