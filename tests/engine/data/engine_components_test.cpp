// Every engine component a scene places, read from one content file: the fields reach the
// components, and the components work with them.
//
// Contents: EngineComponentsTest (the test content folder) · every component's fields from a scene · every
// component registered and creatable · bad fields refused · range checks on waking · named assets ·
// copies keeping their assets · bit masks round-tripping.
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/core/scene.h"
#include "engine/data/instantiate.h"
#include "engine/data/prefab_library.h"
#include "engine/data/record.h"
#include "engine/data/reflection.h"
#include "engine/data/internal/scene_file.h"
#include "engine/fx/audio_clip_library.h"
#include "engine/fx/audio_listener.h"
#include "engine/fx/audio_source.h"
#include "engine/fx/particle_system.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/physics/spring_joint_2d.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/floating_joystick.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_mesh_label.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_event_trigger.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_sprite.h"
#include "tests/engine/data/content_fixture.h"

namespace engine {
namespace {

// Clips are held in a static library that outlives a single test, so this fixture empties it
// before and after each one. Without that, the "Beep" clip registered in one test would still be
// found by name in the next.
class EngineComponentsTest : public fixtures::ContentTest {
 protected:
  void SetUp() override {
    ContentTest::SetUp();  // controllers and clips come from the same content folder as the scenes
    AudioClipLibrary::Clear();
  }
  // The reverse of SetUp: the clips go first, then the base fixture takes down the world and the
  // content folder settings it made.
  void TearDown() override {
    AudioClipLibrary::Clear();
    ContentTest::TearDown();
  }
  // "Root" or "Root/Child/...", as content files name objects.
  GameObject& Get(std::string_view path) {
    // Only the first slash splits the path. "Hud/Panel" gives slash 3, so "Hud" is looked up among
    // the scene's objects and "Panel" below it; deeper paths go to Transform::Find in one piece.
    // With no slash, find gives npos and substr(0, npos) is the whole name.
    const size_t slash = path.find('/');
    GameObject* g = GameObject::Find(path.substr(0, slash));
    if (g && slash != std::string_view::npos) {
      Transform* t = g->transform().Find(path.substr(slash + 1));
      // A missing child sets the pointer back to null, so a missing root and a missing child are
      // reported by the same failure, with the full path.
      g = t ? &t->gameObject() : nullptr;
    }
    if (!g) ADD_FAILURE() << "no object " << path;
    return *g;
  }
  // Loads `text` as a scene file into the active scene and wakes it.
  std::vector<GameObject*> LoadInline(const std::string& text) {
    // Loading only builds detached trees; nothing is in the scene until AddRoot below. That split
    // lets a load error return before any object has woken.
    LoadedTrees trees = LoadContentText(text, "inline.json", ContentFileKind::Scene, PrefabLibrary::Current());
    std::vector<GameObject*> out;
    if (trees.error) {
      ADD_FAILURE() << trees.error->Text();
      // The empty result is why callers assert the number of roots before they index into it.
      return out;
    }
    // Ownership of each root moves to the scene, and the returned pointers only borrow. They
    // follow the order of "objects" in the text, which callers rely on when they use roots[0],
    // roots[1] and so on.
    for (auto& root : trees.roots) out.push_back(&world().scenes().activeScene().AddRoot(std::move(root)));
    return out;
  }
};

// Pointers are checked with ASSERT because the lines after them dereference, while values use
// EXPECT so that one run lists every field that came out wrong.
TEST_F(EngineComponentsTest, EveryEngineComponentTakesItsFieldsFromAScene) {
  world().scenes().LoadScene("EngineComponents");
  // The streamed text is evaluated only when the assertion fails, so front() is not called on an
  // empty log.
  ASSERT_EQ(log().Count(LogLevel::Error), 0) << log().entries().front().text;
  // Frames have to run before the checks below that depend on physics and playback. Counting
  // errors before and after the step tells a loading error from one raised while running.
  Step(2);
  ASSERT_EQ(log().Count(LogLevel::Error), 0) << log().entries().front().text;

  auto* camera = Get("Main Camera").GetComponent<Camera>();
  ASSERT_NE(camera, nullptr);
  EXPECT_FLOAT_EQ(camera->fieldOfView, 40);
  EXPECT_FLOAT_EQ(camera->nearClipPlane, 0.5f);
  EXPECT_FLOAT_EQ(camera->farClipPlane, 200);
  EXPECT_FLOAT_EQ(camera->rect.x, 0.25f);
  EXPECT_FLOAT_EQ(camera->rect.width, 0.5f);
  EXPECT_FLOAT_EQ(camera->rect.height, 1) << "record members left out keep their defaults";
  EXPECT_EQ(camera->backgroundColor, (Color{0.1f, 0.2f, 0.3f, 1}));
  EXPECT_EQ(camera->depth, 2);
  // Every bit but bit 8 is set, which is 4294967039. That is above the largest signed 32-bit
  // value, so the field has to be read as unsigned.
  EXPECT_EQ(camera->cullingMask, ~(1u << 8));
  EXPECT_EQ(camera->depthTextureMode, kDepthTextureDepth);
  EXPECT_EQ(Camera::main(), camera);
  EXPECT_NE(Get("Main Camera").GetComponent<AudioListener>(), nullptr);

  auto* light = Get("Sun").GetComponent<Light>();
  ASSERT_NE(light, nullptr);
  EXPECT_EQ(light->type, LightType::Point);
  EXPECT_EQ(light->color, (Color{1, 0.9f, 0.8f, 1}));
  EXPECT_FLOAT_EQ(light->intensity, 2);
  EXPECT_FLOAT_EQ(light->range, 30);
  EXPECT_TRUE(light->shadows);

  GameObject& crate = Get("Crate");
  auto* filter = crate.GetComponent<MeshFilter>();
  // Both conditions are needed: the filter must exist, and its mesh name must have resolved to a
  // mesh.
  ASSERT_TRUE(filter && filter->sharedMesh());
  EXPECT_EQ(filter->sharedMesh()->vertexCount(), 24);
  // This compares pointers, not shapes: the filter must hold the very mesh the library hands out,
  // not an equal copy.
  EXPECT_EQ(filter->sharedMesh(), SharedPrimitiveMesh(PrimitiveType::Cube)) << "named meshes are shared";
  auto* renderer = crate.GetComponent<MeshRenderer>();
  ASSERT_TRUE(renderer && renderer->sharedMaterial());
  // The renderer has no mesh of its own in this check; it draws the one held by the MeshFilter on
  // the same object.
  EXPECT_EQ(renderer->drawnMesh(), filter->sharedMesh().get());
  EXPECT_EQ(renderer->sharedMaterial()->color, (Color{0.2f, 0.6f, 1, 0.5f}));
  EXPECT_FALSE(renderer->sharedMaterial()->lit);
  EXPECT_TRUE(renderer->sharedMaterial()->transparent);
  auto* box = crate.GetComponent<BoxCollider>();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->size(), Vector3(2, 3, 4));
  EXPECT_EQ(box->center(), Vector3(0, 0.5f, 0));
  // Extents are half the size, so (2, 3, 4) becomes (1, 1.5, 2). The bounds are in world space:
  // the local center has x 0, so the 3 comes from the object's position, while y 0.5 comes from
  // the local center. Physics does the arithmetic, hence the tolerances.
  const Bounds placed = box->bounds();
  EXPECT_NEAR(placed.extents.x, 1, 1e-3) << "the size reached physics";
  EXPECT_NEAR(placed.extents.y, 1.5, 1e-3);
  EXPECT_NEAR(placed.extents.z, 2, 1e-3);
  EXPECT_NEAR(placed.center.x, 3, 1e-3);
  EXPECT_NEAR(placed.center.y, 0.5, 1e-3);
  auto* body = crate.GetComponent<Rigidbody>();
  ASSERT_NE(body, nullptr);
  EXPECT_FLOAT_EQ(body->mass(), 5);
  EXPECT_FLOAT_EQ(body->drag(), 0.5f);
  EXPECT_FLOAT_EQ(body->angularDrag(), 0.25f);
  EXPECT_TRUE(body->isKinematic());
  EXPECT_FALSE(body->useGravity());
  EXPECT_EQ(body->constraints(), unsigned(kFreezeRotation));
  // The content lists the collider and the body as separate components; waking them on one object
  // is what links them.
  EXPECT_EQ(box->attachedRigidbody(), body);
  EXPECT_NEAR(body->position().y, 0, 1e-4) << "kinematic: it did not fall";

