// Contents, each part under its "// --- <part> ---" banner:
//   placing rectangles and text; UI spaces
//   a frame: walking the scene
//   meshes and particles
//   UI: widgets and canvas graphics

#include "engine/gl/scene_extractor.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/application.h"
#include "engine/core/component_cast.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/fx/particle_system.h"
#include "engine/gl/internal/camera_matrices.h"
#include "engine/gl/internal/shadow_fit.h"
#include "engine/gl/internal/view_volume.h"
#include "engine/gl/frame_drawer.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer_grid.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_mesh_label.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_pointer_router.h"
#include "engine/ui/ui_widget.h"
#include "engine/core/log.h"
#include "engine/ui/image.h"

namespace engine::gl {
// --- placing rectangles and text; UI spaces ---
namespace {
// UI quads a flat element may come to: nine for its rounded shape and nine for its shadow.
constexpr size_t kSkinQuads = 18;

// Where a rectangle of an element's local space lands in its drawing space (screen pixels or the
// panel's / canvas's local units). Elements are expected to lie flat in that space; a rotated one is
// drawn as the box around its corners.
struct Placed {
  Vector2 position;  // bottom-left
  Vector2 size;
};

// All four corners are transformed and folded into a running minimum and maximum, so a turned or
// mirrored matrix still gives a non-negative size. The square (-1,-1)..(1,1) turned by 45 degrees
// becomes a box about 2.83 on each side.
Placed PlaceRect(const Matrix4x4& toSpace, Vector2 lo, Vector2 hi) {
  Vector2 mn(INFINITY), mx(-INFINITY);
  for (Vector2 c : {lo, hi, Vector2(lo.x, hi.y), Vector2(hi.x, lo.y)}) {
    const Vector2 p(toSpace * Vector4(c.x, c.y, 0, 1));
    mn = glm::min(mn, p);
    mx = glm::max(mx, p);
  }
  return {mn, mx - mn};
}

// The text anchor and alignments for a rectangle whose origin sits at `pivot`.
struct TextPlace {
  Vector2 anchor;
  TextAlign align;
  TextVerticalAlign verticalAlign;
};

// Pivots are sorted by quarter marks, not compared with exact values: below 0.25 takes the low
// edge, above 0.75 the high edge, and the rest, both marks included, the middle. With lo
// (-50,-10), hi (50,10) and pivot (0,0.5) the anchor is (-50,0), aligned Left and Middle.
TextPlace PlaceText(Vector2 lo, Vector2 hi, Vector2 pivot) {
  TextPlace t{};
  // Each of these branches assigns the whole struct, with y and the vertical alignment as
  // placeholders, so the horizontal choice has to come before the vertical one below.
  if (pivot.x < 0.25f) t = {{lo.x, 0}, TextAlign::Left, {}};
  else if (pivot.x > 0.75f) t = {{hi.x, 0}, TextAlign::Right, {}};
  else t = {{(lo.x + hi.x) * 0.5f, 0}, TextAlign::Center, {}};
  if (pivot.y < 0.25f) {
    t.anchor.y = lo.y;
    t.verticalAlign = TextVerticalAlign::Bottom;
  } else if (pivot.y > 0.75f) {
    t.anchor.y = hi.y;
    t.verticalAlign = TextVerticalAlign::Top;
  } else {
    t.anchor.y = (lo.y + hi.y) * 0.5f;
    t.verticalAlign = TextVerticalAlign::Middle;
  }
  return t;
}

// How much `m` stretches its local y axis: turns a font size into the drawing space's units.
float YScale(const Matrix4x4& m) { return glm::length(Vector3(m[1])); }

// The range test has to come first, because shifting by a negative or too large count is
// undefined. Layer 5 is drawn when bit 5 of the mask (value 32) is set; a layer outside 0..31 is
// not drawn.
bool CameraDraws(const Camera& camera, int layer) {
  return layer >= 0 && layer < 32 && ((camera.cullingMask >> static_cast<unsigned>(layer)) & 1u) != 0;
}

// Transparency wins over lighting: a material that is both transparent and lit comes out as
// Transparent.
MaterialMode ModeOf(const engine::Material& m) {
  if (m.transparent) return MaterialMode::Transparent;
  return m.lit ? MaterialMode::Lit : MaterialMode::Unlit;
}

// The element's region and the matrix it is drawn with: screen items in pixels (model unused),
// world items in the local units of their panel or root canvas (model = that object's matrix).
struct Space {
  UiSpace space;
  Matrix4x4 toSpace;  // element local → screen pixels or the model's local units
  Matrix4x4 model;
};

// How a button under the element looks: pressed darker with its shadow pulled in, unusable greyed.
enum class Press : uint8_t { None, Pressed, Disabled };

Press PressOf(const Component& element) {
  if (const auto* b = element.GetComponent<Button>()) return b->pressed() ? Press::Pressed : (b->IsInteractable() ? Press::None : Press::Disabled);
  if (const auto* b = element.GetComponent<UIButton>()) return b->pressed() ? Press::Pressed : (b->isEnabled() ? Press::None : Press::Disabled);
  return Press::None;
}

// The skin of flat quads: rounded corners (a share of the shorter side, at most a share of the
// screen's shorter side, or a fixed number of a world panel's units) and a soft shadow under the
// larger ones. A quad that covers the screen (a mask, a backdrop) stays square.
void Skin(UiItem& item, Press press, int screenWidth, int screenHeight) {
  const float shorter = std::min(item.size.x, item.size.y);
  float cap = 24.0f;
  float shadowFrom = 40.0f;
  if (item.space == UiSpace::Screen) {
    const float screenShort = static_cast<float>(std::max(std::min(screenWidth, screenHeight), 1));
    if (item.size.x >= 0.95f * static_cast<float>(screenWidth) && item.size.y >= 0.95f * static_cast<float>(screenHeight))
      return;
    cap = 0.026f * screenShort;
    shadowFrom = 0.05f * screenShort;
  }
  item.cornerRadius = std::min(0.24f * shorter, cap);
  if (shorter >= shadowFrom && item.color.a >= 0.5f) item.shadow = item.cornerRadius * (press == Press::Pressed ? 0.25f : 0.7f);
  if (press == Press::Pressed) {
    item.color = {item.color.r * 0.8f, item.color.g * 0.8f, item.color.b * 0.85f, item.color.a};
  } else if (press == Press::Disabled) {
    const float grey = 0.3f * item.color.r + 0.59f * item.color.g + 0.11f * item.color.b;
    item.color = {0.5f * grey + 0.25f, 0.5f * grey + 0.26f, 0.5f * grey + 0.3f, item.color.a * 0.75f};
  }
}

void Emit(DrawList& list, const Space& s, bool text, std::string_view chars, Vector2 lo, Vector2 hi, Vector2 pivot,
          float fontSize, Color color, int depth, const TextureCatalog::Sprite* image = nullptr,
          Press press = Press::None, int screenWidth = 0, int screenHeight = 0) {
  UiItem item;
  item.space = s.space;
  item.depth = depth;
  item.color = color;
  item.model = s.model;
  if (!text) {
    const Placed p = PlaceRect(s.toSpace, lo, hi);
    if (p.size.x <= 0 || p.size.y <= 0) return;
    item.kind = UiItem::Kind::Quad;
    item.position = p.position;
    item.size = p.size;
    if (image && image->image) {
      item.texture = image->image;
      item.uv0 = image->uv0;
      item.uv1 = image->uv1;
    } else {
      Skin(item, press, screenWidth, screenHeight);
    }
    list.AddUi(item);
    return;
  }
  const TextPlace t = PlaceText(lo, hi, pivot);
  item.kind = UiItem::Kind::Text;
  item.position = Vector2(s.toSpace * Vector4(t.anchor.x, t.anchor.y, 0, 1));
  item.fontSize = fontSize * YScale(s.toSpace);
  // Big text (titles, the HUD's numbers) in the display face, the rest in the text face; the bar is a
  // share of the screen's shorter side, as the UI scales by it.
  const float displayFrom = s.space == UiSpace::Screen
                                ? 0.042f * static_cast<float>(std::max(std::min(screenWidth, screenHeight), 1))
                                : 30.0f;
  item.face = item.fontSize >= displayFrom ? FontFace::Display : FontFace::Text;
  // Never wider than its rectangle, nor than the screen: a face wider than the one a screen was laid
  // out with must not run off it.
  item.maxWidth = (hi.x - lo.x) * glm::length(Vector3(s.toSpace[0]));
  if (s.space == UiSpace::Screen && screenWidth > 0)
    item.maxWidth = std::min(item.maxWidth > 0 ? item.maxWidth : 1e9f, 0.94f * static_cast<float>(screenWidth));
  item.align = t.align;
  item.verticalAlign = t.verticalAlign;
  if (item.fontSize <= 0) return;
  list.AddUi(item, chars);
}

}  // namespace

// --- a frame: walking the scene ---
void SceneExtractor::Extract(World& world, int width, int height, DrawList& list) {
  ++frame_;
  stats_ = {};
  list.clear();
  if (frame_ == 1 || frame_ % kIdleFrames == 0) CountStock(world);
  list.Reserve(stock_.meshes, stock_.particles, stock_.uiItems, stock_.textBytes);
  list.SetUiQuadRoom(stock_.screenQuads, stock_.worldQuads);
  Walk(world);

  const RenderSettings& settings = world.Subsystem<RenderSettings>();
  list.light = LightDesc{};
  list.light.ambient = settings.ambientLight;
  list.light.groundAmbient = settings.groundAmbientLight;
  list.light.fogColor = settings.fogColor;
  list.light.fogStart = settings.fogStart;
  list.light.fogEnd = settings.fogEnd;
  list.light.shadowDistance = settings.shadowDistance;
  list.light.shadowStrength = settings.shadowStrength;
  if (light_) {
    list.light.direction = light_->direction();
    list.light.color = light_->color;
    list.light.intensity = light_->intensity;
    list.light.shadows = light_->shadows;
  } else {
    list.light.intensity = 0;
    list.light.shadows = false;
  }

  const Camera* camera = Camera::main();
  if (camera) {
    const Transform& t = camera->gameObject().transform();
    list.camera.position = t.position();
    list.camera.rotation = t.rotation();
    list.camera.fieldOfView = camera->verticalFieldOfView();
    list.camera.nearClip = camera->nearClipPlane;
    list.camera.farClip = camera->farClipPlane;
    list.camera.background = camera->backgroundColor;
    AddMeshes(world, list, *camera, height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f);
    AddParticles(list);
  } else {
    list.camera = CameraDesc{};
  }
  screenWidth_ = width;
  screenHeight_ = height;
  AddUi(list, camera);
  stats_.uiItems = static_cast<int>(list.ui().size());

  if (frame_ % 60 == 0) {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
      if (frame_ - it->second.lastUsed > kIdleFrames || it->second.source.expired()) it = meshes_.erase(it);
      else ++it;
    }
  }
}

