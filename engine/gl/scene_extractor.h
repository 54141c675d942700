#pragma once
// Fills a DrawList from the live scene graph of a world, once per frame, in the Render phase. It only
// reads components: what is inactive, disabled, fully transparent or has nothing to draw is left out,
// and no game state changes. A steady frame allocates nothing: the list and the extractor's buffers
// keep their capacity, and a Mesh is converted to MeshData only when its version moves. The capacity
// is taken from what the loaded scenes hold, shown or not (counted at the first extraction and every
// kIdleFrames frames), so a level that shows more as it is played does not grow the lists then.
//
// What it reads:
// - Camera::main() → list.camera. Without a main camera nothing of the 3D world is added (no meshes,
//   particles or world-space UI); screen-space UI still is.
// - The first enabled directional Light in hierarchy order → list.light (direction, colour, intensity,
//   shadows); RenderSettings supplies ambient and the shadow range. No light: intensity 0, ambient only.
// - Every enabled MeshRenderer on an active object whose layer the camera draws, with a MeshFilter mesh
//   that has triangles → one MeshDraw (first material; none reads as white lit), unless its bounds are
//   outside the camera's view and (for a shadow caster, shadows on) outside the shadow map's box; a
//   caster only the shadow map sees is listed with inView false. The renderers looked at are those the
//   world's RendererGrid finds in the cells the two views touch, in the order they became active.
// - The live particles of every active, enabled ParticleSystem → one ParticleDraw each, in the order
//   the systems became active.
// - Widget toolkit (UISprite, UITexture as tinted quads, UILabel as text) and canvas UI (Image, as a
//   quad, TextMeshLabel as text), screen and world space, with alpha = element alpha × panel or
//   canvas-group alpha. They are stacked as the pointer router picks them: panel depth / canvas
//   sortingOrder, then widget depth, then hierarchy order. World-space items the camera cannot see (a
//   box around their rectangle outside its view) are left out. World-space items take the matrix of their
//   panel or root canvas, so the items of one panel sort together.
// Labels align their text by their pivot: pivot.x 0 / 0.5 / 1 → left / centre / right of the rectangle,
// pivot.y 0 / 0.5 / 1 → bottom / middle / top.
#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/math.h"
#include "engine/gl/draw_list.h"
#include "engine/gl/texture_catalog.h"

namespace engine {
class World;
class GameObject;
class Mesh;
class Camera;
class UIWidget;
class Graphic;
class MeshRenderer;
class Renderer;
class ParticleSystem;
class Light;
class Component;
}  // namespace engine

namespace engine::gl {

struct ExtractStats {
  int meshes = 0;
  int particles = 0;
  int uiItems = 0;
  int meshConversions = 0;  // Mesh → MeshData copies made this frame (0 in a steady frame)
  int culled = 0;           // renderers seen neither by the camera nor by the shadow map, left out
};

class SceneExtractor {
 public:
  // Clears `list` and fills it from every loaded scene of `world` (the keep-alive scene included) for a
  // framebuffer of width × height pixels. Engine::Screen must already hold that size (the UI's
  // screen-space layout reads it). The mesh data the list points at lives in this extractor: keep the
  // extractor alive, and do not extract again, until the renderer has drawn the list.
  void Extract(World& world, int width, int height, DrawList& list);

  const ExtractStats& stats() const { return stats_; }
  // Meshes kept converted; those not drawn for kIdleFrames frames are dropped.
  size_t cachedMeshes() const { return meshes_.size(); }
  static constexpr uint64_t kIdleFrames = 300;
  // The images textures, sprites and materials name (content/textures/); code may add its own.
  TextureCatalog& textures() { return textures_; }

 private:
  struct CachedMesh {
    std::weak_ptr<const Mesh> source;  // a dead source means the address was reused: start over
    MeshData data;
    uint64_t id = 0;             // the renderer's key, unique for the extractor's life
    uint64_t sourceVersion = 0;  // Mesh::version() last converted
    uint32_t drawVersion = 0;    // counts conversions, for the renderer's upload check
    uint64_t lastUsed = 0;
  };
  struct UiEntry {
    int screen;     // 1 screen space, 0 world space
    int primary;    // panel depth or canvas sortingOrder
    int secondary;  // widget depth
    uint32_t order; // hierarchy order
    const UIWidget* widget;
    const Graphic* graphic;
  };

  // Room for everything the loaded scenes hold, active or not: their renderers, twice their particle
  // systems and maxParticles, their widgets and graphics, twice their texts, and the UI quads of each
  // space (one per item, or a glyph per text byte); it only grows, doubling when outgrown.
  struct Stock {
    size_t meshes = 0;
    size_t particleSystems = 0;
    size_t particles = 0;
    size_t uiItems = 0;
    size_t textBytes = 0;
    size_t screenQuads = 0;
    size_t worldQuads = 0;
  };
  void CountStock(World& world);
  static constexpr size_t kMinParticleRoom = 1024;
  static constexpr size_t kMinParticleSystemRoom = 32;
  void Walk(World& world);
  void WalkUi(World& world);
  void VisitUi(GameObject& object, uint32_t order);
  const CachedMesh* Convert(const std::shared_ptr<Mesh>& mesh);
  void AddMeshes(World& world, DrawList& list, const Camera& camera, float aspect);
  void AddParticles(DrawList& list);
  void AddUi(DrawList& list, const Camera* camera);
  void AddWidget(DrawList& list, const UIWidget& widget, int depth);
  void AddGraphic(DrawList& list, const Graphic& graphic, int depth);
  // The image a component names, or nullptr (nothing named, or it cannot be had: said once per object
  // and name, naming both).
  bool ResolveTexture(const Component& who, const char* what, std::string_view name, TextureCatalog::Sprite& out);
  bool ResolveSprite(const Component& who, const char* what, std::string_view atlas, std::string_view sprite,
                     TextureCatalog::Sprite& out);
  void ReportOnce(const Component& who, const char* what, std::string_view name, const std::string& why);

  Stock stock_;
  // An object still to count, with the space its UI is drawn in: its nearest panel's, or its outermost
  // canvas's.
  struct StockEntry {
    GameObject* object;
    bool world;
    bool inCanvas;
  };
  std::vector<StockEntry> stockStack_;
  std::vector<GameObject*> stack_;
  std::vector<Renderer*> renderers_;  // what the renderers' index hands out for this frame's views
  // Objects on the way from a scene root to a live UI element, for one frame: open addressing over a
  // table that is kept, so a steady frame allocates nothing.
  class ObjectSet {
   public:
    void Clear(size_t room);
    bool Insert(const GameObject* g);  // false when it was in already
    bool Contains(const GameObject* g) const;

   private:
    size_t Slot(const GameObject* g) const;
    std::vector<const GameObject*> slots_;
    size_t used_ = 0, count_ = 0;
  };
  ObjectSet uiPaths_;
  Matrix4x4 seenMatrix_{1.0f};  // the camera's world-to-clip matrix this frame, for world-space UI
  std::vector<const ParticleSystem*> particleSystems_;
  const Light* light_ = nullptr;
  std::vector<UiEntry> ui_;
  std::unordered_map<const Mesh*, CachedMesh> meshes_;
  uint64_t nextMeshId_ = 1;
  uint64_t frame_ = 0;
  int screenWidth_ = 0, screenHeight_ = 0;
  ExtractStats stats_;
  TextureCatalog textures_;
  std::unordered_set<uint64_t> reported_;  // (object, name) pairs whose missing image was logged
};

}  // namespace engine::gl
