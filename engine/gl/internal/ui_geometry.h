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

// Consecutive vertices drawn with one image (or with the font atlas when `texture` is nullptr).
struct UiRun {
  const TextureImage* texture = nullptr;
  uint32_t first = 0;
  uint32_t count = 0;
};

class UiGeometry {
 public:
  // Screen items are ordered by depth, then by the order they were added. World items are ordered back
  // to front by the distance of their model's origin from `cameraPosition`, then by depth, then by
  // order, so the items of one world canvas (sharing its matrix) stack as on the screen.
  void Build(const DrawList& list, const FontAtlas& font, const Vector3& cameraPosition);
  const std::vector<UiVertex>& world() const { return world_; }
  const std::vector<UiVertex>& screen() const { return screen_; }
  // The vertex lists cut where the image changes, in draw order.
  const std::vector<UiRun>& worldRuns() const { return worldRuns_; }
  const std::vector<UiRun>& screenRuns() const { return screenRuns_; }

 private:
  void Emit(const UiItem& item, const DrawList& list, const FontAtlas& font, std::vector<UiVertex>& out,
            std::vector<UiRun>& runs);
  void EmitVertices(const UiItem& item, const DrawList& list, const FontAtlas& font, std::vector<UiVertex>& out);
  struct Key {
    float distance;
    int depth;
    uint32_t index;
  };
  std::vector<Key> worldOrder_, screenOrder_;
  std::vector<FontAtlas::GlyphQuad> glyphs_;
  std::vector<UiVertex> world_, screen_;
  std::vector<UiRun> worldRuns_, screenRuns_;
};

}  // namespace engine::gl
