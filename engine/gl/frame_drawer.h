#pragma once
// The frame drawer, a forward renderer: draws one DrawList into the current GL 3.3 core context. It
// reads the list and changes nothing else; it owns the GPU copies of meshes, the font texture and the
// shadow map. (engine/render's Renderer is the component that says what is drawn; this is what draws.)
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/gl/default_font.h"
#include "engine/gl/draw_list.h"
#include "engine/gl/frame_quality.h"

namespace engine::gl {

class FontAtlas;

struct RenderStats {
  int drawCalls = 0;
  int meshesDrawn = 0;
  int triangles = 0;
  uint64_t meshUploads = 0;  // since creation
};

class FrameDrawer {
 public:
  // Needs the window's GL context current; the renderer must be destroyed while it still is.
  // Returns null with `error` naming what failed (a shader, the font file, the shadow map).
  static std::unique_ptr<FrameDrawer> Create(std::string& error, const std::string& fontPath = kDefaultFontPath);
  ~FrameDrawer();
  FrameDrawer(const FrameDrawer&) = delete;
  FrameDrawer& operator=(const FrameDrawer&) = delete;

  // Draws the list into the default framebuffer of width x height pixels (the back buffer; the caller
  // swaps). Order: shadow map, opaque meshes, transparent meshes and particles back to front, world UI,
  // screen UI by depth. A `quality` below the full one draws the scene (everything but the screen UI)
  // with fewer pixels and stretches it over the framebuffer, and softens shadows with fewer taps.
  void Render(const DrawList& list, int framebufferWidth, int framebufferHeight, const FrameQuality& quality = {});
  // The pixels of the frame last rendered, before it is swapped: RGBA8, bottom row first.
  void ReadPixels(int width, int height, std::vector<uint8_t>& rgba) const;

  const RenderStats& stats() const { return stats_; }
  const FontAtlas& font() const;

  static constexpr int kShadowMapSize = 2048;  // the largest
  // The shadow map's side for a framebuffer (the scene's pixels): the power of two at or above its longer side, 512 to
  // kShadowMapSize. About one shadow texel per pixel; a phone's screen needs no 2048² map.
  static int ShadowMapSize(int framebufferWidth, int framebufferHeight);
  // A mesh not drawn for this many frames is freed from the GPU.
  static constexpr uint64_t kMeshIdleFrames = 300;

 private:
  FrameDrawer();
  struct Impl;
  std::unique_ptr<Impl> impl_;
  RenderStats stats_;
};

}  // namespace engine::gl
