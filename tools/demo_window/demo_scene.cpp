/*
 * Builds a small scene entirely in code and hands the builder to the scene manager under a fixed
 * name. The builder makes one root and hangs everything else below it, using two helpers that
 * create an object, place it and fill in its box or widget settings. After that, two small
 * behaviours keep the scene live: one turns boxes, the other re-places screen widgets from the
 * current screen size. The camera is made early because the world-space label copies its rotation.
 */
#include "tools/demo_window/demo_scene.h"

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/mono_behaviour.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/fx/audio_listener.h"
#include "engine/fx/particle_system.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_sprite.h"

namespace frostpick {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// Turns its object about the vertical axis, so the frame is never still.
class Spin final : public engine::MonoBehaviour {
 public:
  float degreesPerSecond = 0;
  void Update() override {
    // The new turn multiplies from the left, so the axis stays upright however the object is
    // tilted. Scaling by the frame time keeps the speed independent of frame rate: 20 degrees per
    // second over a 1/60 s frame is a third of a degree.
    auto& t = gameObject().transform();
    t.SetRotation(engine::AngleAxis(degreesPerSecond * engine::Time::deltaTime(), engine::vec::up) * t.rotation());
  }
};

// Keeps a screen-space widget at a fixed pixel offset from a corner of the screen (widget positions
// are pixels from the screen's centre, so they move when the window is resized).
class PinToScreen final : public engine::MonoBehaviour {
 public:
  Vector2 corner{0, 1};  // (0,1) top-left, (0.5,0) bottom centre, ...
  Vector2 offset{0.0f};  // pixels, y up
  // The screen size is read again each frame, so a resize is followed without an event. Build sets
  // corner and offset after AddComponent returns, so an Awake run inside that call would see the
  // defaults, and this pass applies the final values.
  void LateUpdate() override { Place(); }
  void Awake() override { Place(); }

 private:
  void Place() {
    const Vector2 screen(static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height()));
    // Subtracting a half moves the origin from the bottom-left corner to the centre. On a 1280x720
    // screen, corner (0,1) with offset (20,-20) gives (-640+20, 360-20) = (-620, 340).
    const Vector2 p = (corner - Vector2(0.5f)) * screen + offset;
    gameObject().transform().SetLocalPosition({p.x, p.y, 0});
  }
};

// A position is the cube's centre, so a box of size s rests on the ground at y = s/2, as the ice
// block does with 1.5 and 0.75. A zero spin adds no Spin component at all.
void Box(GameObject& root, const char* name, Vector3 position, float size, Color color, float spin,
         bool transparent = false) {
  GameObject& box = engine::CreatePrimitive(engine::PrimitiveType::Cube, name, &root.transform());
  box.transform().SetPosition(position);
  box.transform().SetLocalScale(Vector3(size));
  auto& m = box.GetComponent<engine::MeshRenderer>()->material();
  m.color = color;
  m.transparent = transparent;
  if (spin != 0) box.AddComponent<Spin>()->degreesPerSecond = spin;
}

// Returns the widget so the caller can set what only its type has, such as a label's text.
// Fractions of a size are cut off by the casts to int.
template <class W>
W& Widget(GameObject& parent, const char* name, Vector2 position, Vector2 size, Vector2 pivot, Color color,
          int depth) {
  GameObject& g = GameObject::Create(name, &parent.transform());
  g.transform().SetLocalPosition({position.x, position.y, 0});
  W& w = *g.AddComponent<W>();
  w.SetSize(static_cast<int>(size.x), static_cast<int>(size.y));
  w.pivot = pivot;
  w.SetColor(color);
  w.SetDepth(depth);
  return w;
}

