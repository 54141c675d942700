#include "game/gamestate/screens/screen_stage.h"

#include <utility>
#include <vector>

#include "engine/core/find.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/rigidbody.h"
#include "game/buildings/building.h"
#include "game/buildings/context_menu_trigger.h"
#include "game/buildings/fridge_building.h"
#include "game/buildings/game_context_menu.h"
#include "game/buildings/shop_building.h"
#include "game/buildings/smithy_building.h"
#include "game/feel/pause_menu.h"
#include "game/gamestate/game_state_manager.h"
#include "game/gamestate/screens/welcome_back_panel.h"
#include "game/world/resources/rucksack_controller.h"

namespace frostpick {
namespace {

using GameStateManagement::GameState;
using GameStateManagement::GameStateManager;

constexpr int kSettleFrames = 45;  // the level's fades and the first framing of the camera done
constexpr int kAvatarFrames = 20;  // the camera catches up with an avatar put somewhere else
constexpr int64_t kAwaySeconds = 3600;
constexpr int32_t kAwayCredit = 40;
constexpr int32_t kIceToSell = 24;  // the market's menu shows an offer for a rucksack that holds some

bool InLevel(const std::string& screen) { return screen != "level-select"; }

// Every site of the level opened up, so a building that comes late can be finished too.
void OpenUpBuildings() {
  if (engine::GameObject* buildings = engine::GameObject::Find("Buildings"))
    for (int i = 0; i < buildings->transform().childCount(); ++i)
      buildings->transform().GetChild(i)->gameObject().SetActive(true);
}

template <class T>
Building* Finish() {
  T* building = engine::FindObjectOfType<T>();
  if (building && !building->Complete())
    building->AddResource(Resource(building->resourceType, building->resourceCost - building->ResourcesAdded()));
  return building;
}

Building* FinishFor(const std::string& screen) {
  if (screen == "market") return Finish<ShopBuilding>();
  if (screen == "smithy") return Finish<SmithyBuilding>();
  return Finish<FridgeBuilding>();
}

}  // namespace

ScreenStage::ScreenStage(engine::World& world, std::string screen) : world_(world), screen_(std::move(screen)) {
  hook_ = world_.AddHook(engine::FramePhase::EndOfFrame, [this] { Advance(); });
}

ScreenStage::~ScreenStage() { world_.RemoveHook(hook_); }

void ScreenStage::Advance() {
  if (wait_ > 0) {
    --wait_;
    return;
  }
  GameStateManager* manager = GameStateManager::Instance();
  switch (step_) {
    case Step::ToLevel:
      // The main menu first, as a player meets it; a run started in a play scene is there already.
      if (manager && (!manager->HasCurrentState() || manager->IsActionRunning())) return;
      if (manager) manager->SwitchToState(InLevel(screen_) ? GameState::GAME__PLAYING : GameState::LEVEL_SELECT);
      step_ = InLevel(screen_) ? Step::WaitForLevel : Step::Settle;
      wait_ = kSettleFrames;
      return;
    case Step::WaitForLevel:
      if (!engine::GameObject::Find("Player") || (manager && manager->IsActionRunning())) return;
      step_ = Step::Open;
      wait_ = kSettleFrames;
      return;
    case Step::Open:
      if (!OpenScreen()) return;
      step_ = Step::Settle;
      wait_ = kAvatarFrames;
      return;
    case Step::Settle:
      step_ = Step::Done;
      engine::Log::Info("Screen '" + screen_ + "' is up");
      return;
    case Step::Done:
      return;
  }
}

// One step of opening the screen; false while it needs another frame.
bool ScreenStage::OpenScreen() {
  if (screen_ == "pause") {
    if (PauseMenu* pause = PauseMenu::Current()) pause->Open();
    else engine::Log::Warning("--screen pause: this scene has no pause screen");
    return true;
  }
  OpenUpBuildings();
  Building* building = FinishFor(screen_);
  if (!building) {
    engine::Log::Warning("--screen " + screen_ + ": this level has no such building");
    return true;
  }
  if (screen_ == "welcome-back") {
    if (auto* panel = building->GetComponent<WelcomeBackPanel>()) panel->ShowAway(kAwayCredit, kAwaySeconds);
    return true;
  }
  if (screen_ == "market")
    if (auto* rucksack = engine::FindObjectOfType<RucksackController>(); rucksack && rucksack->GetResourceAmount(ResourceType::ICEBLOCK) == 0)
      rucksack->AddResource(Resource(ResourceType::ICEBLOCK, kIceToSell));
  // The menu's trigger switches on with the finished building: put the avatar inside it, at the door.
  std::vector<ContextMenuTrigger*> triggers = engine::FindObjectsOfType<ContextMenuTrigger>();
  for (ContextMenuTrigger* trigger : triggers) {
    if (trigger->building.get() != building || !trigger->menu) continue;
    if (engine::GameObject* avatar = engine::GameObject::Find("Player")) {
      // Through its body, which would put the avatar back where it stood at the next physics step.
      const engine::Vector3 door = trigger->transform().position() + engine::Vector3(0, 0.05f, 0);
      if (auto* body = avatar->GetComponent<engine::Rigidbody>()) body->SetPosition(door);
      else avatar->transform().SetPosition(door);
    }
    engine::Log::Info("--screen " + screen_ + ": " + building->gameObject().name() + " finished, its menu shown");
    trigger->menu->Show();
    return true;
  }
  return false;  // the trigger wakes with the building's completion: look again next frame
}

}  // namespace frostpick