  GameObject& ball = Get("Ball");
  auto* sphere = ball.GetComponent<SphereCollider>();
  ASSERT_NE(sphere, nullptr);
  EXPECT_FLOAT_EQ(sphere->radius(), 1.5f);
  EXPECT_TRUE(sphere->isTrigger());
  // For a sphere the half width equals the radius, so this shows that the 1.5 reached the physics
  // shape and not just the field.
  EXPECT_NEAR(sphere->bounds().extents.x, 1.5, 1e-3);
  auto* capsule = ball.GetComponent<CapsuleCollider>();
  ASSERT_NE(capsule, nullptr);
  // A component that is switched off still takes its fields, so it is ready with the right shape
  // if code enables it later.
  EXPECT_FALSE(capsule->enabled());
  EXPECT_FLOAT_EQ(capsule->radius(), 0.25f);
  EXPECT_FLOAT_EQ(capsule->height(), 3);
  EXPECT_EQ(capsule->direction(), 2);

  GameObject& avatar = Get("Avatar");
  auto* animator = avatar.GetComponent<Animator>();
  ASSERT_NE(animator, nullptr);
  // controllerName is the plain string from the content, and controller() is the asset found by
  // it. The state name then shows that the controller was put to use, not merely loaded.
  EXPECT_EQ(animator->controllerName, "Blink");
  ASSERT_NE(animator->controller(), nullptr);
  EXPECT_EQ(animator->GetCurrentStateName(0), "Idle");
  EXPECT_FLOAT_EQ(animator->speed, 1.5f);
  auto* source = avatar.GetComponent<AudioSource>();
  ASSERT_NE(source, nullptr);
  ASSERT_NE(source->clip, nullptr) << "the clip came from content/audio/Tick.wav";
  EXPECT_EQ(source->clip->name(), "Tick");
  EXPECT_EQ(source->clip->samples(), 441);
  EXPECT_TRUE(source->isPlaying()) << "playOnAwake with a clip found by name";
  EXPECT_FLOAT_EQ(source->volume, 0.5f);
  EXPECT_FLOAT_EQ(source->pitch, 1.25f);
  EXPECT_TRUE(source->loop);
  EXPECT_EQ(source->priority, 10);
  EXPECT_FLOAT_EQ(source->spatialBlend, 1);
  auto* particles = avatar.GetComponent<ParticleSystem>();
  ASSERT_NE(particles, nullptr);
  EXPECT_FLOAT_EQ(particles->main.duration, 2);
  EXPECT_FALSE(particles->main.looping);
  EXPECT_FLOAT_EQ(particles->main.startLifetime.min, 1);
  EXPECT_FLOAT_EQ(particles->main.startLifetime.max, 2);
  EXPECT_FLOAT_EQ(particles->main.startSpeed.min, 5) << "record members left out keep their defaults";
  EXPECT_EQ(particles->main.simulationSpace, ParticleSimulationSpace::World);
  EXPECT_EQ(particles->main.maxParticles, 50);
  EXPECT_FLOAT_EQ(particles->emission.rateOverTime, 0);
  // An ASSERT, because the next lines index the second burst.
  ASSERT_EQ(particles->emission.bursts.size(), 2u);
  EXPECT_EQ(particles->emission.bursts[1].cycles, 2);
  EXPECT_FLOAT_EQ(particles->emission.bursts[1].interval, 0.01f);
  EXPECT_EQ(particles->shape.type, ParticleShapeType::Sphere);
  EXPECT_TRUE(particles->isStopped()) << "playOnAwake false";
  // The system was told not to play on waking, so it must be started here. The emission rate is 0,
  // so only bursts can add particles, which makes an exact count of 7 possible. The shortest
  // lifetime is 1, so none has expired after one step.
  particles->Play();
  Step();
  EXPECT_EQ(particles->particleCount(), 7) << "the first burst fired";