void SceneExtractor::CountStock(World& world) {
  Stock stock;
  world.scenes().ForEachLoadedScene([&](const Scene& scene) {
    stockStack_.clear();
    for (const auto& root : scene.roots()) stockStack_.push_back({root.get(), false, false});
    while (!stockStack_.empty()) {
      auto [g, inWorld, inCanvas] = stockStack_.back();
      stockStack_.pop_back();
      if (const auto* panel = g->GetComponent<UIPanel>()) inWorld = panel->space == UISpace::World;
      if (const auto* canvas = g->GetComponent<Canvas>(); canvas && !inCanvas) {
        inWorld = canvas->renderMode == Canvas::RenderMode::WorldSpace;
        inCanvas = true;
      }
      size_t& quads = inWorld ? stock.worldQuads : stock.screenQuads;
      for (const auto& c : g->components()) {
        Component* any = c.get();
        const uint32_t type = any->typeId();
        size_t text = 0;
        if (ComponentAs<MeshRenderer>(any, type)) {
          ++stock.meshes;
          // Its geometry converted now, shown or not: a building's finish or a first pickup then costs
          // no allocation in the frame it appears.
          if (const auto* filter = g->GetComponent<MeshFilter>(); filter && filter->sharedMesh())
            Convert(filter->sharedMesh());
          continue;
        } else if (auto* p = ComponentAs<ParticleSystem>(any, type)) {
          // Twice: effect pools grow while play warms up, between two counts.
          stock.particleSystems += 2;
          stock.particles += 2 * static_cast<size_t>(std::max(p->main.maxParticles, 0));
          continue;
        } else if (auto* label = ComponentAs<UILabel>(any, type)) {
          text = label->text().size();
        } else if (auto* mesh = ComponentAs<TextMeshLabel>(any, type)) {
          text = mesh->text().size();
        } else if (!ComponentAs<UIWidget>(any, type) && !ComponentAs<Graphic>(any, type)) {
          continue;
        }
        ++stock.uiItems;
        stock.textBytes += 2 * text;
        quads += kSkinQuads + text;  // a rounded quad with its shadow, or a glyph per byte at most
      }
      for (const auto& child : g->children()) stockStack_.push_back({child.get(), inWorld, inCanvas});
    }
  });
  // Never less than before, and doubled when outgrown: texts change length all the time, and each new
  // size would otherwise take a new block for the lists sized from it.
  auto room = [](size_t& have, size_t need) {
    if (need > have) have = std::max(need, 2 * have);
  };
  room(stock_.meshes, stock.meshes);
  // Effects are mostly made while play warms up (their pools fill on first use), after the first count:
  // a floor of room for a few bursts (32 KB) keeps them from growing the list before the next one.
  room(stock_.particleSystems, std::max(stock.particleSystems, kMinParticleSystemRoom));
  room(stock_.particles, std::max(stock.particles, kMinParticleRoom));
  room(stock_.uiItems, stock.uiItems);
  room(stock_.textBytes, stock.textBytes);
  room(stock_.screenQuads, stock.screenQuads);
  room(stock_.worldQuads, stock.worldQuads);
  renderers_.reserve(stock_.meshes);
  particleSystems_.reserve(stock_.particleSystems);
  ui_.reserve(stock_.uiItems);
}

