#pragma once
// Turns the UI items of a draw list into triangles in draw order: one vertex list for world space
// (already in world coordinates) and one for the screen (in pixels). CPU only.
#include <cstdint>
#include <vector>

#include "engine/gl/draw_list.h"
#include "engine/gl/internal/font_atlas.h"

namespace engine::gl {

struct UiVertex {
  Vector3 position;
  Vector2 uv;
  Color color;
};

class UiGeometry {
 public:
  // Screen items are ordered by depth, then by the order they were added. World items are ordered back
  // to front by the distance of their model's origin from `cameraPosition`, then by depth, then by
  // order, so the items of one world canvas (sharing its matrix) stack as on the screen.
  void Build(const DrawList& list, const FontAtlas& font, const Vector3& cameraPosition);
  const std::vector<UiVertex>& world() const { return world_; }
  const std::vector<UiVertex>& screen() const { return screen_; }

 private:
  void Emit(const UiItem& item, const DrawList& list, const FontAtlas& font, std::vector<UiVertex>& out);
  struct Key {
    float distance;
    int depth;
    uint32_t index;
  };
  std::vector<Key> worldOrder_, screenOrder_;
  std::vector<FontAtlas::GlyphQuad> glyphs_;
  std::vector<UiVertex> world_, screen_;
};

}  // namespace engine::gl