  auto* panel = Get("Widgets").GetComponent<UIPanel>();
  ASSERT_NE(panel, nullptr);
  EXPECT_FLOAT_EQ(panel->alpha(), 0.5f);
  EXPECT_EQ(panel->depth(), 3);
  EXPECT_EQ(panel->space, UISpace::World);
  // The file names an object, and the loader turned that into a reference to the Camera component
  // on it, the same one fetched at the top of the test.
  EXPECT_EQ(panel->camera.get(), camera);
  auto* touch = Get("Widgets/Touch").GetComponent<UIWidget>();
  ASSERT_NE(touch, nullptr);
  EXPECT_EQ(touch->pivot, Vector2(0, 1));
  EXPECT_TRUE(touch->fillScreen);
  EXPECT_EQ(touch->depth(), 4);
  EXPECT_EQ(touch->width(), 300);
  EXPECT_EQ(touch->height(), 50);
  // The panel's alpha of 0.5 carries down to the widgets below it, so the final alpha differs from
  // what the widget would show on its own.
  EXPECT_FLOAT_EQ(touch->finalAlpha(), 0.5f);
  EXPECT_NE(Get("Widgets/Touch").GetComponent<UIEventTrigger>(), nullptr);
  auto* title = Get("Widgets/Title").GetComponent<UILabel>();
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->text(), "Frozen");
  EXPECT_EQ(title->fontSize, 32);
  EXPECT_EQ(title->color(), (Color{1, 0, 0, 1}));
  auto* icon = Get("Widgets/Icon").GetComponent<UISprite>();
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->atlas, "Ui");
  EXPECT_EQ(icon->spriteName, "Gold");
  EXPECT_EQ(icon->width(), 64);
  // The button sits on the same object as the sprite, and that is the widget it tints: the color
  // checked below was written by the button, not read from the sprite's own fields.
  auto* iconButton = Get("Widgets/Icon").GetComponent<UIButton>();
  ASSERT_NE(iconButton, nullptr);
  EXPECT_FALSE(iconButton->isEnabled());
  EXPECT_EQ(icon->color(), (Color{0.2f, 0.2f, 0.2f, 1})) << "a disabled button tints its widget on wake";

  GameObject& hud = Get("Hud");
  auto* canvas = hud.GetComponent<Canvas>();
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(canvas->sortingOrder, 5);
  EXPECT_TRUE(canvas->isScreenSpace());
  auto* scaler = hud.GetComponent<CanvasScaler>();
  ASSERT_NE(scaler, nullptr);
  EXPECT_EQ(scaler->uiScaleMode, CanvasScaler::ScaleMode::ScaleWithScreenSize);
  EXPECT_EQ(scaler->referenceResolution, Vector2(1080, 1920));
  // The screen is half the reference size on both axes, 540 / 1080 and 960 / 1920, so the factor
  // is 0.5.
  EXPECT_FLOAT_EQ(scaler->ComputeScaleFactor(540, 960, 96), 0.5f) << "matches the height";
  auto* group = hud.GetComponent<CanvasGroup>();
  ASSERT_NE(group, nullptr);
  EXPECT_FLOAT_EQ(group->alpha(), 0.75f);
  EXPECT_FALSE(group->interactable);
  EXPECT_FALSE(group->blocksRaycasts);
  EXPECT_TRUE(group->ignoreParentGroups);
  auto* stick = hud.GetComponent<FloatingJoystick>();
  ASSERT_NE(stick, nullptr);
  EXPECT_FLOAT_EQ(stick->handleRange, 80);
  EXPECT_FLOAT_EQ(stick->deadZone, 0.1f);
  EXPECT_EQ(stick->axisOptions, FloatingJoystick::AxisOptions::Horizontal);
  EXPECT_TRUE(stick->snapX && stick->snapY);
  GameObject& hudPanel = Get("Hud/Panel");
  auto* rect = hudPanel.GetComponent<RectTransform>();
  ASSERT_NE(rect, nullptr);
  EXPECT_EQ(rect->anchorMax, Vector2(1, 0.5f));
  EXPECT_EQ(rect->pivot, Vector2(0.5f, 0));
  EXPECT_EQ(rect->sizeDelta, Vector2(-20, 0));
  // An Image adds a RectTransform when its object has none, as Hud/Sell shows further down. Here
  // the file lists one, so a count of 1 proves that the image reused it and did not add a second.
  EXPECT_EQ(hudPanel.GetComponents<RectTransform>().size(), 1u) << "the image found the listed RectTransform";
  auto* image = hudPanel.GetComponent<Image>();
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->sprite, "Panel");
  EXPECT_EQ(image->color, (Color{0, 0, 0, 0.5f}));
  EXPECT_FALSE(image->raycastTarget);
  // The canvas is on the parent object, so the image has to find it by looking up the hierarchy.
  EXPECT_EQ(image->canvas(), canvas);
  EXPECT_NE(hudPanel.GetComponent<EventTrigger>(), nullptr);
  auto* sell = Get("Hud/Sell").GetComponent<Button>();
  ASSERT_NE(sell, nullptr);
  EXPECT_FALSE(sell->interactable);
  EXPECT_NE(Get("Hud/Sell").GetComponent<RectTransform>(), nullptr) << "an image adds one when the file lists none";
  auto* gold = Get("Hud/Gold").GetComponent<TextMeshLabel>();
  ASSERT_NE(gold, nullptr);
  EXPECT_EQ(gold->text(), "120");
  EXPECT_FLOAT_EQ(gold->fontSize, 48);
  EXPECT_TRUE(gold->raycastTarget) << "the file's value wins over the constructor's";

  GameObject& rope = Get("Rope");
  auto* anchorBody = rope.GetComponent<Rigidbody2D>();
  ASSERT_NE(anchorBody, nullptr);
  EXPECT_EQ(anchorBody->bodyType(), RigidbodyType2D::Static);
  EXPECT_FLOAT_EQ(anchorBody->mass(), 3);
  EXPECT_FLOAT_EQ(anchorBody->gravityScale(), 0);
  EXPECT_FLOAT_EQ(anchorBody->drag(), 1);
  EXPECT_FLOAT_EQ(anchorBody->angularDrag(), 2);
  EXPECT_TRUE(anchorBody->freezeRotation());
  auto* circle = rope.GetComponent<CircleCollider2D>();
  ASSERT_NE(circle, nullptr);
  EXPECT_FLOAT_EQ(circle->radius(), 0.75f);
  EXPECT_EQ(circle->offset(), Vector2(0.5f, 0));
  // With the object at the origin, radius 0.75 and offset 0.5 cover x from -0.25 to 1.25, so 1.2
  // is inside and -0.4 is outside. If the offset were lost the range would be -0.75 to 0.75 and
  // both answers would flip.
  EXPECT_TRUE(circle->OverlapPoint({1.2f, 0})) << "radius and offset reached physics";
  EXPECT_FALSE(circle->OverlapPoint({-0.4f, 0}));
  GameObject& weight = Get("Rope/Weight");
  auto* polygon = weight.GetComponent<PolygonCollider2D>();
  ASSERT_NE(polygon, nullptr);
  EXPECT_EQ(polygon->points().size(), 3u);
  EXPECT_TRUE(polygon->isTrigger());
  auto* joint = weight.GetComponent<SpringJoint2D>();
  ASSERT_NE(joint, nullptr);
  // The reference crosses objects: the joint is on the child, and the body it connects to is on
  // the parent.
  EXPECT_EQ(joint->connectedBody(), anchorBody);
  EXPECT_EQ(joint->anchor(), Vector2(0, 0.5f));
  // Setting the distance field has a side effect: automatic distance goes off, otherwise the 2.5
  // would be replaced by a measured one. A joint given no distance stays automatic, as the range
  // test further down checks.
  EXPECT_FALSE(joint->autoConfigureDistance()) << "a distance given in content is used, as SetDistance would";
  EXPECT_FLOAT_EQ(joint->distance(), 2.5f);
  EXPECT_FLOAT_EQ(joint->dampingRatio(), 0.3f);
  EXPECT_FLOAT_EQ(joint->frequency(), 4);
  EXPECT_TRUE(joint->enableCollision());
  EXPECT_TRUE(joint->inPhysics());
  // Counted once more because Play and the extra step ran after the last check.
  EXPECT_EQ(log().Count(LogLevel::Error), 0) << log().entries().front().text;
}

