/*
 * Supplies sample types for exercising how the data layer lists, reads, writes and copies fields.
 * Each class names its members in a static Reflect function, and the macro after the class
 * registers it, for components together with the base whose fields it inherits. Field and Progress
 * put members in two separate groups, so tests can tell designer settings from values that change
 * in play. Probe serves another purpose: it logs lifecycle calls to one journal shared by all
 * instances, so their order can be compared.
 */
#pragma once
// Components and records with every kind of field, shared by the data-layer tests.
#include <array>
#include <string>
#include <vector>

#include "engine/core/mono_behaviour.h"
#include "engine/data/prefab.h"
#include "engine/data/reflection.h"

namespace engine::fixtures {

enum class Resource : int32_t { ICEBLOCK = 0, GOLD = 1 };
// 200 does not fit a signed byte, so a reader that ignored the unsigned underlying type would get
// it wrong.
enum class Tiny : uint8_t { A = 0, B = 200 };

struct Inner {
  float structFloat = 15;
  std::vector<int32_t> values{1, 2};
  Ref<GameObject> link;  // wiring: not in records
  static void Reflect(Fields<Inner>& f) {
    f.Field("structFloat", &Inner::structFloat).Field("values", &Inner::values).Field("link", &Inner::link);
  }
};
ENGINE_RECORD(Inner)

class Everything : public MonoBehaviour {
 public:
  bool flag = true;
  int32_t count = -3;
  // Needs more than 32 bits, so a value cut to int32_t on the way would show.
  int64_t timestamp = 1700000000123;
  float speed = 0.1f;
  // The quotes inside the text make the writer escape them and the reader undo it.
  std::string label = "ice \"cube\"";
  Resource resource = Resource::GOLD;
  Tiny tiny = Tiny::B;
  Vector2 v2{1, 2};
  Vector3 v3{1.5f, -2, 3};
  Vector4 v4{1, 2, 3, 4};
  Quaternion rotation{1, 0, 0, 0};
  Color tint{0.5f, 0.25f, 1, 1};
  Bounds box{{0, 1, 0}, {2, 2, 2}};
  std::vector<int32_t> amounts{10, 20};
  // A fixed length of 3, unlike the vectors around it, which can grow to fit what is read.
  std::array<float, 3> weights{1, 2, 3};
  Inner inner;
  // Starts with one element, so records nested in a list are covered even with the defaults.
  std::vector<Inner> inners{Inner{}};
  Ref<GameObject> target;
  Ref<Transform> anchor;
  std::vector<Ref<GameObject>> targets;
  Prefab spawn;
  int runtimeOnly = 0;  // not registered: constructed default in copies

  static void Reflect(Fields<Everything>& f) {
    // timestamp is the one member registered with Progress; the others use Field.
    f.Field("flag", &Everything::flag)
        .Field("count", &Everything::count)
        .Progress("timestamp", &Everything::timestamp)
        .Field("speed", &Everything::speed)
        .Field("label", &Everything::label)
        .Field("resource", &Everything::resource)
        .Field("tiny", &Everything::tiny)
        .Field("v2", &Everything::v2)
        .Field("v3", &Everything::v3)
        .Field("v4", &Everything::v4)
        .Field("rotation", &Everything::rotation)
        .Field("tint", &Everything::tint)
        .Field("box", &Everything::box)
        .Field("amounts", &Everything::amounts)
        .Field("weights", &Everything::weights)
        .Field("inner", &Everything::inner)
        .Field("inners", &Everything::inners)
        .Field("target", &Everything::target)
        .Field("anchor", &Everything::anchor)
        .Field("targets", &Everything::targets)
        .Field("spawn", &Everything::spawn);
  }
};
ENGINE_COMPONENT(Everything, MonoBehaviour)

// The smallest record: one progress field.
class Pickaxe : public MonoBehaviour {
 public:
  int32_t level() const { return level_; }
  void SetLevel(int32_t l) { level_ = l; }
  // level_ is private, but its address is taken inside the class, so it can be registered without
  // being made public.
  static void Reflect(Fields<Pickaxe>& f) { f.Progress("level", &Pickaxe::level_); }

 private:
  int32_t level_ = 1;
};
ENGINE_COMPONENT(Pickaxe, MonoBehaviour)

// A base with fields and a derived type adding its own, as buildings do.
class Building : public MonoBehaviour {
 public:
  int32_t resourceCost = 100;
  int32_t resourcesAdded = 0;
  bool complete = false;
  static void Reflect(Fields<Building>& f) {
    f.Field("resourceCost", &Building::resourceCost)
        .Progress("resourcesAdded", &Building::resourcesAdded)
        .Progress("complete", &Building::complete);
  }
};
ENGINE_COMPONENT(Building, MonoBehaviour)

class Fridge : public Building {
 public:
  static constexpr int kExecutionOrder = -5;
  int32_t resourceStoredInFridge = 0;
  Ref<Building> next;
  // Lists only what Fridge adds. The members of Building come from the base named in the macro
  // below, so repeating them here would register them twice.
  static void Reflect(Fields<Fridge>& f) {
    f.Progress("resourceStoredInFridge", &Fridge::resourceStoredInFridge).Field("next", &Fridge::next);
  }
};
ENGINE_COMPONENT(Fridge, Building)

// Appends its lifecycle calls to a shared journal, with the value of `value` at the time.
class Probe : public MonoBehaviour {
 public:
  int32_t value = 0;
  Ref<Probe> peer;
  // The journal is a function-local static that lives until the program ends and keeps its entries
  // between tests, so a test has to clear it before relying on its contents.
  static std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
  }
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  static void Reflect(Fields<Probe>& f) { f.Field("value", &Probe::value).Field("peer", &Probe::peer); }

 private:
  void Note(const char* what) {
    // A probe on object "a" with value 3 and a peer on "b" writes "a.Awake(3,peer=b)", or
    // "a.Awake(3)" without a peer. Since the value is taken at the moment of the call, an entry
    // shows whether fields and references were filled in before it.
    Journal().push_back(gameObject().name() + "." + what + "(" + std::to_string(value) +
                        (peer ? ",peer=" + peer->gameObject().name() : "") + ")");
  }
};
ENGINE_COMPONENT(Probe, MonoBehaviour)

}  // namespace engine::fixtures
