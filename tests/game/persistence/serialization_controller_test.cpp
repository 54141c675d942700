// Contents: the fixture (ProgressProbe, a state object counting its hooks; RatioProbe, one that can't be
// written; SerializationTest) · saving (progress fields only, unchanged saves, hooks and sinks calling
// back in, a controller destroyed mid-save, a record that can't be written) · loading (missing, empty, unreadable records, a failing hook, old designer fields, a
// clamped pickaxe level, a shared save id refuses the scene) · registration once at creation · the test-JSON round trip.
#include "game/persistence/serialization_controller.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/prefs/internal/world_preferences.h"
#include "engine/prefs/player_prefs.h"
#include "game/core/mediator.h"
#include "game/persistence/serialize_test.h"
#include "game/world/avatar/pickaxe.h"
#include "game/world/resources/rucksack_controller.h"
#include "tests/support/test_world.h"

namespace frostpick {

using engine::LogLevel;
using engine::PlayerPrefs;
using Persistence::ISerializableState;
using Persistence::SerializationController;

// A state object with one progress field and one designer field, counting its hooks.
class ProgressProbe : public engine::MonoBehaviour, public ISerializableState {
 public:
  int32_t progress = 0;
  // Tests that load a record compare this with 7 to see that the scene's value was kept.
  int32_t designer = 7;
  int afterDeserialize = 0;
  int beforeSerialize = 0;
  bool throwAfterDeserialize = false;
  // Lets a test run its own code in the middle of a save, such as a second save or the destruction
  // of the controller.
  std::function<void()> onBeforeSerialize;