namespace {

// Whether `a` comes before `b` in a walk of the hierarchy (parents before children, siblings in order).
// For the few directional lights a scene may hold.
bool HierarchyBefore(const GameObject& a, const GameObject& b) {
  auto depth = [](const GameObject* g) {
    int d = 0;
    for (; g->parent(); g = g->parent()) ++d;
    return d;
  };
  const int da = depth(&a), db = depth(&b);
  const GameObject* x = &a;
  const GameObject* y = &b;
  for (int d = da; d > db; --d) x = x->parent();
  for (int d = db; d > da; --d) y = y->parent();
  if (x == y) return da < db;  // one lies under the other: the parent comes first
  while (x->parent() != y->parent()) {
    x = x->parent();
    y = y->parent();
  }
  // Roots of different scenes: the order the world listed them in stands.
  if (!x->parent() && x->scene() != y->scene()) return false;
  return x->transform().GetSiblingIndex() < y->transform().GetSiblingIndex();
}

}  // namespace

void SceneExtractor::Walk(World& world) {
  particleSystems_.clear();
  ui_.clear();
  // What the world lists as live, instead of a walk of the whole scene: a level many times larger
  // costs no more to find its sun, its effects and its UI.
  light_ = nullptr;
  for (const Light* l : Light::All(world))
    if (l->type == LightType::Directional && (!light_ || HierarchyBefore(l->gameObject(), light_->gameObject())))
      light_ = l;
  for (const ParticleSystem* p : ParticleSystem::All(world))
    if (p->particleCount() > 0) particleSystems_.push_back(p);
  WalkUi(world);
  std::sort(ui_.begin(), ui_.end(), [](const UiEntry& a, const UiEntry& b) {
    if (a.screen != b.screen) return a.screen < b.screen;
    if (a.primary != b.primary) return a.primary < b.primary;
    if (a.secondary != b.secondary) return a.secondary < b.secondary;
    return a.order < b.order;
  });
}