// Content names components by string, so a class that is compiled but not registered could not be
// placed. A new engine component belongs in this list.
TEST_F(EngineComponentsTest, EveryEngineComponentIsRegisteredAndCreatable) {
  for (const char* name :
       {"Camera", "Light", "MeshFilter", "MeshRenderer", "BoxCollider", "SphereCollider", "CapsuleCollider",
        "Rigidbody", "Animator", "ParticleSystem", "AudioSource", "AudioListener", "UIPanel", "UIWidget", "UILabel",
        "UISprite", "UITexture", "UIButton", "UIEventTrigger", "Canvas", "CanvasGroup", "CanvasScaler",
        "RectTransform", "Image", "Button", "EventTrigger", "TextMeshLabel", "FloatingJoystick", "Rigidbody2D",
        "CircleCollider2D", "PolygonCollider2D", "SpringJoint2D"}) {
    const ReflectedClass* cls = Reflection::Find(name);
    // One ASSERT covers both conditions, since the next line dereferences cls. The name is
    // streamed so a failure says which entry is at fault.
    ASSERT_TRUE(cls && cls->isComponent) << name;
    EXPECT_NE(cls->create, nullptr) << name;
  }
  // Bases are registered so that derived classes can build on their fields, but they have no
  // create function. The loader refuses to place one with the "is abstract" message tested below.
  for (const char* abstractBase : {"Renderer", "Collider", "Collider2D"}) {
    const ReflectedClass* cls = Reflection::Find(abstractBase);
    ASSERT_NE(cls, nullptr) << abstractBase;
    EXPECT_EQ(cls->create, nullptr) << abstractBase << " is a base, not placed on its own";
  }
  EXPECT_EQ(Reflection::Find("BoxCollider")->FieldNames(kDesigner),
            (std::vector<std::string>{"center", "isTrigger", "size"}))
      << "base fields first";
}