  // Only a field declared with Progress goes into a record; one declared with Field belongs to the
  // scene and is neither saved nor loaded.
  static void Reflect(engine::Fields<ProgressProbe>& f) {
    f.Field("designer", &ProgressProbe::designer).Progress("progress", &ProgressProbe::progress);
  }
  // The id is the object's name, so a test picks the record key by naming the object, and two
  // objects of one name share an id.
  std::string SerializedStateId() const override { return gameObject().name(); }
  void OnBeforeSerialize() override {
    // Counted before the callback, so a save started from inside it finds this call already
    // counted.
    ++beforeSerialize;
    if (onBeforeSerialize) onBeforeSerialize();
  }
  void OnAfterDeserialize() override {
    // Counted before the throw, so a refused load still shows that the hook was reached.
    ++afterDeserialize;
    if (throwAfterDeserialize) throw std::runtime_error("probe refuses");
  }
};
ENGINE_COMPONENT(ProgressProbe, engine::MonoBehaviour)

// A state object whose record can't be written while its progress is not a finite number.
class RatioProbe : public engine::MonoBehaviour, public ISerializableState {
 public:
  float ratio = 0;
  static void Reflect(engine::Fields<RatioProbe>& f) { f.Progress("ratio", &RatioProbe::ratio); }
  std::string SerializedStateId() const override { return gameObject().name(); }
  void OnBeforeSerialize() override {}
  void OnAfterDeserialize() override {}
};
ENGINE_COMPONENT(RatioProbe, engine::MonoBehaviour)

namespace {

class SerializationTest : public engine::testing::WorldTest {
 protected:
  void SetUp() override {
    world().Subsystem<engine::WorldPreferences>().Open(":memory:");
    Create("Mediator").AddComponent<Helpers::Mediator>();
  }
  // Adds the controller after the state objects, as its creation step collects them.
  SerializationController& Controller() {
    auto* c = Create("Serialization").AddComponent<SerializationController>();
    Step();
    return *c;
  }
  ProgressProbe& Probe(const char* name) { return *Create(name).AddComponent<ProgressProbe>(); }
};

TEST_F(SerializationTest, RecordsCarryProgressFieldsOnlyUnderTheIdKey) {
  auto* axe = Create("Pickaxe").AddComponent<Pickaxe>();
  auto* rucksack = Create("Rucksack").AddComponent<RucksackController>();
  ProgressProbe& probe = Probe("Probe");
  SerializationController& c = Controller();
  // The pickaxe, the rucksack and the probe; the mediator from SetUp is not a state object.
  ASSERT_EQ(c.targets.size(), 3u);

  c.SerializeAll();  // a new game
  EXPECT_EQ(PlayerPrefs::GetString("SerializedState-Pickaxe"), R"({"level":0})");
  EXPECT_EQ(PlayerPrefs::GetString("SerializedState-Rucksack"), R"({"resourceKeys":[],"resourceValues":[]})");

  for (int i = 0; i < 3; ++i) axe->Upgrade();
  rucksack->AddResource(Resource(ResourceType::ICEBLOCK, 30));
  rucksack->AddResource(Resource(ResourceType::GOLD, 5));
  probe.progress = 4;
  c.SerializeAll();
  EXPECT_EQ(PlayerPrefs::GetString("SerializedState-Pickaxe"), R"({"level":3})");
  // Two parallel arrays: key 0 is the ice block with 30, key 1 is gold with 5. Entry i of one
  // belongs to entry i of the other.
  EXPECT_EQ(PlayerPrefs::GetString("SerializedState-Rucksack"), R"({"resourceKeys":[0,1],"resourceValues":[30,5]})");
  EXPECT_EQ(PlayerPrefs::GetString("SerializedState-Probe"), R"({"progress":4})");
  // One call per save, for two saves.
  EXPECT_EQ(probe.beforeSerialize, 2);
  EXPECT_TRUE(log().Contains(LogLevel::Debug, R"({"level":3})"));  // each record is logged, at debug level
  EXPECT_EQ(SerializationController::GetGameProgressFieldsNames(probe), (std::vector<std::string>{"progress"}));
  EXPECT_EQ(SerializationController::IdToStoreId("X"), "SerializedState-X");
}

// A save when nothing changed still logs every record but gives the store nothing to commit; a change
// in one object commits that record.
TEST_F(SerializationTest, AnUnchangedSaveGivesTheStoreNothingToWrite) {
  auto* axe = Create("Pickaxe").AddComponent<Pickaxe>();
  ProgressProbe& probe = Probe("Probe");
  SerializationController& c = Controller();
  engine::PreferencesStore& store = world().Subsystem<engine::WorldPreferences>().store();
  c.SerializeAll();
  // Empties the pending changes, so whatever is pending later comes from a later save. It is an
  // assertion because the checks below would mean nothing if the commit failed.
  ASSERT_TRUE(store.Commit());
  // Cleared so that the two records found below must have been logged by the second save.
  log().Clear();
  c.SerializeAll();
  EXPECT_FALSE(store.HasPendingChanges());
  EXPECT_TRUE(log().Contains(LogLevel::Debug, R"({"level":0})"));
  EXPECT_TRUE(log().Contains(LogLevel::Debug, R"({"progress":0})"));

  axe->Upgrade();
  c.SerializeAll();
  EXPECT_TRUE(store.HasPendingChanges());
  EXPECT_EQ(PlayerPrefs::GetString("SerializedState-Pickaxe"), R"({"level":1})");
  EXPECT_EQ(PlayerPrefs::GetString("SerializedState-Probe"), R"({"progress":0})");
  // The hook ran in all three saves, also in the one that had nothing to write, because an object
  // may change its progress in the hook.
  EXPECT_EQ(probe.beforeSerialize, 3);
}

// Hooks and log sinks may call back in: a hook that replaces the registered list leaves the running
// pass on the list it started with, and a pass started inside another save leaves the outer one's key
// and text alone.
TEST_F(SerializationTest, HooksAndLogSinksMayCallBackIn) {
  ProgressProbe& first = Probe("First");
  ProgressProbe& second = Probe("Second");
  SerializationController& c = Controller();
  // The list shrinks to First while the pass is running, yet Second is still saved below, because
  // the pass keeps to the list it began with; the new list holds from the next pass on.
  first.onBeforeSerialize = [&] { c.SetSerializables({&first}); };
  second.progress = 6;
  c.SerializeAll();
  EXPECT_EQ(PlayerPrefs::GetString("SerializedState-Second"), R"({"progress":6})");
  ASSERT_EQ(c.targets.size(), 1u);

  c.SetSerializables({&first, &second});
  first.onBeforeSerialize = nullptr;
  // These let each callback start one nested save. Without them the hook would call SerializeAll,
  // which calls the hook again, without end.
  int nestedFromHook = 0, nestedFromSink = 0;
  second.onBeforeSerialize = [&] {
    if (nestedFromHook++ == 0) c.SerializeAll();
  };
  const int sink = engine::Log::AddSink([&](LogLevel, std::string_view text) {
    // The counter is raised only when the text matches, so other messages do not use up the one
    // nested save.
    if (text != R"({"progress":1})" || nestedFromSink++ > 0) return;
    // The nested save writes 5 for First, then the outer one goes on and stores the 1 it had
    // already logged. A pass that kept its key or text in shared members would store the nested
    // save's data here.
    first.progress = 5;
    c.SerializeAll();
  });
  first.progress = 1;
  second.progress = 2;
  c.SerializeAll();
  // The sink captures local variables, so it must be gone before the test returns.
  engine::Log::RemoveSink(sink);
  EXPECT_EQ(nestedFromSink, 1);
  EXPECT_EQ(PlayerPrefs::GetString("SerializedState-First"), R"({"progress":1})") << "the outer save stores what it logged";
  EXPECT_EQ(PlayerPrefs::GetString("SerializedState-Second"), R"({"progress":2})");
}

// A save hook or a log sink may destroy the controller itself: the pass stops there without touching
// it again (the sanitizer build shows a use after free otherwise).
TEST_F(SerializationTest, AControllerDestroyedDuringASaveEndsThePass) {
  for (const bool fromSink : {false, true}) {
    SCOPED_TRACE(fromSink ? "from a log sink" : "from a save hook");
    ProgressProbe& first = Probe("First");
    ProgressProbe& second = Probe("Second");
    SerializationController& c = Controller();
    // Becomes empty when the controller is destroyed, unlike the plain reference c, which must not
    // be used from then on.
    const engine::Ref<SerializationController> controller(&c);
    auto destroy = [&] {
      // Checked first, because a second call would otherwise go through the dangling reference.
      if (controller) engine::Object::DestroyImmediate(&c.gameObject());
    };
    // -1 means that no sink was added, so the round with the hook has nothing to remove.
    int sink = -1;
    if (fromSink)
      sink = engine::Log::AddSink([&](LogLevel, std::string_view text) {
        // Both probes hold progress 0 and would log this same text; First comes first, so the pass
        // ends before Second is reached.
        if (text == R"({"progress":0})") destroy();
      });
    else
      first.onBeforeSerialize = destroy;
    c.SerializeAll();
    if (sink >= 0) engine::Log::RemoveSink(sink);
    EXPECT_FALSE(controller);
    // Second's hook was not called, so the pass did not go on to the next object.
    EXPECT_EQ(second.beforeSerialize, 0);
    // The next round uses the same names, and a probe left over would share its save id with the
    // new one and get the scene refused.
    engine::Object::DestroyImmediate(&first.gameObject());
    engine::Object::DestroyImmediate(&second.gameObject());
  }
}

// The default log level hides information: a save that fails must reach it.
TEST_F(SerializationTest, ARecordThatCantBeWrittenWarnsAndTheNextIsStillSaved) {
  // JSON has no form for NaN, so the writer has to refuse this field.
  Create("Broken").AddComponent<RatioProbe>()->ratio = std::numeric_limits<float>::quiet_NaN();
  Probe("Good").progress = 3;
  Controller().SerializeAll();
  EXPECT_TRUE(log().Contains(LogLevel::Warning, "Can't serialize and save object Broken"));
  EXPECT_TRUE(log().ContainsSubstring(LogLevel::Warning, "Record 'SerializedState-Broken': field 'ratio'"));
  // The fallback comes back, so no partial record was stored under the key.
  EXPECT_EQ(PlayerPrefs::GetString("SerializedState-Broken", "none"), "none");
  EXPECT_EQ(PlayerPrefs::GetString("SerializedState-Good"), R"({"progress":3})");
}

TEST_F(SerializationTest, MissingAndEmptyRecordsLeaveTheSceneStateAndLogNothing) {
  ProgressProbe& absent = Probe("Absent");
  ProgressProbe& empty = Probe("Empty");
  // Neither value is the default 0, so a load that reset the fields would show.
  absent.progress = empty.progress = 2;
  // An empty string counts as no record: it causes no warning, and the load hook is not called.
  PlayerPrefs::SetString("SerializedState-Empty", "");
  Controller().DeserializeAll();
  EXPECT_EQ(absent.progress, 2);
  EXPECT_EQ(empty.progress, 2);
  EXPECT_EQ(absent.afterDeserialize + empty.afterDeserialize, 0);
  EXPECT_TRUE(log().entries().empty());
}

TEST_F(SerializationTest, UnreadableRecordsWarnAndTheNextObjectsStillLoad) {
  struct Case {
    const char* record;
    const char* why;
  };
  // Three ways to fail: text that does not parse, a member of the wrong type, and valid JSON that
  // is not an object. Each has its own reason in the log.
  for (const Case& k : {Case{"{level:", "not JSON"}, Case{R"({"progress":"ten"})", "member 'progress'"},
                        Case{"[1,2]", "expected an object"}}) {
    SCOPED_TRACE(k.record);
    log().Clear();
    ProgressProbe& bad = Probe("Bad");
    ProgressProbe& good = Probe("Good");
    bad.progress = 1;
    PlayerPrefs::SetString("SerializedState-Bad", k.record);
    PlayerPrefs::SetString("SerializedState-Good", R"({"progress":9})");
    Controller().DeserializeAll();
    // The failed load leaves the scene's value of 1 in place, and the hook is skipped, so the
    // object does not act on a state that was not read.
    EXPECT_EQ(bad.progress, 1);
    EXPECT_EQ(bad.afterDeserialize, 0);
    EXPECT_TRUE(log().Contains(LogLevel::Warning, "Can't deserialize state for Bad"));
    EXPECT_TRUE(log().ContainsSubstring(LogLevel::Warning, k.why));
    EXPECT_EQ(good.progress, 9);
    EXPECT_EQ(good.afterDeserialize, 1);
    // Destroyed because the next round creates objects of the same names, which would otherwise
    // share save ids.
    engine::Object::DestroyImmediate(&bad.gameObject());
    engine::Object::DestroyImmediate(&good.gameObject());
  }
}

TEST_F(SerializationTest, AFailingLoadHookDoesNotStopTheOtherRecords) {
  auto* rucksack = Create("Rucksack").AddComponent<RucksackController>();
  ProgressProbe& throwing = Probe("Throwing");
  auto* axe = Create("Pickaxe").AddComponent<Pickaxe>();
  throwing.throwAfterDeserialize = true;
  // Two keys but one value, so the arrays do not pair up; the rucksack reports that and takes
  // nothing, not even the 30 that has a key.
  PlayerPrefs::SetString("SerializedState-Rucksack", R"({"resourceKeys":[0,1],"resourceValues":[30]})");
  PlayerPrefs::SetString("SerializedState-Throwing", R"({"progress":1})");
  PlayerPrefs::SetString("SerializedState-Pickaxe", R"({"level":5})");
  SerializationController& c = Controller();
  c.DeserializeAll();
  EXPECT_TRUE(log().Contains(LogLevel::Error, "Wrongly serialized rucksack"));
  EXPECT_EQ(rucksack->GetResourceAmount(ResourceType::ICEBLOCK), 0);
  // The controller catches what the hook throws and logs it with the object's id, then goes on to
  // the pickaxe.
  EXPECT_TRUE(log().Contains(LogLevel::Error, "OnAfterDeserialize of state object 'Throwing' failed: probe refuses"));
  EXPECT_EQ(axe->Level(), 5);
}

TEST_F(SerializationTest, DesignerSettingsInOldRecordsDoNotOverrideTheScene) {
  auto* rucksack = Create("Rucksack").AddComponent<RucksackController>();
  ProgressProbe& probe = Probe("Probe");
  // The record holds a setting that belongs to the scene and a member that no field has; both are
  // passed over without spoiling the progress beside them.
  PlayerPrefs::SetString("SerializedState-Rucksack",
                         R"({"cheatResources":false,"resourceKeys":[1],"resourceValues":[12],"extra":1})");
  PlayerPrefs::SetString("SerializedState-Probe", R"({"designer":99,"progress":3})");
  Controller().DeserializeAll();
  EXPECT_TRUE(rucksack->cheatResources);
  EXPECT_EQ(rucksack->GetResourceAmount(ResourceType::GOLD), 12);
  EXPECT_EQ(probe.designer, 7);
  EXPECT_EQ(probe.progress, 3);
}

TEST_F(SerializationTest, SavedPickaxeLevelOutsideTheTablesIsClamped) {
  auto* axe = Create("Pickaxe").AddComponent<Pickaxe>();
  SerializationController& c = Controller();
  // Levels run from 0 to 8: 12 comes down to 8, -3 goes up to 0, and 8 is the highest valid level,
  // kept without a warning.
  for (auto [saved, loaded] : {std::pair{12, 8}, std::pair{-3, 0}, std::pair{8, 8}}) {
    log().Clear();
    PlayerPrefs::SetString("SerializedState-Pickaxe", "{\"level\":" + std::to_string(saved) + "}");
    c.DeserializeAll();
    EXPECT_EQ(axe->Level(), loaded) << saved;
    EXPECT_EQ(log().Count(LogLevel::Warning), saved == loaded ? 0 : 1) << saved;
    // The cost is looked up by level, so the clamped level has to be one that the lookup accepts,
    // the highest included.
    EXPECT_NO_THROW((void)axe->UpgradeCost());
  }
}

// One record for two objects would lose one's progress at every save: the scene is refused instead,
// naming both, and nothing of it is read or written.
TEST_F(SerializationTest, TwoObjectsWithOneSaveIdRefuseTheScene) {
  std::vector<std::string> broken;
  // Added before the controller exists, so a failure reported during its creation would be counted
  // too.
  world().scenes().sceneLoadFailed.Add([&](std::string_view name) { broken.emplace_back(name); });
  PlayerPrefs::SetString("SerializedState-Twin", R"({"progress":5})");
  ProgressProbe& first = Probe("Twin");
  engine::GameObject& town = Create("Town");
  ProgressProbe& second = *Create("Twin").AddComponent<ProgressProbe>();
  // The parent gives the second object another path but the same name and so the same id; the
  // error can then tell them apart as 'Twin' and 'Town/Twin'.
  second.transform().SetParent(&town.transform());
  second.progress = 2;
  SerializationController& c = Controller();
  c.DeserializeAll();
  EXPECT_TRUE(c.Refused());
  // Still 0 and not the recorded 5, so the record was not loaded into either object.
  EXPECT_EQ(first.progress, 0);
  EXPECT_EQ(first.afterDeserialize + second.afterDeserialize, 0);
  EXPECT_TRUE(log().ContainsSubstring(LogLevel::Error, "share the save id 'Twin': 'Twin' and 'Town/Twin'"));
  EXPECT_EQ(broken.size(), 1u);
  c.SerializeAll();
  // A save after the refusal leaves the old record as it was, so the player's progress outlasts
  // the broken scene.
  EXPECT_EQ(PlayerPrefs::GetString("SerializedState-Twin"), R"({"progress":5})");
  EXPECT_EQ(second.beforeSerialize, 0);
}

TEST_F(SerializationTest, RegistrationHappensOnceAtCreation) {
  ProgressProbe& early = Probe("Early");
  engine::GameObject& hidden = Create("Hidden");
  hidden.AddComponent<ProgressProbe>();
  hidden.SetActive(false);
  SerializationController& c = Controller();
  ProgressProbe& late = Probe("Late");
  // Early alone: Hidden was inactive when the controller collected its list, and Late did not
  // exist yet.
  ASSERT_EQ(c.targets.size(), 1u);
  EXPECT_EQ(c.targets[0].get(), &early);
  c.SerializeAll();
  EXPECT_FALSE(PlayerPrefs::HasKey("SerializedState-Late"));

  // Replaces the list, which is the way to have an object saved that was created later.
  c.SetSerializables({&early, &late});
  c.SerializeAll();
  EXPECT_TRUE(PlayerPrefs::HasKey("SerializedState-Late"));
  // Removes the records of the objects now in the list, which is why Late's goes as well.
  c.ClearSerializedData();
  EXPECT_FALSE(PlayerPrefs::HasKey("SerializedState-Early"));
  EXPECT_FALSE(PlayerPrefs::HasKey("SerializedState-Late"));

  // Switched off: the list is left to SetSerializables.
  engine::GameObject& manualObject = Create("Manual");
  // Inactive while the component is added, so the flag below is set before the controller's awake
  // step reads it.
  manualObject.SetActive(false);
  auto* manual = manualObject.AddComponent<SerializationController>();
  manual->findSerializablesOnAwake = false;
  manualObject.SetActive(true);
  // Early and Late are active and could have been found, so the empty list shows that no search
  // was made.
  EXPECT_TRUE(manual->targets.empty());
}

TEST_F(SerializationTest, SerializeTestRoundTripsThroughTestJson) {
  auto* t = Create("SerializeTest").AddComponent<Persistence::SerializeTest>();
  t->DESerializeState();  // no key: reads "{}" and keeps the defaults
  EXPECT_EQ(t->PrivateFloat(), 2);
  t->SerializeState();
  const std::string expected =
      R"({"publicFloat":1.0,"privateFloat":2.0,"privateFloatArray":[1.0,2.0,3.0],"privateStructArray":[{"structFloat":15.0}]})";
  EXPECT_EQ(PlayerPrefs::GetString("TestJson"), expected);
  EXPECT_TRUE(log().Contains(LogLevel::Debug, expected));
  // A partial record: the array is replaced by two elements, and the second names no member.
  PlayerPrefs::SetString("TestJson", R"({"publicFloat":4,"privateStructArray":[{"structFloat":1},{}]})");
  t->DESerializeState();
  EXPECT_EQ(t->publicFloat, 4);
  ASSERT_EQ(t->PrivateStructArray().size(), 2u);
  EXPECT_EQ(t->PrivateStructArray()[0].structFloat, 1);
  // An element without the member gets the struct's default of 15, not the value of the element
  // before it.
  EXPECT_EQ(t->PrivateStructArray()[1].structFloat, 15);
}

}  // namespace

}  // namespace frostpick