// UI elements tie on depth in hierarchy order, so they are found by a walk; but only down the paths
// that lead to a live element (marked first, from each element up), not through the whole level.
void SceneExtractor::WalkUi(World& world) {
  const UIPointerRouter& router = UIPointerRouter::Of(world);
  const size_t elements = router.widgets().size() + router.graphics().size();
  if (elements == 0) return;
  // Room from what the scenes hold, shown or not, so UI that appears later does not grow the table.
  uiPaths_.Clear(std::max(elements, stock_.uiItems));
  auto mark = [&](GameObject* g) {
    for (; g && uiPaths_.Insert(g); g = g->parent()) {
    }
  };
  for (UIWidget* w : router.widgets()) mark(&w->gameObject());
  for (Graphic* g : router.graphics()) mark(&g->gameObject());
  uint32_t order = 0;
  world.scenes().ForEachLoadedScene([&](const Scene& scene) {
    stack_.clear();
    for (auto it = scene.roots().rbegin(); it != scene.roots().rend(); ++it)
      if (uiPaths_.Contains(it->get())) stack_.push_back(it->get());
    while (!stack_.empty()) {
      GameObject* g = stack_.back();
      stack_.pop_back();
      if (!g->activeInHierarchy()) continue;
      VisitUi(*g, order++);
      for (auto it = g->children().rbegin(); it != g->children().rend(); ++it)
        if (uiPaths_.Contains(it->get())) stack_.push_back(it->get());
    }
  });
}