// Each case is a single component that must fail to load, with a message that leads the content
// author to the file, the object and the field.
TEST_F(EngineComponentsTest, BadEngineFieldsAreRefusedWithTheLoadersMessage) {
  struct Case {
    const char* components;
    const char* error;
  };
  // Paths grow with nesting: a record member adds a dot and a list item adds its index, as in
  // emission.bursts[0].count. The two reference cases differ: 'Nobody' names no object, while 'A'
  // is the object itself, which exists but has no Rigidbody2D. Some expected texts stop early, so
  // only the start of those messages is fixed.
  const Case cases[] = {
      {R"({"type": "Camera", "fields": {"fov": 60}})", "field 'Camera.fov': unknown field"},
      {R"({"type": "Camera", "fields": {"fieldOfView": "wide"}})",
       "field 'Camera.fieldOfView': expected a number, got a string"},
      {R"({"type": "Camera", "fields": {"cullingMask": -1}})",
       "field 'Camera.cullingMask': -1 is out of range for a 32-bit unsigned integer"},
      {R"({"type": "Camera", "fields": {"rect": {"w": 1}}})", "field 'Camera.rect.w': unknown field"},
      {R"({"type": "MeshFilter", "fields": {"meshName": 3}})",
       "field 'MeshFilter.meshName': expected a string, got an integer"},
      {R"({"type": "MeshRenderer", "fields": {"material": {"colour": {}}}})",
       "field 'MeshRenderer.material.colour': unknown field"},
      {R"({"type": "MeshRenderer", "enabled": false})", "field 'MeshRenderer.enabled': this component can't be disabled"},
      {R"({"type": "BoxCollider", "fields": {"size": 2}})", "field 'BoxCollider.size': expected"},
      {R"({"type": "Rigidbody", "fields": {"isKinematic": 1}})",
       "field 'Rigidbody.isKinematic': expected a boolean, got an integer"},
      {R"({"type": "ParticleSystem", "fields": {"emission": {"bursts": [{"count": 2.5}]}}})",
       "field 'ParticleSystem.emission.bursts[0].count': expected a 32-bit integer"},
      {R"({"type": "UILabel", "fields": {"txt": "x"}})", "field 'UILabel.txt': unknown field"},
      {R"({"type": "UIPanel", "fields": {"camera": "Nobody"}})", "field 'UIPanel.camera': no object at 'Nobody'"},
      {R"({"type": "SpringJoint2D", "fields": {"connectedBody": "A"}})",
       "field 'SpringJoint2D.connectedBody': 'A' has no component for a reference to engine::Rigidbody2D"},
      {R"({"type": "Collider"})", "field 'components[0].type': component type 'Collider' is abstract"},
  };
  for (const Case& c : cases) {
    // The snippet becomes the only component of an object named "A", which is why every message is
    // expected to mention object 'A' and why the abstract type is reported at components[0].
    const std::string text = std::string(R"({"objects": [{"name": "A", "components": [)") + c.components + "]}]}";
    // The trees are never added to a scene, so nothing wakes and the message can only come from
    // the loader.
    LoadedTrees trees = LoadContentText(text, "bad.json", ContentFileKind::Scene, PrefabLibrary::Current());
    ASSERT_TRUE(trees.error.has_value()) << c.components;
    // File name, object and error are searched for as one string, so they must stand next to each
    // other in this order.
    EXPECT_NE(trees.error->Text().find(std::string("bad.json: object 'A', ") + c.error), std::string::npos)
        << c.components << "\n gave: " << trees.error->Text();
  }
}