void Build(engine::Scene& scene) {
  GameObject& root = scene.CreateRoot("Demo");
  const Vector3 eye{0, 6.5f, -11};

  GameObject& cam = GameObject::Create("Main Camera", &root.transform());
  cam.SetTag("MainCamera");
  cam.transform().SetPositionAndRotation(eye, engine::LookRotation(Vector3(0, 0.5f, 2) - eye));
  cam.AddComponent<engine::Camera>()->fieldOfView = 55;
  cam.AddComponent<engine::AudioListener>();

  GameObject& sun = GameObject::Create("Sun", &root.transform());
  sun.transform().SetRotation(engine::LookRotation({0.45f, -1.0f, 0.6f}));
  sun.AddComponent<engine::Light>()->shadows = true;

  GameObject& ground = engine::CreatePrimitive(engine::PrimitiveType::Plane, "Ground", &root.transform());
  ground.transform().SetLocalScale({4, 1, 4});
  ground.GetComponent<engine::MeshRenderer>()->material().color = {0.42f, 0.62f, 0.36f, 1};

  Box(root, "Ice block", {-3.2f, 0.75f, 2.0f}, 1.5f, {0.62f, 0.86f, 1.0f, 1}, 20);
  Box(root, "Red box", {0.0f, 1.0f, 4.0f}, 2, {0.86f, 0.36f, 0.26f, 1}, -12);
  Box(root, "Gold box", {3.4f, 0.6f, 1.2f}, 1.2f, {0.95f, 0.78f, 0.25f, 1}, 35);
  // An alpha of 0.45 comes with the transparent flag, which Box does not derive from the colour.
  // Its centre is 0.02 above half its size, leaving a thin gap over the ground.
  Box(root, "Glass box", {1.6f, 0.52f, -1.5f}, 1, {0.7f, 0.9f, 1.0f, 0.45f}, 0, true);

  GameObject& snow = GameObject::Create("Snow", &root.transform());
  snow.transform().SetPosition({-3.2f, 1.6f, 2.0f});
  auto* ps = snow.AddComponent<engine::ParticleSystem>();
  ps->main.startLifetime = {2.5f, 4.0f};
  ps->main.startSpeed = {0.2f, 0.5f};
  ps->main.startSize = {0.12f, 0.2f};
  ps->main.startColor = {1, 1, 1, 0.85f};
  ps->main.simulationSpace = engine::ParticleSimulationSpace::World;
  ps->emission.rateOverTime = 12;
  ps->emission.bursts = {{0, 24, 1, 0.01f}};
  ps->shape.type = engine::ParticleShapeType::Sphere;
  ps->shape.radius = 2.2f;

  // A label over the ice block facing the camera; 100 units to the metre.
  GameObject& tag = GameObject::Create("Ice label", &root.transform());
  // The rotation is copied once, so the camera must already be aimed, and the label would not
  // follow a camera that turned later.
  tag.transform().SetPositionAndRotation({-3.2f, 2.2f, 2.0f}, cam.transform().rotation());
  tag.transform().SetLocalScale(Vector3(0.01f));
  tag.AddComponent<engine::UIPanel>()->space = engine::UISpace::World;
  Widget<engine::UISprite>(tag, "Back", {0, 0}, {220, 64}, {0.5f, 0.5f}, {0.1f, 0.12f, 0.2f, 0.8f}, 0);
  // Text and backing share the same position and size, so depth 1 against 0 is what orders them.
  auto& iceText = Widget<engine::UILabel>(tag, "Text", {0, 0}, {220, 64}, {0.5f, 0.5f}, {1, 1, 1, 1}, 1);
  iceText.SetText("Ice block");
  iceText.fontSize = 40;

  GameObject& hud = GameObject::Create("HUD", &root.transform());
  hud.AddComponent<engine::UIPanel>();
  GameObject& title = GameObject::Create("Title", &hud.transform());
  auto* pin = title.AddComponent<PinToScreen>();
  // kTitleTop counts down from the top edge while offsets have y up, hence the minus sign.
  pin->offset = {DemoScene::kTitleLeft, -DemoScene::kTitleTop};
  const Vector2 topLeft{0, 1};
  Widget<engine::UISprite>(title, "Panel", {0, 0}, {DemoScene::kTitleWidth, DemoScene::kTitleHeight}, topLeft,
                           {0.08f, 0.1f, 0.16f, 0.95f}, 0);
  // The margins are even: 16 pixels left and right (440 - 32 = 408 wide), 10 above and 96 - 10 -
  // 76 = 10 below.
  auto& text = Widget<engine::UILabel>(title, "Text", {16, -10}, {DemoScene::kTitleWidth - 32, 76}, topLeft,
                                       {1, 1, 1, 1}, 1);
  text.SetText("Frostpick\nwindow demo");
  text.fontSize = 36;

  GameObject& hint = GameObject::Create("Hint", &hud.transform());
  auto* hintPin = hint.AddComponent<PinToScreen>();
  hintPin->corner = {0.5f, 0};
  hintPin->offset = {0, 24};
  auto& hintText = Widget<engine::UILabel>(hint, "Text", {0, 0}, {900, 30}, {0.5f, 0}, {1, 1, 1, 0.9f}, 0);
  // A hex escape swallows every hex digit after it, so the space behind \xB7 also ends the escape;
  // keep it when editing the text.
  hintText.SetText("Drag to steer \xC2\xB7 Esc pauses \xC2\xB7 F1 overlay");
  hintText.fontSize = 22;
}

}  // namespace

void DemoScene::Register(engine::SceneManager& scenes) { scenes.RegisterScene(std::string(kName), Build); }

}  // namespace frostpick