void SceneExtractor::VisitUi(GameObject& object, uint32_t order) {
  for (const auto& c : object.components()) {
    const Component* comp = c.get();
    Component* any = c.get();
    const uint32_t type = comp->typeId();
    if (!comp->isActiveAndEnabled()) {
      continue;
    } else if (auto* w = ComponentAs<UIWidget>(any, type)) {
      const UIPanel* panel = w->panel();
      if (panel && !panel->isActiveAndEnabled()) continue;  // a switched-off panel hides its widgets
      const bool world = panel && panel->space == UISpace::World;
      ui_.push_back({world ? 0 : 1, panel ? panel->depth() : 0, w->depth(), order, w, nullptr});
    } else if (auto* g = ComponentAs<Graphic>(any, type)) {
      const Canvas* canvas = g->canvas();
      if (!canvas || !canvas->isActiveAndEnabled() || !canvas->rootCanvas()->isActiveAndEnabled()) continue;
      ui_.push_back({canvas->isScreenSpace() ? 1 : 0, canvas->sortingOrder, 0, order, nullptr, g});
    }
  }
}

void SceneExtractor::ObjectSet::Clear(size_t room) {
  size_t size = 64;
  while (size < 4 * room) size *= 2;
  if (slots_.size() < size) slots_.resize(size);
  used_ = size;
  count_ = 0;
  std::fill(slots_.begin(), slots_.begin() + static_cast<std::ptrdiff_t>(size), nullptr);
}

size_t SceneExtractor::ObjectSet::Slot(const GameObject* g) const {
  const size_t mask = used_ - 1;
  size_t i = (reinterpret_cast<uintptr_t>(g) >> 4) * 0x9E3779B97F4A7C15ull & mask;
  while (slots_[i] && slots_[i] != g) i = (i + 1) & mask;
  return i;
}

bool SceneExtractor::ObjectSet::Insert(const GameObject* g) {
  if (4 * (count_ + 1) > 3 * used_) {
    // Deeper UI than the room allowed for: twice the table, the marks put back.
    std::vector<const GameObject*> kept(slots_.begin(), slots_.begin() + static_cast<std::ptrdiff_t>(used_));
    Clear(used_ / 2);
    for (const GameObject* k : kept)
      if (k) Insert(k);
  }
  const size_t i = Slot(g);
  if (slots_[i]) return false;
  slots_[i] = g;
  ++count_;
  return true;
}

bool SceneExtractor::ObjectSet::Contains(const GameObject* g) const { return slots_[Slot(g)] != nullptr; }

// --- meshes and particles ---
const SceneExtractor::CachedMesh* SceneExtractor::Convert(const std::shared_ptr<Mesh>& mesh) {
  // The cache is keyed by address, which a later mesh may reuse after the first has died; the weak
  // pointer tells the two apart. The entry is converted again when it is new, when it was taken
  // over, or when the mesh's version has moved.
  auto [it, inserted] = meshes_.try_emplace(mesh.get());
  CachedMesh& e = it->second;
  const bool reused = !inserted && e.source.expired();  // a new mesh where a dead one lived
  if (inserted || reused) {
    e.source = mesh;
    // A mesh that takes over an address gets a fresh id, so it cannot be mistaken for the dead
    // one. A mesh first seen at version 7 gets drawVersion 1; edited to version 8, it keeps its id
    // and moves to drawVersion 2.
    e.id = nextMeshId_++;
    e.drawVersion = 0;
  }
  if (inserted || reused || e.sourceVersion != mesh->version()) {
    e.sourceVersion = mesh->version();
    ++e.drawVersion;
    ++stats_.meshConversions;
    e.data.positions.assign(mesh->vertices().begin(), mesh->vertices().end());
    e.data.normals.assign(mesh->normals().begin(), mesh->normals().end());
    e.data.colors.assign(mesh->colors().begin(), mesh->colors().end());
    e.data.uvs.assign(mesh->uv().begin(), mesh->uv().end());
    e.data.indices.resize(mesh->triangles().size());
    std::transform(mesh->triangles().begin(), mesh->triangles().end(), e.data.indices.begin(),
                   [](int i) { return static_cast<uint32_t>(i); });
  }
  // Set on each use, converted or not, which is what keeps the entry through the sweep in Extract.
  // The returned pointer stays valid while other meshes are added, because unordered_map does not
  // move its elements; only erasing the entry ends it.
  e.lastUsed = frame_;
  return &e;
}