// The loader writes members directly; the setters' checks still apply when the component wakes.
TEST_F(EngineComponentsTest, OutOfRangeValuesFromContentAreCheckedWhenTheComponentWakes) {
  // These values have the right types, so the loader accepts them all; they are wrong only in
  // range. Two kinds of repair follow: a value that must be positive is replaced by 1 with an
  // error in the log, and one with a limit is moved to the nearest end.
  auto roots = LoadInline(R"({"objects": [{"name": "Odd", "components": [
      {"type": "BoxCollider", "fields": {"size": {"x": -1, "y": 2, "z": 2}}},
      {"type": "Rigidbody", "fields": {"mass": 0, "drag": -1, "constraints": 4294967295}},
      {"type": "UIWidget", "fields": {"width": -5, "color": {"r": 1, "g": 1, "b": 1, "a": 3}}},
      {"type": "CanvasGroup", "fields": {"alpha": -2}},
      {"type": "SpringJoint2D", "fields": {"dampingRatio": 4}}]}]})");
  ASSERT_EQ(roots.size(), 1u);
  GameObject& odd = *roots[0];
  // Only the bad axis is replaced: x goes from -1 to 1, while y and z keep their 2.
  EXPECT_EQ(odd.GetComponent<BoxCollider>()->size(), Vector3(1, 2, 2));
  // Half of the repaired size 1, so physics was built from the corrected value and not from -1.
  EXPECT_NEAR(odd.GetComponent<BoxCollider>()->bounds().extents.x, 0.5, 1e-3);
  EXPECT_TRUE(log().ContainsSubstring(LogLevel::Error, "BoxCollider on 'Odd': size.x must be positive, got -1; using 1"));
  EXPECT_FLOAT_EQ(odd.GetComponent<Rigidbody>()->mass(), 1);
  EXPECT_FLOAT_EQ(odd.GetComponent<Rigidbody>()->drag(), 0);
  // 4294967295 has all 32 bits set. Bits that name no constraint are dropped, which leaves exactly
  // kFreezeAll.
  EXPECT_EQ(odd.GetComponent<Rigidbody>()->constraints(), unsigned(kFreezeAll));
  EXPECT_TRUE(log().ContainsSubstring(LogLevel::Error, "mass must be positive, got 0; using 1"));
  // Width goes from -5 to 0. In the same way the color's alpha of 3 becomes 1, the group's -2
  // becomes 0 and the damping ratio of 4 becomes 1.
  EXPECT_EQ(odd.GetComponent<UIWidget>()->width(), 0);
  EXPECT_FLOAT_EQ(odd.GetComponent<UIWidget>()->alpha(), 1);
  EXPECT_FLOAT_EQ(odd.GetComponent<CanvasGroup>()->alpha(), 0);
  EXPECT_FLOAT_EQ(odd.GetComponent<SpringJoint2D>()->dampingRatio(), 1);
  EXPECT_TRUE(odd.GetComponent<SpringJoint2D>()->autoConfigureDistance()) << "no distance given: still automatic";
}

