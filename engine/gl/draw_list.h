#pragma once
// What the renderer draws in one frame, as plain data. The scene extraction fills a DrawList from the
// components every frame; the renderer reads it and changes nothing. Nothing here touches GL, so a
// list can be built and checked without a window.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine::gl {

// Geometry in the mesh's local space. Empty normals read as +y, empty colours as white, empty uvs as 0.
// When present, normals/colors/uvs have one entry per position. Indices are triangles (3 per face).
struct MeshData {
  std::vector<Vector3> positions;
  std::vector<Vector3> normals;
  std::vector<Color> colors;
  std::vector<Vector2> uvs;
  std::vector<uint32_t> indices;
};

// An image for the renderer: RGBA8 rows, bottom row first (so uv (0, 0) is the image's bottom-left
// corner). The GPU copy is made once per `id`; the pixels must stay valid until Renderer::Render returns.
struct TextureImage {
  uint64_t id = 0;  // 0 is not valid
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
};

enum class MaterialMode : uint8_t {
  Lit,          // directional light + ambient, receives and casts shadows
  Unlit,        // colour as is, casts shadows
  Transparent,  // lit, alpha-blended (colour.a), drawn back to front after the opaque meshes, no shadow
};

struct Material {
  Color color;  // multiplies the vertex colours; alpha matters for Transparent only
  MaterialMode mode = MaterialMode::Lit;
  const TextureImage* texture = nullptr;  // multiplies too, sampled at the mesh's uvs (repeating); none: white
  float rim = 0;   // 0..1: fresnel rim and glint toward the light (Lit and Transparent)
  float glow = 0;  // 0..1: share of the colour shown unshaded (Lit and Transparent)
};

// One mesh to draw. The renderer uploads a mesh once per (meshId, version) and keeps it while it is
// drawn; bump `version` whenever the data changes. `mesh` must stay valid until Renderer::Render returns.
struct MeshDraw {
  const MeshData* mesh = nullptr;
  uint64_t meshId = 0;  // identity of the geometry (e.g. the Mesh object's id); 0 is not valid
  uint32_t version = 0;
  Matrix4x4 model{1.0f};  // local to world
  Material material;
  bool castShadows = true;
  // Seen by the camera. A draw only the shadow map needs (a caster off screen whose shadow may fall on
  // it) has false: it goes into the shadow pass only.
  bool inView = true;
};

// Perspective camera. Rotation turns +z (forward) into the viewing direction; fieldOfView is vertical.
struct CameraDesc {
  Vector3 position{0.0f};
  Quaternion rotation = IdentityRotation();
  float fieldOfView = 60.0f;  // degrees
  float nearClip = 0.3f;      // world units
  float farClip = 1000.0f;
  Color background{0.19f, 0.30f, 0.47f, 1.0f};  // the sky at the zenith; it fades to the fog colour at the horizon
};

// The scene's one directional light. `direction` is where the light travels (from the light to the
// scene), world space; it need not be normalised.
struct LightDesc {
  Vector3 direction{0.3f, -1.0f, 0.4f};
  Color color{1, 1, 1, 1};
  float intensity = 1.0f;
  Color ambient{0.35f, 0.38f, 0.45f, 1.0f};        // from the sky: what faces up gets
  Color groundAmbient{0.35f, 0.38f, 0.45f, 1.0f};  // bounced off the ground: what faces down gets
  Color fogColor{0.86f, 0.92f, 1.0f, 1.0f};        // also the sky's colour at the horizon
  float fogStart = 1000.0f;                        // world units from the camera where fog begins
  float fogEnd = 2000.0f;                          // and where it hides everything
  bool shadows = true;
  float shadowDistance = 40.0f;  // world units in front of the camera that get shadows
  float shadowStrength = 0.6f;   // 0: no darkening, 1: shadowed areas get ambient only
};

// A camera-facing square of side `size` (world units), alpha-blended, sorted back to front.
struct ParticleDraw {
  Vector3 position{0.0f};
  float size = 0.1f;
  Color color;
};

enum class UiSpace : uint8_t {
  Screen,  // pixels of the framebuffer, origin at the bottom-left, y up; drawn over everything
  World,   // the item's `model` maps its pixel-like units into the world; depth-tested, not depth-written
};

enum class TextAlign : uint8_t { Left, Center, Right };          // each line, about position.x
enum class FontFace : uint8_t { Text, Display };                 // reading text; titles and big numbers
enum class TextVerticalAlign : uint8_t { Top, Middle, Bottom };  // the whole block, about position.y