void SceneExtractor::AddMeshes(World& world, DrawList& list, const Camera& camera, float aspect) {
  static const engine::Material kDefault;
  // What the camera sees, and the box the shadow map covers: a mesh outside both is not drawn at all, one
  // only in the second casts its shadow without being drawn. The test uses the mesh's bounds (kept by
  // Mesh when its triangles are set; code that moves vertices later calls RecalculateBounds).
  const ViewVolume seen(ViewProjection(list.camera, aspect));
  const bool shadows = list.light.shadows && list.light.shadowStrength > 0;
  const Matrix4x4 volumes[2] = {ViewProjection(list.camera, aspect),
                                FitShadow(list.camera, list.light, aspect, FrameDrawer::kShadowMapSize)};
  seenMatrix_ = volumes[0];
  const ViewVolume lit(volumes[1]);
  // Only what the world's index of renderers finds in the cells the two volumes touch is looked at.
  RendererGrid& grid = RendererGrid::Of(world);
  grid.Collect(volumes, shadows ? 2 : 1, renderers_);
  stats_.culled = static_cast<int>(grid.size() - renderers_.size());
  for (Renderer* any : renderers_) {
    const auto* r = ComponentAs<MeshRenderer>(any, any->typeId());
    if (!r || !r->enabled()) continue;
    const GameObject& g = r->gameObject();
    if (!CameraDraws(camera, g.layer())) continue;
    const auto* filter = g.GetComponent<MeshFilter>();
    if (!filter || !filter->sharedMesh() || filter->sharedMesh()->triangles().empty()) continue;
    const engine::Material* m = r->sharedMaterial();
    if (!m) m = &kDefault;
    if (m->color.a <= 0 && m->transparent) continue;
    const Matrix4x4 model = g.transform().localToWorldMatrix();
    const Bounds& local = filter->sharedMesh()->bounds();
    const Vector3 center(model * Vector4(local.center, 1.0f));
    const Vector3 extents = glm::abs(Vector3(model[0])) * local.extents.x +
                            glm::abs(Vector3(model[1])) * local.extents.y + glm::abs(Vector3(model[2])) * local.extents.z;
    const bool inView = seen.MayShow(center, extents);
    if (!inView && (m->transparent || !r->castShadows || !shadows || !lit.MayShow(center, extents))) {
      ++stats_.culled;
      continue;
    }
    const CachedMesh* cached = Convert(filter->sharedMesh());
    MeshDraw draw;
    draw.mesh = &cached->data;
    draw.meshId = cached->id;
    draw.version = cached->drawVersion;
    draw.model = model;
    draw.material = {m->color, ModeOf(*m)};
    draw.material.rim = m->rim;
    draw.material.glow = m->glow;
    if (!m->texture.empty()) {
      TextureCatalog::Sprite image;
      if (ResolveTexture(*r, "MeshRenderer", m->texture, image)) draw.material.texture = image.image;
    }
    draw.castShadows = !m->transparent && r->castShadows;
    draw.inView = inView;
    list.AddMesh(draw);
    ++stats_.meshes;
  }
}

void SceneExtractor::AddParticles(DrawList& list) {
  for (const ParticleSystem* ps : particleSystems_)
    for (const Particle& p : ps->particles()) {
      // Particles that have faded out or shrunk to nothing are left out of both the list and the
      // statistics.
      if (p.color.a <= 0 || p.size <= 0) continue;
      list.AddParticle({ps->WorldPosition(p), p.size, p.color});
      ++stats_.particles;
    }
}