TEST_F(EngineComponentsTest, NamedAssetsResolveOrSayWhichNameIsMissing) {
  auto beep = AudioClip::Create("Beep", std::vector<float>(100, 0.1f), 1, 1000);
  // The clip must be registered before the scene text is loaded, because the source looks up its
  // clipName as it wakes inside LoadInline.
  ASSERT_TRUE(AudioClipLibrary::Register("Beep", beep));
  auto roots = LoadInline(R"({"objects": [
      {"name": "Synth", "components": [{"type": "AudioSource", "fields": {"clipName": "Beep"}}]},
      {"name": "Lost", "components": [{"type": "AudioSource", "fields": {"clipName": "Nope"}},
                                      {"type": "MeshFilter", "fields": {"meshName": "Cueb"}},
                                      {"type": "Animator", "fields": {"controllerName": "Nope"}}]},
      {"name": "Sneaky", "components": [{"type": "AudioSource", "fields": {"clipName": "../scenes/Tick"}}]}]})");
  // All three objects arrive: a name that finds no asset is not a load error. The component stays
  // with a null asset and the log says why.
  ASSERT_EQ(roots.size(), 3u);
  EXPECT_EQ(roots[0]->GetComponent<AudioSource>()->clip, beep);
  // No frame has been stepped, so waking alone both found the clip and started it.
  EXPECT_TRUE(roots[0]->GetComponent<AudioSource>()->isPlaying());
  EXPECT_EQ(roots[1]->GetComponent<AudioSource>()->clip, nullptr);
  EXPECT_TRUE(log().ContainsSubstring(LogLevel::Error, "No audio clip named 'Nope'"));
  EXPECT_EQ(roots[1]->GetComponent<MeshFilter>()->sharedMesh(), nullptr);
  EXPECT_TRUE(log().ContainsSubstring(LogLevel::Error, "MeshFilter on 'Lost': no mesh named 'Cueb'"));
  // A clip of that name does exist in the audio folder, but this name is a path that leads out of
  // it. It is refused as a name, with a message different from the one for a missing clip.
  EXPECT_EQ(roots[2]->GetComponent<AudioSource>()->clip, nullptr);
  EXPECT_TRUE(log().ContainsSubstring(LogLevel::Error, "Audio clip name '../scenes/Tick' refused"));
}

