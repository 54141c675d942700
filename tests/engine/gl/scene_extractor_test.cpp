// Contents: SceneExtractorTest (an 800x600 screen, a world built in code) · the whole mapping of one
// scene · mesh conversion only on change · no camera · screen UI order and filtering · pivots and scale
// · world UI matrices · extraction leaving the game state alone · room for what the scene holds hidden.
#include "engine/gl/scene_extractor.h"

#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/fx/particle_system.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/render/render_settings.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_mesh_label.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_sprite.h"
#include "tests/support/test_world.h"

namespace engine::gl {
namespace {

// The centre, (400, 300), is the origin from which the tests' screen widgets are placed.
constexpr int kWidth = 800, kHeight = 600;

// Each test gets one extractor and one draw list, and both are reused by every Extract() call in
// it. That lets a test compare a later extraction with an earlier one: converted meshes and the
// list's capacity carry over.
class SceneExtractorTest : public engine::testing::WorldTest {
 protected:
  void SetUp() override { Screen::SetSize(kWidth, kHeight); }
  // Refills the one shared list and returns a reference to it. Item references and FindText()
  // results from an earlier call must not be read after the next one; copy the values first, as
  // the mesh tests do with ids and versions.
  const DrawList& Extract() {
    extractor.Extract(world(), kWidth, kHeight, list);
    return list;
  }
  GameObject& AddCamera(Vector3 position = {0, 2, -10}) {
    GameObject& g = Create("Camera");
    g.SetTag("MainCamera");
    g.transform().SetPosition(position);
    auto* c = g.AddComponent<Camera>();
    c->fieldOfView = 50;
    c->nearClipPlane = 0.5f;
    c->farClipPlane = 200;
    c->backgroundColor = {0.1f, 0.2f, 0.3f, 1};
    return g;
  }
  // The colour goes through material(), which gives this renderer a material of its own: the boxes
  // share one cube mesh, yet Red keeps its colour after Glass and Flat set theirs. The position is
  // set after parenting and is a world position.
  MeshRenderer& AddBox(const char* name, Vector3 position, Color color, Transform* parent = nullptr) {
    GameObject& g = CreatePrimitive(PrimitiveType::Cube, name, parent);
    g.transform().SetPosition(position);
    auto* r = g.GetComponent<MeshRenderer>();
    r->material().color = color;
    return *r;
  }
  // The position is local to the parent, so under an unscaled screen panel at the origin it counts
  // pixels from the screen centre, y upward. The size is cut to whole pixels.
  template <class W>
  W& AddWidget(GameObject& parent, Vector2 position, Vector2 size) {
    GameObject& g = Create("Widget", &parent.transform());
    g.transform().SetLocalPosition({position.x, position.y, 0});
    W& w = *g.AddComponent<W>();
    w.SetSize(static_cast<int>(size.x), static_cast<int>(size.y));
    return w;
  }
  // Returns the first text item whose whole text matches, or null. The pointer leads into the
  // list, so it holds only until the next Extract().
  const UiItem* FindText(std::string_view text) const {
    for (const UiItem& item : list.ui())
      if (item.kind == UiItem::Kind::Text && list.text(item) == text) return &item;
    return nullptr;
  }