// --- UI: widgets and canvas graphics ---
namespace {

// Whether a world-space element's rectangle (lo..hi in its object's local plane, carried by `m`) may
// show. Padded by its larger half side all round, so text running past its box is not cut at the edge.
bool MayShowRect(const ViewVolume& seen, const Matrix4x4& m, Vector2 lo, Vector2 hi) {
  const Vector2 half = 0.5f * (hi - lo);
  const float pad = std::max(std::fabs(half.x), std::fabs(half.y));
  const Vector3 center(m * Vector4(0.5f * (lo + hi), 0.0f, 1.0f));
  const Vector3 extents = glm::abs(Vector3(m[0])) * (std::fabs(half.x) + pad) +
                          glm::abs(Vector3(m[1])) * (std::fabs(half.y) + pad) + glm::abs(Vector3(m[2])) * pad;
  return seen.MayShow(center, extents);
}

}  // namespace

void SceneExtractor::AddUi(DrawList& list, const Camera* camera) {
  int depth = 0;
  const ViewVolume seen(seenMatrix_);
  for (const UiEntry& e : ui_) {
    if (!e.screen && !camera) continue;  // world-space UI needs the camera the world is seen through
    // World-space UI off screen (the signs of a level's far buildings) costs no quads or glyphs.
    if (!e.screen) {
      const Component& c = e.widget ? static_cast<const Component&>(*e.widget) : *e.graphic;
      const Matrix4x4 m = c.gameObject().transform().localToWorldMatrix();
      const RectTransform* rt = e.widget ? nullptr : e.graphic->GetComponent<RectTransform>();
      if (e.widget ? !MayShowRect(seen, m, e.widget->localMin(), e.widget->localMax())
                   : rt && !MayShowRect(seen, m, rt->rectMin(), rt->rectMax())) {
        ++depth;
        continue;
      }
    }
    if (e.widget) AddWidget(list, *e.widget, depth);
    else AddGraphic(list, *e.graphic, depth);
    ++depth;
  }
}

void SceneExtractor::AddWidget(DrawList& list, const UIWidget& w, int depth) {
  Component* any = const_cast<UIWidget*>(&w);
  const auto* label = ComponentAs<UILabel>(any, w.typeId());
  const bool quad = ComponentAs<UISprite>(any, w.typeId()) || ComponentAs<UITexture>(any, w.typeId());
  if (!label && !quad) return;  // a bare widget is a touch area, not something seen
  if (label && label->text().empty()) return;
  Color color = w.color();
  color.a = w.finalAlpha();
  if (color.a <= 0) return;

  const Matrix4x4 world = w.gameObject().transform().localToWorldMatrix();
  const UIPanel* panel = w.panel();
  Space s{};
  Vector2 lo = w.localMin(), hi = w.localMax();
  if (!panel || panel->space == UISpace::Screen) {
    s.space = UiSpace::Screen;
    s.toSpace = w.ScreenMatrix();
    s.model = Matrix4x4(1.0f);
    if (w.fillScreen) {
      s.toSpace = Matrix4x4(1.0f);
      lo = Vector2(0.0f);
      hi = Vector2(static_cast<float>(screenWidth_), static_cast<float>(screenHeight_));
    }
  } else {
    s.space = UiSpace::World;
    s.model = panel->gameObject().transform().localToWorldMatrix();
    if (std::fabs(glm::determinant(s.model)) < 1e-12f) return;  // scaled to nothing
    s.toSpace = glm::inverse(s.model) * world;
  }
  if (label) {
    Emit(list, s, true, label->text(), lo, hi, w.pivot, label->DrawnFontSize(), color, depth, nullptr, Press::None,
         screenWidth_, screenHeight_);
    return;
  }
  TextureCatalog::Sprite image;
  bool has = false;
  if (auto* t = dynamic_cast<const UITexture*>(&w); t && !t->texture.empty())
    has = ResolveTexture(w, "UITexture", t->texture, image);
  else if (auto* sp = dynamic_cast<const UISprite*>(&w); sp && !sp->spriteName.empty())
    has = ResolveSprite(w, "UISprite", sp->atlas, sp->spriteName, image);
  Emit(list, s, false, {}, lo, hi, w.pivot, 0, color, depth, has ? &image : nullptr, PressOf(w), screenWidth_,
       screenHeight_);
}

