/*
 * Checks when SaveController saves: after each period of real time, on pause and on quit, but not
 * before Init has given it a SerializationController. Saves are counted by their "Auto Save" log
 * entries, and the pickaxe's stored record shows what was written. Time moves only when a test
 * steps the world, so the expected counts follow from the stepped seconds.
 */
#include "game/persistence/save_controller.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/prefs/internal/world_preferences.h"
#include "engine/prefs/player_prefs.h"
#include "game/persistence/serialization_controller.h"
#include "game/world/avatar/pickaxe.h"
#include "tests/support/test_world.h"

namespace frostpick {

using engine::LogLevel;
using engine::PlayerPrefs;
using Persistence::SaveController;
using Persistence::SerializationController;

namespace {

class SaveControllerTest : public engine::testing::WorldTest {
 protected:
  Pickaxe* axe = nullptr;
  SerializationController* serialization = nullptr;

  void SetUp() override {
    world().Subsystem<engine::WorldPreferences>().Open(":memory:");
    // The pickaxe comes before the serialization controller, which collects the state objects when
    // it is created.
    axe = Create("Pickaxe").AddComponent<Pickaxe>();
    serialization = Create("Serialization").AddComponent<SerializationController>();
  }
  // A save controller that starts in the next frame.
  SaveController& NewSaveController(int32_t period = 20, bool init = true) {
    engine::GameObject& g = Create("Save");
    // The object stays inactive while the fields are set, so the start step already sees the
    // chosen period.
    g.SetActive(false);
    auto* save = g.AddComponent<SaveController>();
    save->autoSavePeriodSeconds = period;
    save->autosave = false;  // the start step switches it on whatever the scene says
    g.SetActive(true);
    if (init) save->Init(*serialization);
    return *save;
  }
  // Counts every save since the log was last cleared, whichever controller made it.
  int Saves() {
    int n = 0;
    for (const auto& e : tw.log().entries()) n += e.text == "Auto Save";
    return n;
  }
};

TEST_F(SaveControllerTest, AutosavesEveryPeriodOfRealTimeEvenWhenGameTimeStands) {
  NewSaveController(20);
  engine::Time::SetTimeScale(0);
  tw.StepSeconds(19.9, 0.1);
  EXPECT_EQ(Saves(), 0);  // the first save comes one full period after the start, not at once
  tw.StepSeconds(0.2, 0.1);
  EXPECT_EQ(Saves(), 1);
  EXPECT_EQ(PlayerPrefs::GetString("SerializedState-Pickaxe"), R"({"level":0})");
  tw.StepSeconds(20, 0.1);
  EXPECT_EQ(Saves(), 2);
}

TEST_F(SaveControllerTest, ThePeriodIsReadBeforeEveryWaitAndBelowOneStopsPeriodicSaves) {
  SaveController& save = NewSaveController(2);
  tw.StepSeconds(2.05, 0.1);
  EXPECT_EQ(Saves(), 1);
  // Saves fall at about 2 s and 4 s, as the second wait began with the old period. The next is due
  // at about 9 s: nothing new by 8.65 s, a third save by 9.25 s.
  save.autoSavePeriodSeconds = 5;
  tw.StepSeconds(2.05, 0.1);  // the wait that began already goes on with its 2 s
  EXPECT_EQ(Saves(), 2);
  tw.StepSeconds(4.5, 0.1);
  EXPECT_EQ(Saves(), 2);
  tw.StepSeconds(0.6, 0.1);
  EXPECT_EQ(Saves(), 3);
  save.autoSavePeriodSeconds = 0;
  tw.StepSeconds(30, 0.5);
  EXPECT_EQ(Saves(), 4);  // the 5 s wait already running, then no saving every frame
  save.autosave = false;
  save.autoSavePeriodSeconds = 1;
  tw.StepSeconds(5, 0.5);
  EXPECT_EQ(Saves(), 4);  // the loop has ended
}

TEST_F(SaveControllerTest, WithoutAPeriodPauseAndQuitStillSave) {
  for (int32_t period : {0, -5}) {
    SCOPED_TRACE(period);
    log().Clear();
    SaveController& save = NewSaveController(period);
    tw.StepSeconds(60, 1);
    EXPECT_EQ(Saves(), 0);
    EXPECT_TRUE(save.autosave);

    // The axe outlives the loop's passes, so it is saved at level 1 in the first and at level 2 in
    // the second.
    axe->Upgrade();
    const std::string record = "{\"level\":" + std::to_string(axe->Level()) + "}";
    world().SetPaused(true);
    EXPECT_EQ(Saves(), 1);
    EXPECT_EQ(PlayerPrefs::GetString("SerializedState-Pickaxe"), record);
    // Level 6 is planted so that a load on resume would show in the axe.
    PlayerPrefs::SetString("SerializedState-Pickaxe", R"({"level":6})");
    world().SetPaused(false);  // resuming neither saves nor loads
    EXPECT_EQ(Saves(), 1);
    EXPECT_NE(axe->Level(), 6);
    // A controller left alive would also save on the next pause and make the count 2.
    engine::Object::DestroyImmediate(&save.gameObject());
  }
  log().Clear();
  NewSaveController(0);
  world().QuitNow();
  EXPECT_EQ(Saves(), 1);
  EXPECT_EQ(PlayerPrefs::GetString("SerializedState-Pickaxe"), R"({"level":2})");
}

TEST_F(SaveControllerTest, NothingHappensBeforeInitAndTheFirstInitIsKept) {
  SaveController& save = NewSaveController(1, /*init=*/false);
  PlayerPrefs::SetString("SerializedState-Pickaxe", R"({"level":4})");
  save.LoadGame();
  save.SaveGame();
  tw.StepSeconds(1.5, 0.1);  // the loop's save before Init does nothing, but the loop goes on
  EXPECT_EQ(axe->Level(), 0);
  EXPECT_EQ(Saves(), 0);
  EXPECT_FALSE(save.Inited());

  save.Init(*serialization);
  // This controller has an empty list, so if it replaced the first one, LoadGame would leave the
  // axe at level 0.
  auto* other = Create("Other").AddComponent<SerializationController>();
  other->SetSerializables({});
  save.Init(*other);
  EXPECT_EQ(save.SerializationController(), serialization);
  save.LoadGame();
  EXPECT_EQ(axe->Level(), 4);
  // The stepped time now reaches 2.5 s, so the period ending at about 2 s gives the one save.
  tw.StepSeconds(1, 0.1);
  EXPECT_EQ(Saves(), 1);
}

}  // namespace

}  // namespace frostpick