  SceneExtractor extractor;
  DrawList list;
};

// The whole mapping on one small scene: what is drawn, what is left out, and with which values.
TEST_F(SceneExtractorTest, SceneBecomesTheExpectedDrawItems) {
  AddCamera();
  GameObject& sun = Create("Sun");
  sun.transform().SetRotation(LookRotation({0, -1, 1}));
  auto* light = sun.AddComponent<Light>();
  light->color = {1, 0.9f, 0.8f, 1};
  light->intensity = 1.5f;
  light->shadows = true;
  world().Subsystem<RenderSettings>().ambientLight = {0.2f, 0.25f, 0.3f, 1};

  MeshRenderer& red = AddBox("Red", {1, 0, 0}, {1, 0, 0, 1});
  AddBox("Hidden", {2, 0, 0}, {0, 1, 0, 1}).SetEnabled(false);
  GameObject& inactive = Create("Inactive");
  AddBox("Under inactive", {3, 0, 0}, {0, 0, 1, 1}, &inactive.transform());
  inactive.SetActive(false);
  MeshRenderer& glass = AddBox("Glass", {0, 0, 4}, {0.5f, 0.8f, 1, 0.4f});
  glass.material().transparent = true;
  MeshRenderer& flat = AddBox("Flat", {-2, 0, 0}, {1, 1, 1, 1});
  flat.material().lit = false;

  GameObject& sparks = Create("Sparks");
  auto* ps = sparks.AddComponent<ParticleSystem>();
  ps->main.playOnAwake = false;
  ps->main.simulationSpace = ParticleSimulationSpace::World;
  ps->main.startSize = 0.25f;
  ps->main.startColor = {1, 1, 0, 1};
  ps->Emit(5);

  GameObject& hud = Create("HUD");
  hud.AddComponent<UIPanel>()->SetAlpha(0.5f);
  auto& label = AddWidget<UILabel>(hud, {100, -50}, {200, 80});  // room for both lines at 30
  label.SetText("Gold: 12\nIce: 3");
  label.SetColor({1, 1, 1, 0.8f});
  label.fontSize = 30;

  const DrawList& l = Extract();

  EXPECT_EQ(l.camera.position, Vector3(0, 2, -10));
  EXPECT_FLOAT_EQ(l.camera.fieldOfView, 50);
  EXPECT_FLOAT_EQ(l.camera.nearClip, 0.5f);
  EXPECT_FLOAT_EQ(l.camera.farClip, 200);
  EXPECT_EQ(l.camera.background, (Color{0.1f, 0.2f, 0.3f, 1.0f}));
  EXPECT_NEAR(glm::dot(glm::normalize(l.light.direction), glm::normalize(Vector3(0, -1, 1))), 1.0f, 1e-5f);
  EXPECT_EQ(l.light.color, light->color);
  EXPECT_FLOAT_EQ(l.light.intensity, 1.5f);
  EXPECT_TRUE(l.light.shadows);
  EXPECT_EQ(l.light.ambient, (Color{0.2f, 0.25f, 0.3f, 1.0f}));

  // Red, Glass and Flat; the disabled renderer and the one under an inactive parent are left out.
  ASSERT_EQ(l.meshes().size(), 3u);
  const MeshDraw& r = l.meshes()[0];
  EXPECT_EQ(r.material.color, (Color{1.0f, 0.0f, 0.0f, 1.0f}));
  EXPECT_EQ(r.material.mode, MaterialMode::Lit);
  EXPECT_TRUE(r.castShadows);
  EXPECT_EQ(Vector3(r.model[3]), Vector3(1, 0, 0));
  ASSERT_NE(r.mesh, nullptr);
  EXPECT_EQ(r.mesh->positions.size(), red.drawnMesh()->vertices().size());
  EXPECT_EQ(r.mesh->indices.size(), red.drawnMesh()->triangles().size());
  EXPECT_NE(r.meshId, 0u);
  EXPECT_EQ(l.meshes()[1].material.mode, MaterialMode::Transparent);
  EXPECT_FLOAT_EQ(l.meshes()[1].material.color.a, 0.4f);
  EXPECT_FALSE(l.meshes()[1].castShadows);
  EXPECT_EQ(l.meshes()[2].material.mode, MaterialMode::Unlit);
  // One cube shape shared by every primitive: converted once, drawn three times under one id.
  EXPECT_EQ(l.meshes()[1].meshId, r.meshId);
  EXPECT_EQ(extractor.stats().meshConversions, 1);

  ASSERT_EQ(l.particles().size(), 5u);
  for (const ParticleDraw& p : l.particles()) {
    EXPECT_FLOAT_EQ(p.size, 0.25f);
    EXPECT_EQ(p.color, (Color{1.0f, 1.0f, 0.0f, 1.0f}));
  }

  // The label: half-alpha panel × 0.8, pixels from the screen centre, centred in its rectangle.
  ASSERT_EQ(l.ui().size(), 1u);
  const UiItem* text = FindText("Gold: 12\nIce: 3");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->space, UiSpace::Screen);
  EXPECT_FLOAT_EQ(text->color.a, 0.4f);
  EXPECT_FLOAT_EQ(text->fontSize, 30);
  EXPECT_EQ(text->align, TextAlign::Center);
  EXPECT_EQ(text->verticalAlign, TextVerticalAlign::Middle);
  EXPECT_NEAR(text->position.x, kWidth / 2 + 100, 1e-3f);
  EXPECT_NEAR(text->position.y, kHeight / 2 - 50, 1e-3f);
}

TEST_F(SceneExtractorTest, MeshesConvertOnlyWhenTheirVersionMoves) {
  AddCamera();
  MeshRenderer& box = AddBox("Box", {0, 0, 0}, {1, 1, 1, 1});
  Extract();
  const uint64_t sharedId = list.meshes()[0].meshId;
  // This version belongs to the shared cube mesh. The check at the end compares it with the
  // filter's own copy, whose version must be higher once its vertices have been replaced.
  const uint32_t firstVersion = list.meshes()[0].version;

  Extract();
  // The count covers the latest extraction alone, not a running total, so it drops to 0 when
  // nothing changed and reads 1 after each of the two changes below.
  EXPECT_EQ(extractor.stats().meshConversions, 0) << "a steady frame copies no geometry";

  // Changing the mesh makes the filter's own copy: a new identity for the renderer.
  Mesh& own = box.GetComponent<MeshFilter>()->mesh();
  // No vertex has been edited yet. The conversion comes from the copy itself, which is a mesh the
  // extractor has not met before.
  Extract();
  EXPECT_EQ(extractor.stats().meshConversions, 1);
  const uint64_t ownId = list.meshes()[0].meshId;
  EXPECT_NE(ownId, sharedId);

  // The edit is made on a separate vector and handed back through SetVertices(), which moves the
  // mesh's version and so makes the next extraction convert it again.
  std::vector<Vector3> moved(own.vertices());
  for (Vector3& v : moved) v *= 2.0f;
  own.SetVertices(moved);
  Extract();
  EXPECT_EQ(extractor.stats().meshConversions, 1);
  // An edit keeps the id and raises the version. A new id would mean a different mesh, as when the
  // filter made its copy.
  EXPECT_EQ(list.meshes()[0].meshId, ownId);
  EXPECT_GT(list.meshes()[0].version, firstVersion);
  EXPECT_EQ(list.meshes()[0].mesh->positions[0], moved[0]);
}

TEST_F(SceneExtractorTest, WithoutACameraOnlyScreenUiIsDrawn) {
  AddBox("Box", {0, 0, 0}, {1, 1, 1, 1});
  GameObject& hud = Create("HUD");
  hud.AddComponent<UIPanel>();
  AddWidget<UISprite>(hud, {0, 0}, {10, 10});
  GameObject& sign = Create("Sign");
  // This sprite matches the one on the HUD; only the panel's space differs. World UI needs a
  // camera, as the box does, so just the HUD's sprite remains.
  sign.AddComponent<UIPanel>()->space = UISpace::World;
  AddWidget<UISprite>(sign, {0, 0}, {10, 10});

  Extract();
  EXPECT_TRUE(list.meshes().empty());
  ASSERT_EQ(list.ui().size(), 1u);
  EXPECT_EQ(list.ui()[0].space, UiSpace::Screen);
  EXPECT_FLOAT_EQ(list.light.intensity, 0) << "no light: ambient only";
}

// Screen UI stacks as the pointer router picks: panel depth (canvas sortingOrder), widget depth,
// then hierarchy order; hidden things (alpha 0, empty text, bare touch areas, a disabled panel) are
// left out.
TEST_F(SceneExtractorTest, ScreenUiIsOrderedAndFiltered) {
  GameObject& top = Create("Top panel");
  top.AddComponent<UIPanel>()->SetDepth(5);
  AddWidget<UILabel>(top, {0, 0}, {50, 20}).SetText("top");
  GameObject& low = Create("Low panel");
  low.AddComponent<UIPanel>()->SetDepth(1);
  auto& front = AddWidget<UILabel>(low, {0, 0}, {50, 20});
  front.SetText("low front");
  // A widget's depth counts only inside its panel: this 3 equals the canvas's sortingOrder, yet
  // the label is still drawn before the canvas text, because its panel is at 1.
  front.SetDepth(3);
  AddWidget<UILabel>(low, {0, 0}, {50, 20}).SetText("low back");
  AddWidget<UILabel>(low, {0, 0}, {50, 20}).SetText("low back later");
  auto& invisible = AddWidget<UILabel>(low, {0, 0}, {50, 20});
  invisible.SetText("invisible");
  invisible.SetAlpha(0);
  AddWidget<UILabel>(low, {0, 0}, {50, 20});            // no text
  AddWidget<UIWidget>(low, {0, 0}, {50, 20});           // a touch area
  GameObject& off = Create("Off panel");
  off.AddComponent<UIPanel>()->SetEnabled(false);
  AddWidget<UILabel>(off, {0, 0}, {50, 20}).SetText("off");

  GameObject& canvasObject = Create("Canvas");
  // The sorting order is compared with panel depths on one scale, so 3 puts the canvas between the
  // panels at 1 and 5.
  canvasObject.AddComponent<Canvas>()->sortingOrder = 3;
  canvasObject.AddComponent<CanvasGroup>()->SetAlpha(0.5f);
  GameObject& textObject = Create("Text", &canvasObject.transform());
  auto* tml = textObject.AddComponent<TextMeshLabel>();
  tml->SetText("canvas");
  tml->fontSize = 20;
  tml->color = {1, 1, 1, 0.5f};

  Extract();
  std::vector<std::string> order;
  for (const UiItem& item : list.ui()) order.emplace_back(list.text(item));
  // Panels go first: 1, then the canvas at 3, then 5, whatever order they were created in. Inside
  // the low panel the two labels left at the default depth precede the one at 3 and keep their
  // creation order.
  EXPECT_EQ(order, (std::vector<std::string>{"low back", "low back later", "low front", "canvas", "top"}));
  // Depths in the list rise strictly. Even the two back labels, equal in panel depth and widget
  // depth, get different values, so their order does not hang on how ties are resolved later.
  for (size_t i = 1; i < list.ui().size(); ++i) EXPECT_GT(list.ui()[i].depth, list.ui()[i - 1].depth);
  EXPECT_FLOAT_EQ(FindText("canvas")->color.a, 0.25f) << "graphic alpha × canvas group alpha";
  EXPECT_NEAR(FindText("canvas")->position.x, kWidth / 2, 1e-3f);
}

TEST_F(SceneExtractorTest, QuadsAndTextFollowPivotsAndScale) {
  GameObject& hud = Create("HUD");
  hud.AddComponent<UIPanel>();
  auto& sprite = AddWidget<UISprite>(hud, {-100, 100}, {200, 50});
  sprite.pivot = {0, 1};  // top-left at the transform
  sprite.SetColor({0.2f, 0.3f, 0.4f, 1});
  auto& label = AddWidget<UILabel>(hud, {10, 20}, {100, 40});
  // For text the pivot decides the alignment: {1, 0} means the right and bottom edges sit at the
  // transform. The default pivot in the first test gives Center and Middle.
  label.pivot = {1, 0};
  label.SetText("right");
  label.gameObject().transform().SetLocalScale({2, 2, 1});
  auto& cover = AddWidget<UISprite>(hud, {300, 300}, {1, 1});
  // Overrides both the placement and the size: the 1 x 1 sprite at (300, 300) must come out as 800
  // x 600 from (0, 0).
  cover.fillScreen = true;
  // Below the default depth of the other two widgets, which is why the cover is item 0 although it
  // was created last.
  cover.SetDepth(-1);

  Extract();
  ASSERT_EQ(list.ui().size(), 3u);
  const UiItem& full = list.ui()[0];
  EXPECT_EQ(full.position, Vector2(0, 0));
  EXPECT_EQ(full.size, Vector2(kWidth, kHeight));
  const UiItem& quad = list.ui()[1];
  EXPECT_EQ(quad.kind, UiItem::Kind::Quad);
  // An item's position is its lower-left corner. The transform is at (300, 400) and the pivot {0,
  // 1} puts the top-left corner there, so the corner lies 1 x 50 lower, at (300, 350).
  EXPECT_EQ(quad.position, Vector2(kWidth / 2 - 100, kHeight / 2 + 50));
  EXPECT_EQ(quad.size, Vector2(200, 50));
  EXPECT_EQ(quad.color, (Color{0.2f, 0.3f, 0.4f, 1.0f}));
  const UiItem* text = FindText("right");
  EXPECT_EQ(text->align, TextAlign::Right);
  EXPECT_EQ(text->verticalAlign, TextVerticalAlign::Bottom);
  EXPECT_FLOAT_EQ(text->fontSize, 40) << "20 px scaled by 2";
  // Text keeps the transform's own point, (410, 320), with no shift by the label's size, since the
  // alignment already says which side of the point the text lies on.
  EXPECT_EQ(text->position, Vector2(kWidth / 2 + 10, kHeight / 2 + 20));
}

// World-space items take their panel's (or root canvas's) matrix, so a panel's items sort together.
TEST_F(SceneExtractorTest, WorldUiSharesThePanelMatrix) {
  AddCamera();
  GameObject& sign = Create("Sign");
  sign.transform().SetPosition({3, 2, 5});
  // One panel unit becomes 0.01 world units, so the 220 x 60 sprite is 2.2 x 0.6 in the world. The
  // scale must appear in the matrix and not in the items' numbers.
  sign.transform().SetLocalScale(Vector3(0.01f));
  sign.AddComponent<UIPanel>()->space = UISpace::World;
  AddWidget<UISprite>(sign, {0, 0}, {220, 60});
  auto& label = AddWidget<UILabel>(sign, {0, 10}, {220, 60});
  label.SetText("Market");
  label.fontSize = 40;

  GameObject& board = Create("Board");
  board.transform().SetPosition({-4, 1, 6});
  board.AddComponent<Canvas>()->renderMode = Canvas::RenderMode::WorldSpace;
  // The test adds no RectTransform by hand: the object has one once the Canvas is on it, and the
  // same goes for the Image below.
  board.GetComponent<RectTransform>()->sizeDelta = {2, 1};
  GameObject& image = Create("Image", &board.transform());
  image.AddComponent<Image>()->color = {0, 0, 0, 1};
  image.GetComponent<RectTransform>()->sizeDelta = {2, 1};

  Extract();
  ASSERT_EQ(list.ui().size(), 3u);
  const Matrix4x4 signMatrix = sign.transform().localToWorldMatrix();
  const UiItem& back = list.ui()[0];
  EXPECT_EQ(back.space, UiSpace::World);
  EXPECT_EQ(back.model, signMatrix);
  // Positions and sizes stay in panel units: a sprite 220 wide and centred on the panel starts at
  // -110. Scaling them here too would apply the 0.01 twice, as the model matrix already holds it.
  EXPECT_NEAR(back.position.x, -110, 1e-3f);
  EXPECT_NEAR(back.size.y, 60, 1e-3f);
  const UiItem* text = FindText("Market");
  EXPECT_EQ(text->model, signMatrix);
  EXPECT_NEAR(text->position.y, 10, 1e-3f);
  // The font size stays at 40 for the same reason, whereas screen text has its transform's scale
  // multiplied in.
  EXPECT_NEAR(text->fontSize, 40, 1e-3f);
  const UiItem& img = list.ui()[2];
  EXPECT_EQ(img.model, board.transform().localToWorldMatrix());
  EXPECT_NEAR(img.size.x, 2, 1e-5f);
}

// A sign behind the camera, or far off to the side, costs nothing; one at the view's edge still shows.
TEST_F(SceneExtractorTest, WorldUiOutOfViewIsLeftOut) {
  AddCamera();
  for (Vector3 at : {Vector3(0, 2, -30), Vector3(300, 2, 5), Vector3(0, 2, 5)}) {
    GameObject& sign = Create("Sign");
    sign.transform().SetPosition(at);
    sign.transform().SetLocalScale(Vector3(0.01f));
    sign.AddComponent<UIPanel>()->space = UISpace::World;
    AddWidget<UILabel>(sign, {0, 0}, {220, 60}).SetText(at.z > 0 && at.x == 0 ? "Seen" : "Unseen");
  }
  GameObject& edge = Create("Edge");
  edge.transform().SetPosition({7, 2, 0});  // its centre past the right edge (6.2 away), its left end inside
  edge.AddComponent<Canvas>()->renderMode = Canvas::RenderMode::WorldSpace;
  GameObject& image = Create("Image", &edge.transform());
  image.AddComponent<Image>();
  image.GetComponent<RectTransform>()->sizeDelta = {2, 1};
  Extract();
  ASSERT_EQ(list.ui().size(), 2u);
  EXPECT_NE(FindText("Seen"), nullptr);
  EXPECT_EQ(FindText("Unseen"), nullptr);
}

TEST_F(SceneExtractorTest, ExtractionChangesNoGameState) {
  AddCamera();
  MeshRenderer& box = AddBox("Box", {1, 2, 3}, {1, 1, 1, 1});
  // Read through sharedMesh(), because mesh() would itself make the copy whose absence is checked
  // below.
  const Mesh* mesh = box.GetComponent<MeshFilter>()->sharedMesh().get();
  const uint64_t version = mesh->version();
  const engine::Material* material = box.sharedMaterial();
  // The first call converts the mesh and the second finds it already converted; neither path may
  // touch the components.
  Extract();
  Extract();
  EXPECT_EQ(box.GetComponent<MeshFilter>()->sharedMesh().get(), mesh) << "no own copy was made";
  EXPECT_EQ(mesh->version(), version);
  EXPECT_EQ(box.sharedMaterial(), material);
  EXPECT_EQ(box.gameObject().transform().position(), Vector3(1, 2, 3));
}

// A level shows more as it is played (a building's blocks switched on, a label's text growing): the list
// was sized for them by the first extraction, so drawing them does not grow it.
TEST_F(SceneExtractorTest, ListHasRoomForWhatTheSceneHoldsHidden) {
  AddCamera();
  AddBox("Shown", {0, 0, 0}, {1, 1, 1, 1});
  GameObject& hidden = Create("Hidden blocks");
  for (int i = 0; i < 20; ++i) AddBox("Block", {0.25f * static_cast<float>(i), 0, 0}, {1, 1, 1, 1}, &hidden.transform());
  GameObject& ui = Create("HUD");
  auto& label = AddWidget<UILabel>(ui, {0, 0}, {200, 40});
  label.SetText("1");
  hidden.SetActive(false);
  Extract();
  const size_t meshRoom = list.meshes().capacity();
  const size_t textRoom = list.textBytes().capacity();
  EXPECT_GE(meshRoom, 21u);

  hidden.SetActive(true);
  label.SetText("10");
  Extract();
  EXPECT_EQ(list.meshes().size(), 21u);
  EXPECT_EQ(list.meshes().capacity(), meshRoom) << "the blocks' draws had room";
  EXPECT_EQ(list.textBytes().capacity(), textRoom) << "the longer text had room";
}

// The camera (at z -10, looking along +z) sees what is in front of it; a caster off screen still goes to
// the shadow pass while the shadow map's box (40 units ahead of the camera, the light's side of it)
// holds it, and nothing goes that neither sees.
TEST_F(SceneExtractorTest, LeavesOutWhatNeitherTheCameraNorTheShadowMapSees) {
  AddCamera();
  AddBox("Ahead", {0, 0, 0}, {1, 1, 1, 1});
  AddBox("Beside", {14, 0, 5}, {1, 1, 1, 1});   // off screen to the right, inside the shadow map's box
  AddBox("Far", {500, 0, 0}, {1, 1, 1, 1});     // far off to the side
  AddBox("Behind", {0, 0, -300}, {1, 1, 1, 1});  // well behind the camera
  Extract();
  ASSERT_EQ(list.meshes().size(), 1u) << "no light, no shadows: only what the camera sees";
  EXPECT_TRUE(list.meshes()[0].inView);
  EXPECT_EQ(extractor.stats().culled, 3);

  GameObject& sun = Create("Sun");
  sun.transform().SetRotation(LookRotation({0, -1, 1}));
  sun.AddComponent<Light>()->shadows = true;
  Extract();
  ASSERT_EQ(list.meshes().size(), 2u);
  EXPECT_TRUE(list.meshes()[0].inView);
  EXPECT_FALSE(list.meshes()[1].inView) << "the caster beside the view casts its shadow only";
  EXPECT_EQ(extractor.stats().culled, 2);
}

}  // namespace
}  // namespace engine::gl