void SceneExtractor::AddGraphic(DrawList& list, const Graphic& g, int depth) {
  Component* any = const_cast<Graphic*>(&g);
  const auto* text = ComponentAs<TextMeshLabel>(any, g.typeId());
  const bool quad = ComponentAs<Image>(any, g.typeId()) != nullptr;
  if (!text && !quad) return;
  if (text && text->text().empty()) return;
  const auto* rt = g.GetComponent<RectTransform>();
  if (!rt) return;
  Color color = g.color;
  color.a = g.finalAlpha();
  if (color.a <= 0) return;

  const Canvas* root = g.canvas()->rootCanvas();
  const Matrix4x4 rootWorld = root->gameObject().transform().localToWorldMatrix();
  if (std::fabs(glm::determinant(rootWorld)) < 1e-12f) return;
  const Matrix4x4 inCanvas = glm::inverse(rootWorld) * g.gameObject().transform().localToWorldMatrix();
  Space s{};
  if (root->renderMode == Canvas::RenderMode::ScreenSpace) {
    s.space = UiSpace::Screen;
    s.toSpace = root->canvasToScreen() * inCanvas;
    s.model = Matrix4x4(1.0f);
  } else {
    s.space = UiSpace::World;
    s.toSpace = inCanvas;
    s.model = rootWorld;
  }
  if (text) {
    Emit(list, s, true, text->text(), rt->rectMin(), rt->rectMax(), rt->pivot, text->DrawnFontSize(), color, depth,
         nullptr, Press::None, screenWidth_, screenHeight_);
    return;
  }
  // An Image's sprite is "<atlas>/<sprite>", or a whole texture's name.
  TextureCatalog::Sprite image;
  bool has = false;
  if (auto* img = dynamic_cast<const Image*>(&g); img && !img->sprite.empty()) {
    const std::string_view name = img->sprite;
    const size_t slash = name.find('/');
    has = slash == std::string_view::npos ? ResolveTexture(g, "Image", name, image)
                                          : ResolveSprite(g, "Image", name.substr(0, slash), name.substr(slash + 1), image);
  }
  Emit(list, s, false, {}, rt->rectMin(), rt->rectMax(), rt->pivot, 0, color, depth, has ? &image : nullptr,
       PressOf(g), screenWidth_, screenHeight_);
}

// The resolvers run again each frame for every drawn component, so without this check one missing
// image would log an error per frame. The key joins the object's id, spread over 64 bits by the
// multiplication, with the hash of the name; insert reports whether the pair is new.
void SceneExtractor::ReportOnce(const Component& who, const char* what, std::string_view name, const std::string& why) {
  const uint64_t key = (static_cast<uint64_t>(who.GetInstanceID()) * 0x9E3779B97F4A7C15ull) ^ std::hash<std::string_view>{}(name);
  if (!reported_.insert(key).second) return;
  Log::Error(std::string(what) + " on '" + who.gameObject().name() + "': image '" + std::string(name) + "' cannot be drawn: " + why);
}

bool SceneExtractor::ResolveTexture(const Component& who, const char* what, std::string_view name,
                                    TextureCatalog::Sprite& out) {
  std::string why;
  // On failure the catalog's reason goes to the log and out stays untouched, so callers must look
  // at the result before using it.
  const TextureImage* image = textures_.Texture(name, &why);
  if (!image) {
    ReportOnce(who, what, name, why);
    return false;
  }
  // A whole texture is handed back as a sprite whose uv range runs from (0,0) to (1,1), so callers
  // treat both alike.
  out = {image, {0, 0}, {1, 1}};
  return true;
}

bool SceneExtractor::ResolveSprite(const Component& who, const char* what, std::string_view atlas,
                                   std::string_view sprite, TextureCatalog::Sprite& out) {
  std::string why;
  // Here the catalog fills out itself, including the part of the atlas the sprite covers.
  if (textures_.FindSprite(atlas, sprite, out, &why)) return true;
  ReportOnce(who, what, sprite, why);
  return false;
}

}  // namespace engine::gl
