// Every level the game lists, loaded as the game loads it: each one has what playing a level needs (the
// HUD, the pause button, the camera framing, the first-time hint, the gain feedback, the sounds, the music
// and the save components), and no two levels keep their progress under the same id unless the record
// belongs to the player's own kit, which goes with the player from level to level.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/find.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/data/asset_library.h"
#include "engine/data/prefab_library.h"
#include "engine/ui/canvas.h"
#include "game/buildings/building.h"
#include "game/buildings/building_trigger.h"
#include "game/effects/easy_sounds.h"
#include "game/feel/gain_feedback.h"
#include "game/feel/goal_framing.h"
#include "game/feel/hud_layout.h"
#include "game/feel/onboarding_hint.h"
#include "game/feel/pause_menu.h"
#include "game/feel/sound_settings.h"
#include "game/gamestate/levels/level.h"
#include "game/persistence/save_controller.h"
#include "game/persistence/serializable_state.h"
#include "game/persistence/serialization_controller.h"
#include "game/world/camera/play_area_framing.h"
#include "tests/support/game_scene_test.h"

namespace frostpick {
namespace {

using Persistence::ISerializableState;

// The save ids of every state object below `root`, switched-off ones included.
std::set<std::string> SaveIds(const engine::GameObject& root) {
  std::set<std::string> ids;
  for (ISerializableState* s : root.GetComponentsInChildren<ISerializableState>(true)) ids.insert(s->SerializedStateId());
  return ids;
}

class LevelCollectionContentTest : public play_scene_testing::GameSceneTest {
 protected:
  std::vector<engine::Asset<Level>> Levels() {
    engine::Asset<LevelCollection> collection = engine::LoadAsset<LevelCollection>("Levels");
    EXPECT_TRUE(collection) << Problems();
    return collection ? collection->levels : std::vector<engine::Asset<Level>>{};
  }

  // What a level's scene lacks, one item a line; empty when it has everything.
  std::string Missing() {
    std::string out;
    auto need = [&](bool has, const char* what) {
      if (!has) out += std::string(what) + "\n";
    };
    engine::GameObject* hud = engine::GameObject::Find("HUD");
    need(hud && hud->GetComponent<engine::Canvas>(), "a HUD canvas named \"HUD\"");
    need(engine::FindObjectOfType<HudLayout>(), "the HUD layout");
    PauseMenu* pause = PauseMenu::Current();
    need(pause && pause->PauseButton(), "the pause menu and its button");
    need(engine::FindObjectOfType<PlayAreaFraming>() && engine::FindObjectOfType<GoalFraming>(), "the camera framing");
    need(engine::FindObjectOfType<OnboardingHint>(), "the onboarding hint");
    need(engine::FindObjectOfType<GainFeedback>(), "the gain feedback");
    const engine::GameObject* soundsHolder = engine::GameObject::Find("GameEasySounds");
    const EasySounds* sounds = soundsHolder ? soundsHolder->GetComponent<EasySounds>() : nullptr;
    std::set<std::string> named;
    if (sounds)
      for (const auto& d : sounds->clipDefinitions) named.insert(d.name);
    for (const char* clip : {"ice-hit", "pickup", "build", "complete"})
      need(named.count(clip) == 1, (std::string("the sound \"") + clip + "\"").c_str());
    const SoundSettings* settings = engine::FindObjectOfType<SoundSettings>();
    need(settings, "the sound settings (sound effects on and off)");
    need(settings && !settings->musicClip.empty(), "the music");
    need(engine::FindObjectOfType<Persistence::SerializationController>() &&
             engine::FindObjectOfType<Persistence::SaveController>(),
         "the save components");
    need(!engine::FindObjectsOfType<BuildingTrigger>().empty(), "a construction site");
    return out;
  }
};

TEST_F(LevelCollectionContentTest, EveryListedLevelHasWhatPlayingALevelNeeds) {
  const std::vector<engine::Asset<Level>> levels = Levels();
  ASSERT_GE(levels.size(), 8u);
  for (const auto& level : levels) {
    SCOPED_TRACE(level->name() + " (scene " + level->scene + ")");
    world().scenes().LoadScene(level->scene);
    ASSERT_TRUE(world().scenes().GetSceneByName(level->scene)) << Problems();
    Step(2);
    EXPECT_EQ(Missing(), "");
    EXPECT_FALSE(level->displayName.empty());
  }
  EXPECT_EQ(Problems(), "");
}

TEST_F(LevelCollectionContentTest, NoTwoLevelsKeepProgressUnderTheSameIdButThePlayersKit) {
  const engine::Prefab avatar = engine::LoadPrefab("Avatar");
  ASSERT_TRUE(avatar);
  const std::set<std::string> kit = SaveIds(*avatar);
  EXPECT_EQ(kit, (std::set<std::string>{"Inventory", "Pickaxe"}));

  std::map<std::string, std::string> owner;  // save id -> the first level holding it
  std::set<std::string> scenes;
  for (const auto& level : Levels()) {
    SCOPED_TRACE(level->name());
    EXPECT_TRUE(scenes.insert(level->scene).second) << "two levels play the scene " << level->scene;
    world().scenes().LoadScene(level->scene);
    engine::Scene* scene = world().scenes().GetSceneByName(level->scene);
    ASSERT_TRUE(scene) << Problems();
    std::set<std::string> ids;
    for (engine::GameObject* root : scene->GetRootGameObjects()) ids.merge(SaveIds(*root));
    for (const std::string& k : kit) EXPECT_EQ(ids.count(k), 1u) << "the kit's record " << k << " is missing";
    for (const std::string& id : ids) {
      if (kit.count(id)) continue;
      auto [at, fresh] = owner.emplace(id, level->name());
      EXPECT_TRUE(fresh) << "the save id \"" << id << "\" of " << level->name() << " is " << at->second << "'s too";
    }
  }
}

}  // namespace
}  // namespace frostpick
