/*
 * Turns a draw list's UI items into triangle vertices and the runs that say which image each
 * stretch of them uses. Build sorts lightweight keys rather than the items, then passes each item
 * through Emit, which has EmitVertices append the geometry and afterwards records how much was
 * added. Draw order is therefore vertex order, and the runs cover each list without gaps. The
 * vectors are members cleared on each Build, so what the accessors return lasts only until the
 * next one.
 */
#include "engine/gl/internal/ui_geometry.h"

#include <algorithm>

namespace engine::gl {
namespace {

// Corners run round the rectangle from p0, and both triangles share the diagonal from corner 0 to
// corner 2. World items take their model matrix here, on the CPU, so items with different matrices
// can still share a run.
void PushQuad(std::vector<UiVertex>& out, const UiItem& item, Vector2 p0, Vector2 p1, Vector2 uv0, Vector2 uv1) {
  Vector3 corners[4] = {{p0.x, p0.y, 0}, {p1.x, p0.y, 0}, {p1.x, p1.y, 0}, {p0.x, p1.y, 0}};
  Vector2 uvs[4] = {uv0, {uv1.x, uv0.y}, uv1, {uv0.x, uv1.y}};
  if (item.space == UiSpace::World)
    for (Vector3& c : corners) c = Vector3(item.model * Vector4(c, 1.0f));
  constexpr int kTriangles[6] = {0, 1, 2, 0, 2, 3};
  // Grown once per quad and written in place: a screen full of glyphs is most of the UI's vertices.
  const size_t at = out.size();
  out.resize(at + 6);
  UiVertex* v = out.data() + at;
  for (int i = 0; i < 6; ++i) v[i] = {corners[kTriangles[i]], uvs[kTriangles[i]], item.color};
}

// A rectangle cut into nine quads whose corners take the quarters of a round shape: the corners
// round, the sides and the middle stretched from the shape's middle.
void PushRounded(std::vector<UiVertex>& out, const UiItem& item, const FontAtlas& font, FontAtlas::Shape shape,
                 Vector2 p0, Vector2 p1, float radius) {
  // Keeps the cuts in order. A 100 by 20 box with radius 30 gets radius 10, so its rows are cut at
  // 0, 10, 10 and 20; the empty middle row is skipped below and six quads remain.
  radius = std::min({radius, (p1.x - p0.x) * 0.5f, (p1.y - p0.y) * 0.5f});
  const float xs[4] = {p0.x, p0.x + radius, p1.x - radius, p1.x};
  const float ys[4] = {p0.y, p0.y + radius, p1.y - radius, p1.y};
  constexpr float ts[4] = {0.0f, 0.5f, 0.5f, 1.0f};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
      PushQuad(out, item, {xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, font.ShapeUv(shape, {ts[i], ts[j]}),
               font.ShapeUv(shape, {ts[i + 1], ts[j + 1]}));
    }
}

}  // namespace

void UiGeometry::Emit(const UiItem& item, const DrawList& list, const FontAtlas& font, std::vector<UiVertex>& out,
                      std::vector<UiRun>& runs) {
  if (item.color.a <= 0) return;
  const uint32_t before = static_cast<uint32_t>(out.size());
  // Text and untextured quads both give nullptr, so neighbours of either kind merge into one atlas
  // run.
  const TextureImage* texture = item.kind == UiItem::Kind::Quad ? item.texture : nullptr;
  EmitVertices(item, list, font, out);
  const uint32_t added = static_cast<uint32_t>(out.size()) - before;
  if (added == 0) return;
  // Only the last run may grow, since merging further back would change the draw order: label,
  // image, label makes three runs.
  if (!runs.empty() && runs.back().texture == texture) runs.back().count += added;
  else runs.push_back({texture, before, added});
}

void UiGeometry::EmitVertices(const UiItem& item, const DrawList& list, const FontAtlas& font, std::vector<UiVertex>& out) {
  if (item.kind == UiItem::Kind::Quad) {
    if (item.size.x <= 0 || item.size.y <= 0) return;
    if (item.texture) {
      PushQuad(out, item, item.position, item.position + item.size, item.uv0, item.uv1);
      return;
    }
    const float radius = std::min({item.cornerRadius, item.size.x * 0.5f, item.size.y * 0.5f});
    if (radius <= 0) {
      Vector2 uv = font.solidUv();
      PushQuad(out, item, item.position, item.position + item.size, uv, uv);
      return;
    }
    if (item.shadow > 0) {
      UiItem shade = item;
      shade.color = {0.05f, 0.08f, 0.2f, 0.28f * item.color.a};
      // With a shadow of 10 the box grows by 10 at each side, 14.5 at the bottom and 5.5 at the
      // top. It is pushed before the rectangle so that it lies beneath it.
      const Vector2 spread(item.shadow), drop(0.0f, -item.shadow * 0.45f);
      PushRounded(out, shade, font, FontAtlas::Shape::SoftDisc, item.position - spread + drop,
                  item.position + item.size + spread + drop, radius + item.shadow * 1.6f);
    }
    PushRounded(out, item, font, FontAtlas::Shape::Disc, item.position, item.position + item.size, radius);
    return;
  }
  if (item.fontSize <= 0) return;
  glyphs_.clear();
  font.Layout(list.text(item), item.position, item.fontSize, item.align, item.verticalAlign, glyphs_, item.face,
              item.maxWidth);
  for (const FontAtlas::GlyphQuad& g : glyphs_) PushQuad(out, item, g.p0, g.p1, g.uv0, g.uv1);
}

void UiGeometry::Build(const DrawList& list, const FontAtlas& font, const Vector3& cameraPosition) {
  worldOrder_.clear();
  screenOrder_.clear();
  world_.clear();
  screen_.clear();
  worldRuns_.clear();
  screenRuns_.clear();
  // As much room as the list has and says (the extraction sizes it from the scene): an item is at most
  // one key and run, each quad or glyph of a space six vertices.
  const size_t itemsRoom = list.ui().capacity();
  for (std::vector<Key>* order : {&worldOrder_, &screenOrder_}) order->reserve(itemsRoom);
  for (std::vector<UiRun>* runs : {&worldRuns_, &screenRuns_}) runs->reserve(itemsRoom);
  screen_.reserve(6 * list.uiQuadRoom(UiSpace::Screen));
  world_.reserve(6 * list.uiQuadRoom(UiSpace::World));
  const std::vector<UiItem>& items = list.ui();
  for (uint32_t i = 0; i < items.size(); ++i) {
    const UiItem& item = items[i];
    if (item.space == UiSpace::Screen) {
      screenOrder_.push_back({0, item.depth, i});
    } else {
      // Column 3 is the model's translation. Items sharing a matrix get exactly equal distances,
      // which leaves their order to depth.
      Vector3 origin(item.model[3]);
      worldOrder_.push_back({Distance(origin, cameraPosition), item.depth, i});
    }
  }
  // The index settles ties because std::sort does not keep equal elements in order.
  std::sort(screenOrder_.begin(), screenOrder_.end(), [](const Key& a, const Key& b) {
    return a.depth != b.depth ? a.depth < b.depth : a.index < b.index;
  });
  std::sort(worldOrder_.begin(), worldOrder_.end(), [](const Key& a, const Key& b) {
    if (a.distance != b.distance) return a.distance > b.distance;
    return a.depth != b.depth ? a.depth < b.depth : a.index < b.index;
  });
  for (const Key& k : screenOrder_) Emit(items[k.index], list, font, screen_, screenRuns_);
  for (const Key& k : worldOrder_) Emit(items[k.index], list, font, world_, worldRuns_);
}

}  // namespace engine::gl