// A filled rectangle or a run of text. Items of one space are drawn in increasing `depth`, items of
// equal depth in the order they were added, so a label added after its panel at the same depth lies on it.
struct UiItem {
  enum class Kind : uint8_t { Quad, Text };
  Kind kind = Kind::Quad;
  UiSpace space = UiSpace::Screen;
  int depth = 0;
  Color color;             // alpha multiplies the glyphs' coverage for text
  Vector2 position{0.0f};  // Quad: bottom-left corner; Text: the anchor given by the alignments
  Vector2 size{0.0f};      // Quad: width and height
  float fontSize = 24.0f;  // Text: line height in units (pixels on screen)
  TextAlign align = TextAlign::Left;
  TextVerticalAlign verticalAlign = TextVerticalAlign::Top;
  FontFace face = FontFace::Text;
  // Text: the widest a line may be (units of the item's space); a longer one shrinks the whole text,
  // to half its size at most. 0: no bound.
  float maxWidth = 0.0f;
  uint32_t textOffset = 0;  // into DrawList::textBytes(), UTF-8
  uint32_t textLength = 0;
  Matrix4x4 model{1.0f};  // World space only
  // Quad: an image across the rectangle, multiplied by `color`; `uv0` at the bottom-left corner, `uv1`
  // at the top-right (a part of an atlas). None: a flat colour.
  const TextureImage* texture = nullptr;
  Vector2 uv0{0.0f, 0.0f};
  Vector2 uv1{1.0f, 1.0f};
  // Flat quads only: corners rounded by this radius (units of the item's space, capped at half the
  // shorter side) and, when `shadow` > 0, a soft drop shadow that far around and below it.
  float cornerRadius = 0.0f;
  float shadow = 0.0f;
};

// One frame's worth of things to draw. clear() keeps every vector's capacity, so a list that is reused
// across frames allocates nothing once it has seen its largest frame.
class DrawList {
 public:
  CameraDesc camera;
  LightDesc light;

  void clear();
  // Room for this many of each, so that a scene showing more as it is played (a building's blocks, a
  // burst of particles) fills the list without growing it. Never shrinks.
  void Reserve(size_t meshes, size_t particles, size_t uiItems, size_t textBytes);
  // How many UI quads (rectangles and glyphs) each space may come to, for whoever turns the items into
  // vertices (UiGeometry). 0: nobody said.
  void SetUiQuadRoom(size_t screen, size_t world) {
    screenQuadRoom_ = screen;
    worldQuadRoom_ = world;
  }
  size_t uiQuadRoom(UiSpace space) const { return space == UiSpace::Screen ? screenQuadRoom_ : worldQuadRoom_; }

  void AddMesh(const MeshDraw& draw) { meshes_.push_back(draw); }
  void AddParticle(const ParticleDraw& p) { particles_.push_back(p); }
  // Screen space, pixels, origin bottom-left.
  void AddScreenQuad(Vector2 position, Vector2 size, Color color, int depth);
  void AddScreenText(std::string_view text, Vector2 position, float fontSize, Color color, int depth,
                     TextAlign align = TextAlign::Left, TextVerticalAlign verticalAlign = TextVerticalAlign::Top);
  // World space: the item lies in the xy plane of `model` (x right, y up), in that matrix's units.
  void AddWorldQuad(const Matrix4x4& model, Vector2 position, Vector2 size, Color color, int depth);
  void AddWorldText(const Matrix4x4& model, std::string_view text, Vector2 position, float fontSize, Color color,
                    int depth, TextAlign align = TextAlign::Center,
                    TextVerticalAlign verticalAlign = TextVerticalAlign::Middle);
  // For callers that fill the item themselves; text, if any, is copied into the list.
  void AddUi(UiItem item, std::string_view text = {});

  const std::vector<MeshDraw>& meshes() const { return meshes_; }
  const std::vector<ParticleDraw>& particles() const { return particles_; }
  const std::vector<UiItem>& ui() const { return ui_; }
  std::string_view text(const UiItem& item) const {
    return std::string_view(textBytes_.data() + item.textOffset, item.textLength);
  }
  const std::vector<char>& textBytes() const { return textBytes_; }

 private:
  std::vector<MeshDraw> meshes_;
  std::vector<ParticleDraw> particles_;
  std::vector<UiItem> ui_;
  std::vector<char> textBytes_;
  size_t screenQuadRoom_ = 0;
  size_t worldQuadRoom_ = 0;
};

}  // namespace engine::gl