TEST_F(EngineComponentsTest, CopiesKeepNamedMeshesMaterialsAndClipsAndCodeKeepsItsOwnAssets) {
  world().scenes().LoadScene("EngineComponents");
  // No frame runs between loading and copying, so the copy has to get its assets from the original
  // as it stands right after waking.
  GameObject& copy = Instantiate(Get("Crate"));
  EXPECT_EQ(copy.GetComponent<MeshFilter>()->sharedMesh(), SharedPrimitiveMesh(PrimitiveType::Cube));
  ASSERT_NE(copy.GetComponent<MeshRenderer>()->sharedMaterial(), nullptr);
  // Only the color is compared, not the pointer, so this holds whether the copy shares the
  // material or gets one of its own.
  EXPECT_EQ(copy.GetComponent<MeshRenderer>()->sharedMaterial()->color, (Color{0.2f, 0.6f, 1, 0.5f}));
  // Half of the size z of 4: the copy has a physics shape of its own with the same size.
  EXPECT_NEAR(copy.GetComponent<BoxCollider>()->bounds().extents.z, 2, 1e-3);
  GameObject& voice = Instantiate(Get("Avatar"));
  EXPECT_EQ(voice.GetComponent<AudioSource>()->clip, Get("Avatar").GetComponent<AudioSource>()->clip);

  // Code that builds objects itself keeps working: a primitive knows its library name, a mesh of its
  // own has none, and a material set by code is what copies get.
  GameObject& sphere = CreatePrimitive(PrimitiveType::Sphere);
  EXPECT_EQ(sphere.GetComponent<MeshFilter>()->meshName, "Sphere");
  auto red = std::make_shared<Material>();
  red->color = {1, 0, 0, 1};
  // Set before Instantiate, so the copy must take the material now in use and not the one the
  // primitive was created with.
  sphere.GetComponent<MeshRenderer>()->SetSharedMaterial(red);
  GameObject& sphereCopy = Instantiate(sphere);
  EXPECT_EQ(sphereCopy.GetComponent<MeshFilter>()->sharedMesh(), SharedPrimitiveMesh(PrimitiveType::Sphere));
  EXPECT_EQ(sphereCopy.GetComponent<MeshRenderer>()->sharedMaterial()->color, (Color{1, 0, 0, 1}));
  auto own = std::make_shared<Mesh>("Custom");
  // The mesh is swapped only after the copy was checked. SetMesh also empties meshName, so the
  // name never points to a library mesh other than the one held.
  sphere.GetComponent<MeshFilter>()->SetMesh(own);
  EXPECT_EQ(sphere.GetComponent<MeshFilter>()->meshName, "");
  EXPECT_EQ(sphere.GetComponent<MeshFilter>()->sharedMesh(), own);
  EXPECT_EQ(log().Count(LogLevel::Error), 0) << log().entries().front().text;
}

TEST_F(EngineComponentsTest, BitMaskFieldsRoundTripThroughRecords) {
  auto* camera = Create("Eye").AddComponent<Camera>();
  // 0xFFFFFF00 is 4294967040 in decimal. Written as a signed number it would come out as -256,
  // which the search below would not find.
  camera->cullingMask = 0xFFFFFF00u;
  const std::string line = ToJson(*camera);
  EXPECT_NE(line.find("\"cullingMask\":4294967040"), std::string::npos) << line;
  // Changed to another value first, so that the check after reading proves the record restored the
  // mask.
  camera->cullingMask = 1;
  ASSERT_TRUE(FromJsonOverwrite(line, *camera));
  EXPECT_EQ(camera->cullingMask, 0xFFFFFF00u);
  // 4294967296 is 2 to the power of 32, one more than fits. It must be refused rather than wrapped
  // to 0, and the mask keeps its former value.
  EXPECT_FALSE(FromJsonOverwrite(R"({"cullingMask": 4294967296})", *camera)) << "past 32 bits";
  EXPECT_EQ(camera->cullingMask, 0xFFFFFF00u);
}

}  // namespace
}  // namespace engine
