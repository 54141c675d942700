/*
 * Checks when and in what order behaviours get their callbacks, from waking through the frame's
 * passes to destruction. Probes append labelled entries to one global list, and the tests compare
 * that list after each action or simulated frame. Waking and enabling happen at once when an
 * active object gains a component, while Start and the update passes need a Step. Most tests clear
 * the list between phases so that each comparison covers one phase only.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/find.h"
#include "engine/core/game_object.h"
#include "engine/core/mono_behaviour.h"
#include "tests/support/test_world.h"

namespace engine {
namespace {

// Shared by all probes, so its order shows how calls on different objects interleave. It outlives
// a single test, which is why the fixture empties it in SetUp.
std::vector<std::string> g_calls;

// Appends each callback it gets to g_calls, tagged with its label.
class Probe : public MonoBehaviour {
 public:
  std::string label = "p";
  void Awake() override { g_calls.push_back(label + ".Awake"); }
  void OnEnable() override { g_calls.push_back(label + ".OnEnable"); }
  void Start() override { g_calls.push_back(label + ".Start"); }
  void FixedUpdate() override { g_calls.push_back(label + ".FixedUpdate"); }
  void Update() override { g_calls.push_back(label + ".Update"); }
  void LateUpdate() override { g_calls.push_back(label + ".LateUpdate"); }
  void OnDisable() override { g_calls.push_back(label + ".OnDisable"); }
  void OnDestroy() override { g_calls.push_back(label + ".OnDestroy"); }
};

class Early : public Probe {
 public:
  // Lower values run first: -100 puts this ahead of a plain Probe, which declares no order of its
  // own.
  static constexpr int kExecutionOrder = -100;
};

// Switches `other` on when it wakes and off when it is disabled: a walk inside a walk.
class Switcher : public Probe {
 public:
  Ref<GameObject> other;
  void Awake() override {
    // Recorded before the nested activation, so "a.Awake" comes ahead of everything that `other`
    // logs.
    Probe::Awake();
    if (other) other->SetActive(true);
  }
  void OnDisable() override {
    Probe::OnDisable();
    if (other) other->SetActive(false);
  }
};

class LifecycleTest : public testing::WorldTest {
 protected:
  void SetUp() override { g_calls.clear(); }
};

TEST_F(LifecycleTest, CreationStartStepsAndDestroyInFrameOrder) {
  GameObject& g = Create("a");
  Probe* p = g.AddComponent<Probe>();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
  g_calls.clear();
  Step(1, 0.02);  // exactly one fixed step
  EXPECT_EQ(g_calls, (std::vector<std::string>{"p.Start", "p.FixedUpdate", "p.Update", "p.LateUpdate"}));
  g_calls.clear();
  // Taken while the object is alive. After the next step `p` dangles, and only the Ref can still
  // be asked.
  Ref<Probe> ref(p);
  Object::Destroy(&g);
  EXPECT_TRUE(ref) << "Destroy takes effect at the end of the frame";
  // A frame of zero length has no fixed step, but Update and LateUpdate still run once before the
  // pending destruction is carried out.
  Step(1, 0.0);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"p.Update", "p.LateUpdate", "p.OnDisable", "p.OnDestroy"}));
  EXPECT_FALSE(ref);
  EXPECT_EQ(ref.get(), nullptr);
}

TEST_F(LifecycleTest, InactiveObjectWakesOnFirstActivationAndDisablesOnDeactivation) {
  GameObject& parent = Create("parent");
  // Switched off before the child exists, so the child is inactive from the start and AddComponent
  // triggers no callback at all.
  parent.SetActive(false);
  GameObject& child = Create("child", &parent.transform());
  child.AddComponent<Probe>();
  EXPECT_TRUE(g_calls.empty());
  EXPECT_FALSE(child.activeInHierarchy());
  parent.SetActive(true);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
  g_calls.clear();
  parent.SetActive(false);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"p.OnDisable"}));
  g_calls.clear();
  Step(3, 0.0);
  EXPECT_TRUE(g_calls.empty()) << "an inactive behaviour neither starts nor steps";
}

TEST_F(LifecycleTest, ObjectsSwitchedOnAndOffFromInsideAnActivationWalkTheirOwnTrees) {
  GameObject& other = Create("other");
  // Switched off before its probes are added, so their Awake is still outstanding when the
  // Switcher first activates it.
  other.SetActive(false);
  other.AddComponent<Probe>()->label = "x";
  Create("x2", &other.transform()).AddComponent<Probe>()->label = "x2";
  GameObject& parent = Create("parent");
  parent.SetActive(false);
  auto* switcher = Create("a", &parent.transform()).AddComponent<Switcher>();
  switcher->label = "a";
  // Must be set before the parent is activated, because the Switcher's Awake is what uses it.
  switcher->other.Reset(&other);
  Create("b", &parent.transform()).AddComponent<Probe>()->label = "b";

  for (int round = 0; round < 2; ++round) {  // the second time on kept lists
    g_calls.clear();
    parent.SetActive(true);
    // In round 0 the Awake of "a" switches `other` on, and that whole inner walk finishes before
    // "a" gets its own OnEnable and before "b" wakes. In round 1 Awake does not run again, so
    // `other` stays off and only the parent's tree reports.
    const std::vector<std::string> on =
        round == 0 ? std::vector<std::string>{"a.Awake", "x.Awake", "x.OnEnable", "x2.Awake", "x2.OnEnable",
                                              "a.OnEnable", "b.Awake", "b.OnEnable"}
                   : std::vector<std::string>{"a.OnEnable", "b.OnEnable"};
    EXPECT_EQ(g_calls, on) << round;
    g_calls.clear();
    parent.SetActive(false);
    // In round 1 `other` is already inactive when "a" switches it off, so the repeated
    // SetActive(false) logs nothing.
    const std::vector<std::string> off =
        round == 0 ? std::vector<std::string>{"a.OnDisable", "x.OnDisable", "x2.OnDisable", "b.OnDisable"}
                   : std::vector<std::string>{"a.OnDisable", "b.OnDisable"};
    EXPECT_EQ(g_calls, off) << round;
  }
}

TEST_F(LifecycleTest, ExecutionOrderBeatsCreationOrder) {
  Create("late").AddComponent<Probe>()->label = "late";
  Create("early").AddComponent<Early>()->label = "early";
  // Drops the Awake and OnEnable entries, which were recorded inside AddComponent under the
  // default label "p".
  g_calls.clear();
  Step(1, 0.0);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"early.Start", "late.Start", "early.Update", "late.Update",
                                               "early.LateUpdate", "late.LateUpdate"}));
}

TEST_F(LifecycleTest, SceneLoadWakesEveryObjectBeforeAnyStart) {
  // The builder runs when the scene is loaded. Its entries below carry the names "one" and "two",
  // so Awake comes only after AddComponent has returned and the label is set, unlike on an object
  // that is already active in the world.
  world().scenes().RegisterScene("Level", [](Scene& s) {
    for (const char* name : {"one", "two"}) {
      auto g = std::make_unique<GameObject>(name);
      g->AddComponent<Probe>()->label = name;
      s.AddRoot(std::move(g));
    }
  });
  world().scenes().LoadScene("Level");
  EXPECT_EQ(g_calls, (std::vector<std::string>{"one.Awake", "one.OnEnable", "two.Awake", "two.OnEnable"}));
  g_calls.clear();
  Step(1, 0.0);
  EXPECT_EQ(g_calls[0], "one.Start");
  EXPECT_EQ(g_calls[1], "two.Start");
}

TEST_F(LifecycleTest, DisabledBehaviourStartsOnlyWhenEnabled) {
  GameObject& g = Create();
  Probe* p = g.AddComponent<Probe>();
  // Switched off before its first frame, so Start is still owed. Enabling it later gives OnEnable
  // at once and Start in the following step, ahead of Update.
  p->SetEnabled(false);
  g_calls.clear();
  Step(2, 0.0);
  EXPECT_TRUE(g_calls.empty());
  p->SetEnabled(true);
  Step(1, 0.0);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"p.OnEnable", "p.Start", "p.Update", "p.LateUpdate"}));
}

TEST_F(LifecycleTest, ObjectsAddedDuringUpdateStartNextFrame) {
  class Spawner : public MonoBehaviour {
   public:
    void Update() override {
      if (!spawned) Create("spawned").AddComponent<Probe>();
      spawned = true;
    }
    static GameObject& Create(const char* n) { return GameObject::Create(n); }
    bool spawned = false;
  };
  Create().AddComponent<Spawner>();
  // The probe is created in the middle of the Update pass. It wakes immediately but gets neither
  // Start nor LateUpdate in this frame, although the LateUpdate pass is still to come.
  Step(1, 0.0);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
  g_calls.clear();
  Step(1, 0.0);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"p.Start", "p.Update", "p.LateUpdate"}));
}

TEST_F(LifecycleTest, ExceptionInUpdateIsLoggedAndTheFrameGoesOn) {
  class Thrower : public MonoBehaviour {
   public:
    void Update() override { throw std::runtime_error("Wrong resource type given"); }
  };
  Create().AddComponent<Thrower>();
  Create().AddComponent<Probe>();
  g_calls.clear();
  Step(1, 0.0);
  EXPECT_TRUE(log().Contains(LogLevel::Error, "Wrong resource type given"));
  // LateUpdate follows the Update pass, so this last entry shows that the throw ended neither that
  // pass nor the frame.
  EXPECT_EQ(g_calls.back(), "p.LateUpdate");
}

TEST_F(LifecycleTest, FindSeesActiveObjectsOnlyAndInterfaces) {
  // Has no link to Component, so look-ups by this type have to go through a cast from the
  // component.
  struct ITagged {
    virtual ~ITagged() = default;
  };
  class Tagged : public MonoBehaviour, public ITagged {};
  GameObject& a = Create("Mediator");
  a.AddComponent<Tagged>();
  GameObject& b = Create("Other");
  b.AddComponent<Tagged>();
  // Both objects carry a Tagged, so the count of 1 below can only come from leaving out the
  // inactive one.
  b.SetActive(false);
  EXPECT_EQ(GameObject::Find("Mediator"), &a);
  EXPECT_EQ(GameObject::Find("Other"), nullptr);
  EXPECT_EQ(FindObjectsOfType<ITagged>().size(), 1u);
  EXPECT_NE(FindObjectOfType<Tagged>(), nullptr);
  // The interface part may lie at another address than the component itself, so the expected
  // pointer is made by a cast.
  EXPECT_EQ(a.GetComponent<ITagged>(), dynamic_cast<ITagged*>(a.GetComponent<Tagged>()));
  // The flag says whether inactive objects count: false finds nothing under `b`, true finds its
  // one component.
  EXPECT_EQ(b.GetComponentsInChildren<ITagged>(false).size(), 0u);
  EXPECT_EQ(b.GetComponentsInChildren<ITagged>(true).size(), 1u);
}

}  // namespace
}  // namespace engine
