/*
 * Turns a sampled spline into one vertex-coloured mesh holding a fill, a ribbon or both. Rebuild
 * compares the spline version and settings with those of the last build, samples the curve, and
 * drops repeated points into outline_, with outlineIndex_ leading back to the samples. AddFill and
 * AddLine then append to the shared vertex and triangle buffers, which are handed to the mesh at
 * the end.
 */
#include "engine/spline/spline_renderer.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/data/reflection.h"
#include "engine/render/polygon_triangulation.h"

namespace engine {
namespace {

constexpr float kSamePoint = 1e-6f;

}  // namespace

void SplineRenderer::Reflect(Fields<SplineRenderer>& f) {
  f.Field("mode", &SplineRenderer::mode)
      .Field("lineWidth", &SplineRenderer::lineWidth)
      .Field("lineColor", &SplineRenderer::lineColor)
      .Field("fillColor", &SplineRenderer::fillColor);
}

void SplineRenderer::Rebuild() {
  const Spline* spline = GetComponent<Spline>();
  MeshFilter* filter = GetComponent<MeshFilter>();
  if (!spline || !filter) return;
  if (spline->version() == builtVersion_ && mode == builtMode_ && lineWidth == builtWidth_ &&
      lineColor == builtLine_ && fillColor == builtFill_)
    return;
  // The built values start at version 0 and width -1 while a spline starts at version 1, so the
  // first call gets past the comparison.
  builtVersion_ = spline->version();
  builtMode_ = mode;
  builtWidth_ = lineWidth;
  builtLine_ = lineColor;
  builtFill_ = fillColor;
  ++builds_;

  spline->Sample(samples_);
  // Repeated points (a spline fed the same point twice) would block ear clipping and kink the ribbon.
  outline_.clear();
  outlineIndex_.clear();
  for (size_t i = 0; i < samples_.size(); ++i) {
    const Vector2 p(samples_[i].x, samples_[i].y);
    if (!outline_.empty() && glm::length(p - outline_.back()) <= kSamePoint) continue;
    outline_.push_back(p);
    // Keeps the way back to the sample, whose z the flat outline has lost.
    outlineIndex_.push_back(static_cast<int>(i));
  }
  if (spline->closed() && outline_.size() > 1 && glm::length(outline_.front() - outline_.back()) <= kSamePoint) {
    outline_.pop_back();
    outlineIndex_.pop_back();
  }

  vertices_.clear();
  normals_.clear();
  colors_.clear();
  triangles_.clear();
  // An open spline in Fill mode leaves all buffers empty, which replaces whatever the mesh showed
  // before.
  if (mode != SplineDrawMode::Line && spline->closed()) AddFill();
  // The line sits a hair towards the viewer so that it wins over the fill it borders.
  if (mode != SplineDrawMode::Fill) AddLine(mode == SplineDrawMode::FillAndLine ? -0.001f : 0.0f);

  Mesh& mesh = filter->mesh();
  mesh.SetVertices(vertices_);
  mesh.SetNormals(normals_);
  mesh.SetColors(colors_);
  mesh.SetTriangles(triangles_);
}

// A positive cross product means counterclockwise in x–y: (0,0), (1,0), (0,1) gives 1, so b and c
// are swapped.
void SplineRenderer::AddTriangle(int a, int b, int c) {
  // Front faces run clockwise as seen from -z; keep every triangle facing the viewer.
  const Vector3& pa = vertices_[static_cast<size_t>(a)];
  const Vector3& pb = vertices_[static_cast<size_t>(b)];
  const Vector3& pc = vertices_[static_cast<size_t>(c)];
  const float cross = (pb.x - pa.x) * (pc.y - pa.y) - (pb.y - pa.y) * (pc.x - pa.x);
  triangles_.push_back(a);
  triangles_.push_back(cross > 0 ? c : b);
  triangles_.push_back(cross > 0 ? b : c);
}

void SplineRenderer::AddFill() {
  if (outline_.size() < 3) return;
  TriangulatePolygon(outline_, fillTriangles_, ring_);
  const int base = static_cast<int>(vertices_.size());
  for (size_t i = 0; i < outline_.size(); ++i) {
    vertices_.push_back(samples_[static_cast<size_t>(outlineIndex_[i])]);
    normals_.push_back({0, 0, -1});
    colors_.push_back(fillColor);
  }
  for (size_t i = 0; i + 2 < fillTriangles_.size(); i += 3)
    AddTriangle(base + fillTriangles_[i], base + fillTriangles_[i + 1], base + fillTriangles_[i + 2]);
}

// Places two vertices per outline point, half a width to either side, across the direction from
// the previous to the next point. Width 0.05 along +x puts them at y + 0.025 and y - 0.025.
void SplineRenderer::AddLine(float z) {
  const size_t n = outline_.size();
  // Written as a negation so that a NaN width is refused as well.
  if (n < 2 || !(lineWidth > 0)) return;
  const Spline* spline = GetComponent<Spline>();
  const bool closed = spline && spline->closed() && n > 2;
  const float half = lineWidth * 0.5f;
  // Indices start after any fill vertices already in the buffer.
  const int base = static_cast<int>(vertices_.size());
  for (size_t i = 0; i < n; ++i) {
    const Vector2 prev = i > 0 ? outline_[i - 1] : (closed ? outline_[n - 1] : outline_[i]);
    const Vector2 next = i + 1 < n ? outline_[i + 1] : (closed ? outline_[0] : outline_[i]);
    Vector2 along = next - prev;
    const float len = glm::length(along);
    // The neighbours coincide where the line doubles straight back; a fixed direction avoids
    // dividing by zero.
    along = len > 0 ? along / len : Vector2(1, 0);
    const Vector2 side(-along.y * half, along.x * half);
    const float depth = samples_[static_cast<size_t>(outlineIndex_[i])].z + z;
    vertices_.push_back({outline_[i].x + side.x, outline_[i].y + side.y, depth});
    vertices_.push_back({outline_[i].x - side.x, outline_[i].y - side.y, depth});
    for (int k = 0; k < 2; ++k) {
      normals_.push_back({0, 0, -1});
      colors_.push_back(lineColor);
    }
  }
  const size_t quads = closed ? n : n - 1;
  for (size_t i = 0; i < quads; ++i) {
    const int a = base + static_cast<int>(2 * i), b = a + 1;
    // The modulo joins the last pair to the first when closed: with 4 points, quad 3 runs from
    // pair 3 to pair 0. An open line has one quad fewer and never wraps.
    const int c = base + static_cast<int>(2 * ((i + 1) % n)), d = c + 1;
    AddTriangle(a, b, c);
    AddTriangle(b, d, c);
  }
}

}  // namespace engine
