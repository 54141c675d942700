/*
 * Checks which scene object hears the pointer when colliders seen by a camera are pressed, dragged
 * away from and released. Components append short strings to one vector owned by the fixture, and
 * the tests compare its exact order. World points are turned into screen points through the main
 * camera before they go to the pointer device. Objects are built and stepped once first, and
 * pointer input takes effect at the next step, so the log is read only after it.
 */
#include "engine/ui/scene_pointer_router.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/mono_behaviour.h"
#include "engine/input/pointer_device.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/render/camera.h"
#include "engine/ui/pointer_event_handlers.h"
#include "engine/ui/ui_handlers.h"
#include "engine/ui/ui_widget.h"
#include "tests/support/test_world.h"

namespace engine {
namespace {

// Set for the life of one fixture, because components are created by type and are handed no
// reference to the vector. Null outside a test, so nothing may note an event then.
std::vector<std::string>* g_events = nullptr;

class Recorder : public MonoBehaviour,
                 public IPointerDownHandler,
                 public IDragHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler {
 public:
  void Note(const char* what) { g_events->push_back(gameObject().name() + ":" + what); }
  void OnPointerDown(const PointerEventData&) override { Note("down"); }
  void OnDrag(const PointerEventData&) override { Note("drag"); }
  void OnPointerUp(const PointerEventData&) override { Note("up"); }
  void OnPointerClick(const PointerEventData&) override { Note("click"); }
};

class Blocker : public MonoBehaviour, public IUIClickHandler {
 public:
  void OnClick() override { g_events->push_back("ui:click"); }
};

class ScenePointerRouterTest : public testing::WorldTest {
 protected:
  ScenePointerRouterTest() {
    g_events = &events;
    Screen::SetSize(1280, 720);
    GameObject& cam = Create("Camera");
    cam.transform().SetPosition({0, 0, -10});
    cam.AddComponent<Camera>();
  }
  ~ScenePointerRouterTest() override { g_events = nullptr; }
  // Needs a main camera in the world. The depth of the screen point is dropped, as the device
  // takes two coordinates.
  Vector2 At(Vector3 world) {
    const Vector3 s = Camera::main()->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  PointerDevice& pointer() { return PointerDevice::Of(world()); }
  std::vector<std::string> events;
};

TEST_F(ScenePointerRouterTest, PressDragAndReleaseGoToTheObjectPressedWhereverThePointerGoes) {
  GameObject& disc = Create("Disc");
  disc.AddComponent<CircleCollider2D>();
  disc.AddComponent<Recorder>();
  GameObject& box = Create("Box");
  box.transform().SetPosition({4, 0, 0});
  box.AddComponent<BoxCollider>();
  box.AddComponent<Recorder>();
  Step();  // into physics

  pointer().Press(At({0.1f, 0.1f, 0}));
  Step();
  // The point (3, 3) is off the disc, yet the drag and the release still go there, because the
  // press at (0.1, 0.1) chose the receiver.
  pointer().MoveTo(At({3, 3, 0}));
  Step();
  pointer().Release(At({3, 3, 0}));
  Step();
  EXPECT_EQ(events, (std::vector<std::string>{"Disc:down", "Disc:drag", "Disc:up"})) << "no click off the object";

  events.clear();
  pointer().Press(At({4, 0.2f, 0}));
  // Press and release fall into one frame here and both must still arrive in order, followed by
  // the click.
  pointer().Release(At({4, 0.2f, 0}));
  Step();
  EXPECT_EQ(events, (std::vector<std::string>{"Box:down", "Box:up", "Box:click"})) << "a 3D collider too";

  events.clear();
  // The point (2, 2) misses both the disc at the origin and the box at x = 4, so the later move
  // and release over the disc have no receiver.
  pointer().Press(At({2, 2, 0}));
  pointer().MoveTo(At({0, 0, 0}));
  pointer().Release(At({0, 0, 0}));
  Step();
  EXPECT_TRUE(events.empty()) << "a press on nothing captures nothing";
}

TEST_F(ScenePointerRouterTest, AUIElementOnTopTakesThePointerFirst) {
  GameObject& disc = Create("Disc");
  disc.AddComponent<CircleCollider2D>();
  disc.AddComponent<Recorder>();
  GameObject& overlay = Create("Overlay");
  auto* w = overlay.AddComponent<UIWidget>();
  // Filling the screen puts the widget over the disc at the pressed point. The disc's Recorder
  // would log a down first, so a lone "ui:click" also proves that the disc heard nothing.
  w->fillScreen = true;
  overlay.AddComponent<Blocker>();
  Step();
  pointer().Press(At({0, 0, 0}));
  pointer().Release(At({0, 0, 0}));
  Step();
  EXPECT_EQ(events, (std::vector<std::string>{"ui:click"}));
}

}  // namespace
}  // namespace engine
