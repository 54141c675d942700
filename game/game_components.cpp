/*
 * Registers the game's types with the engine in one straight run: components with the base they
 * extend, records and data assets without one, each under a string name. The engine's own
 * registration goes first, then the game's entries follow, grouped by source directory. The
 * function takes and returns nothing and holds no state here, so its whole effect lies in the
 * registration calls. The long include list is part of the work, since the templates are given the
 * classes themselves: a new type needs its header above and its entry below.
 */
#include "game/game_components.h"

#include "engine/data/reflection.h"
#include "engine/engine_components.h"
#include "game/buildings/building.h"
#include "game/buildings/building_activation_condition.h"
#include "game/buildings/building_block.h"
#include "game/buildings/building_block_markers.h"
#include "game/buildings/building_generic_text_output.h"
#include "game/buildings/building_process_controller.h"
#include "game/buildings/building_trigger.h"
#include "game/buildings/context_menu_trigger.h"
#include "game/buildings/fridge_building.h"
#include "game/buildings/fridge_view.h"
#include "game/buildings/game_context_menu.h"
#include "game/buildings/interactive_trigger.h"
#include "game/buildings/ngui_button_click_reporter.h"
#include "game/buildings/shop_building.h"
#include "game/buildings/shop_context_menu.h"
#include "game/buildings/smithy_building.h"
#include "game/buildings/smithy_context_menu.h"
#include "game/buildings/upgrade_context_menu.h"
#include "game/core/duplicator.h"
#include "game/core/game_object_pool.h"
#include "game/core/label_display_text.h"
#include "game/core/mediator.h"
#include "game/core/remember_initial_position.h"
#include "game/core/smoothed_transform.h"
#include "game/core/tm_label_display_text.h"
#include "game/effects/blob_generator.h"
#include "game/effects/canvas_scaler_flipper.h"
#include "game/effects/display_polygon_collider_2d.h"
#include "game/effects/draggable_blob_center.h"
#include "game/effects/draggable_physics_2d.h"
#include "game/effects/easy_effects.h"
#include "game/effects/easy_sounds.h"
#include "game/effects/hierarchy_highlighter.h"
#include "game/effects/ngui_set_sprites_alpha.h"
#include "game/effects/playground_orbit.h"
#include "game/effects/set_target_framerate.h"
#include "game/effects/warp_point_deform.h"
#include "game/feel/count_up.h"
#include "game/feel/drag_ring.h"
#include "game/feel/gain_feedback.h"
#include "game/feel/gain_popups.h"
#include "game/feel/goal_framing.h"
#include "game/feel/hud_layout.h"
#include "game/feel/leave_level_button.h"
#include "game/feel/menu_placement.h"
#include "game/feel/next_step_hint.h"
#include "game/feel/onboarding_hint.h"
#include "game/feel/pause_menu.h"
#include "game/feel/sound_settings.h"
#include "game/gamestate/buttons/switch_to_state.h"
#include "game/gamestate/buttons/switch_to_state_masked.h"
#include "game/gamestate/fullscreen_mask.h"
#include "game/gamestate/game_state.h"
#include "game/gamestate/game_state_change_watcher.h"
#include "game/gamestate/game_state_manager.h"
#include "game/gamestate/levels/level.h"
#include "game/gamestate/levels/level_flow_controller.h"
#include "game/gamestate/levels/level_manager.h"
#include "game/gamestate/levels/load_level_scene_response.h"
#include "game/gamestate/ngui_fullscreen_mask.h"
#include "game/gamestate/panel_auto_stack.h"
#include "game/gamestate/responses/activate_component_response.h"
#include "game/gamestate/responses/activate_response.h"
#include "game/gamestate/responses/load_scene_response.h"
#include "game/gamestate/responses/play_particle_system_response.h"
#include "game/gamestate/responses/transition_response.h"
#include "game/gamestate/screens/game_end_controller.h"
#include "game/gamestate/screens/level_info_text.h"
#include "game/gamestate/screens/level_select_controller.h"
#include "game/gamestate/screens/main_menu_buttons.h"
#include "game/gamestate/screens/main_menu_controller.h"
#include "game/gamestate/screens/welcome_back_panel.h"
#include "game/gamestate/transitions/fade_transition.h"
#include "game/gamestate/transitions/move_transition.h"
#include "game/gamestate/transitions/transition.h"
#include "game/gamestate/transitions/tweened_transition.h"
#include "game/persistence/save_controller.h"
#include "game/persistence/serialization_controller.h"
#include "game/persistence/serialize_test.h"
#include "game/publisher/brantle_adapter.h"
#include "game/publisher/fps_counter.h"
#include "game/publisher/fps_display.h"
#include "game/publisher/pelago_adapter.h"
#include "game/publisher/pub_sdk.h"
#include "game/world/avatar/avatar_lean.h"
#include "game/world/avatar/fullscreen_input_target.h"
#include "game/world/avatar/input_controller.h"
#include "game/world/avatar/input_controller_joystick.h"
#include "game/world/avatar/mining_controller.h"
#include "game/world/avatar/ngui_fullscreen_input_target.h"
#include "game/world/avatar/pickaxe.h"
#include "game/world/avatar/player.h"
#include "game/world/camera/camera_controller.h"
#include "game/world/camera/camera_position_trigger.h"
#include "game/world/camera/play_area_framing.h"
#include "game/world/camera/simple_camera_controller.h"
#include "game/world/play/game_play_controller.h"
#include "game/world/resources/ice_blocks_source.h"
#include "game/world/resources/pickup.h"
#include "game/world/resources/resource_pickup.h"
#include "game/world/resources/resource_pickups_spawn_controller.h"
#include "game/world/resources/resource_source.h"
#include "game/world/resources/rucksack.h"
#include "game/world/resources/rucksack_controller.h"
#include "game/world/scenery/fence_rails.h"

namespace frostpick {

using engine::RegisterComponent;
using engine::RegisterDataAsset;
using engine::RegisterRecord;

// To add a type, pick the call by its kind: RegisterComponent with the class and its base,
// RegisterRecord for a plain struct, RegisterDataAsset for an asset. The base is written by hand
// and repeats what the class's header says, so a class that changes its base there needs its entry
// changed here too. No flag remembers that the function has run; a second call would make every
// registration again, the engine's included.
void RegisterGameComponents() {
  // Stays ahead of the game's entries, so that these are added on top of the engine's types and
  // not before them.
  engine::RegisterEngineComponents();

  // game/core
  RegisterComponent<Helpers::Duplicator, engine::MonoBehaviour>("Duplicator");
  // The string leaves out the C++ namespace: Helpers::GameObjectPool goes in as plain
  // "GameObjectPool". Two classes of the same name in different namespaces would therefore ask for
  // the same string. It is also a literal, so renaming the class does not change the registered
  // name.
  RegisterComponent<Helpers::GameObjectPool, engine::MonoBehaviour>("GameObjectPool");
  // The four variants each need an entry of their own and all name MonoBehaviour as base. The
  // number in a name does not mean that one extends another.
  RegisterComponent<LabelDisplayText, engine::MonoBehaviour>("LabelDisplayText");
  RegisterComponent<LabelDisplayText2, engine::MonoBehaviour>("LabelDisplayText2");
  RegisterComponent<LabelDisplayText3, engine::MonoBehaviour>("LabelDisplayText3");
  RegisterComponent<LabelDisplayTextN, engine::MonoBehaviour>("LabelDisplayTextN");
  // Mediator itself sits directly on MonoBehaviour. It is not the base used by the mediator-aware
  // entries further down: they name Helpers::MediatorMonoBehaviour, which has no entry in this
  // function.
  RegisterComponent<Helpers::Mediator, engine::MonoBehaviour>("Mediator");
  RegisterComponent<Helpers::RememberInitialPosition, engine::MonoBehaviour>("RememberInitialPosition");
  RegisterComponent<Helpers::SmoothedTransform, engine::MonoBehaviour>("SmoothedTransform");
  // A second family beside LabelDisplayText, not derived from it: these four also go straight to
  // MonoBehaviour, so a change to one family's entries does not carry over to the other.
  RegisterComponent<TMLabelDisplayText, engine::MonoBehaviour>("TMLabelDisplayText");
  RegisterComponent<TMLabelDisplayText2, engine::MonoBehaviour>("TMLabelDisplayText2");
  RegisterComponent<TMLabelDisplayText3, engine::MonoBehaviour>("TMLabelDisplayText3");
  RegisterComponent<TMLabelDisplayTextN, engine::MonoBehaviour>("TMLabelDisplayTextN");

  // game/persistence
  RegisterComponent<Persistence::SaveController, engine::MonoBehaviour>("SaveController");
  RegisterComponent<Persistence::SerializationController, engine::MonoBehaviour>("SerializationController");
  // A record takes no base argument. This one is nested in its component, and its string keeps the
  // outer class, joined with a dot where C++ writes "::". Other nested records here drop the outer
  // class, so take the string from the entry and do not derive it from the C++ name.
  RegisterRecord<Persistence::SerializeTest::TestStruct>("SerializeTest.TestStruct");
  RegisterComponent<Persistence::SerializeTest, engine::MonoBehaviour>("SerializeTest");

  // game/publisher
  RegisterComponent<Publisher::Brantle::BrantleAdapter, Helpers::MediatorMonoBehaviour>("BrantleAdapter");
  RegisterComponent<FPSCounter, engine::MonoBehaviour>("FPSCounter");
  RegisterComponent<Helpers::FPSDisplay, engine::MonoBehaviour>("FPSDisplay");
  // Both adapters in this group name the mediator base, while PubSDK and the frame-rate components
  // name MonoBehaviour.
  RegisterComponent<Publisher::Pelago::PelagoAdapter, Helpers::MediatorMonoBehaviour>("PelagoAdapter");
  RegisterComponent<Publisher::PubSDK, engine::MonoBehaviour>("PubSDK");

  // game/effects
  RegisterComponent<BlobGenerator, engine::MonoBehaviour>("BlobGenerator");
  RegisterComponent<CanvasScalerFlipper, engine::MonoBehaviour>("CanvasScalerFlipper");
  RegisterComponent<DisplayPolygonCollider2D, engine::MonoBehaviour>("DisplayPolygonCollider2D");
  RegisterComponent<DraggableBlobCenter, engine::MonoBehaviour>("DraggableBlobCenter");
  RegisterComponent<Helpers::DraggablePhysics2D, engine::MonoBehaviour>("DraggablePhysics2D");
  // Nested in EasyEffects, yet registered without the outer class:
  // EasyEffects::ParticleSystemDefinition becomes "ParticleSystemDefinition".
  // EasySounds::AudioClipDefinition below follows the same form. In both cases the record is
  // listed just before the component that encloses it.
  RegisterRecord<EasyEffects::ParticleSystemDefinition>("ParticleSystemDefinition");
  RegisterComponent<EasyEffects, engine::MonoBehaviour>("EasyEffects");
  RegisterRecord<EasySounds::AudioClipDefinition>("AudioClipDefinition");
  RegisterComponent<EasySounds, engine::MonoBehaviour>("EasySounds");
  RegisterComponent<Helpers::HierarchyHighlighter, engine::MonoBehaviour>("HierarchyHighlighter");
  RegisterComponent<NGUISetSpritesAlpha, engine::MonoBehaviour>("NGUISetSpritesAlpha");
  RegisterComponent<PlaygroundOrbit, engine::MonoBehaviour>("PlaygroundOrbit");
  RegisterComponent<Helpers::SetTargetFramerate, engine::MonoBehaviour>("SetTargetFramerate");
  RegisterComponent<WarpPointDeform, engine::MonoBehaviour>("WarpPointDeform");

  // game/world
  RegisterComponent<AvatarLean, engine::MonoBehaviour>("AvatarLean");
  RegisterComponent<FenceRails, engine::MonoBehaviour>("FenceRails");
  RegisterComponent<FullscreenInputTarget, engine::MonoBehaviour>("FullscreenInputTarget");
  RegisterComponent<InputController, engine::MonoBehaviour>("InputController");
  RegisterComponent<InputControllerJoystick, engine::MonoBehaviour>("InputControllerJoystick");
  RegisterComponent<MiningController, engine::MonoBehaviour>("MiningController");
  RegisterComponent<NGUIFullscreenInputTarget, engine::MonoBehaviour>("NGUIFullscreenInputTarget");
  RegisterComponent<Pickaxe, engine::MonoBehaviour>("Pickaxe");
  // Registered through a function of its own and not through the template, so neither its string
  // nor its base can be read from this list. Search for the function when looking for them.
  RegisterPlayerAnimationEventRelay();
  RegisterComponent<Player, engine::MonoBehaviour>("Player");

  RegisterComponent<CameraController, engine::MonoBehaviour>("CameraController");
  RegisterComponent<CameraPositionTrigger, engine::MonoBehaviour>("CameraPositionTrigger");
  RegisterComponent<PlayAreaFraming, engine::MonoBehaviour>("PlayAreaFraming");
  RegisterComponent<SimpleCameraController, engine::MonoBehaviour>("SimpleCameraController");

  RegisterComponent<GamePlayController, engine::MonoBehaviour>("GamePlayController");

  // Names ResourceSource as base although that class gets its own entry only four lines further
  // down. The base is passed as a type, not looked up by its place in the list, so a derived class
  // may stand before its base.
  RegisterComponent<IceBlocksSource, ResourceSource>("IceBlocksSource");
  RegisterComponent<Pickup, engine::MonoBehaviour>("Pickup");
  // Here the base comes first. The entry names the nearest base, Pickup, and Pickup's own entry
  // leads on to MonoBehaviour; naming MonoBehaviour here would leave Pickup out of the chain.
  RegisterComponent<ResourcePickup, Pickup>("ResourcePickup");
  RegisterComponent<ResourcePickupsSpawnController, Helpers::MediatorMonoBehaviour>("ResourcePickupsSpawnController");
  RegisterComponent<ResourceSource, engine::MonoBehaviour>("ResourceSource");
  RegisterComponent<Rucksack, engine::MonoBehaviour>("Rucksack");
  RegisterComponent<RucksackController, engine::MonoBehaviour>("RucksackController");

  // game/buildings
  RegisterComponent<Building, engine::MonoBehaviour>("Building");
  RegisterComponent<BuildingActivationCondition, engine::MonoBehaviour>("BuildingActivationCondition");
  RegisterComponent<BuildingBlock, engine::MonoBehaviour>("BuildingBlock");
  // This class and NonBuildingBlock below are registered as siblings of BuildingBlock, not as
  // kinds of it: all three name MonoBehaviour.
  RegisterComponent<BuildingBlocksRoot, engine::MonoBehaviour>("BuildingBlocksRoot");
  RegisterComponent<NonBuildingBlock, engine::MonoBehaviour>("NonBuildingBlock");
  RegisterComponent<BuildingGenericTextOutput, engine::MonoBehaviour>("BuildingGenericTextOutput");
  RegisterComponent<BuildingProcessController, Helpers::MediatorMonoBehaviour>("BuildingProcessController");
  RegisterComponent<BuildingTrigger, engine::MonoBehaviour>("BuildingTrigger");
  RegisterComponent<ContextMenuTrigger, engine::MonoBehaviour>("ContextMenuTrigger");
  // Building is the base of three entries: this one, ShopBuilding and SmithyBuilding. FridgeView
  // next to it is not one of them and goes straight to MonoBehaviour.
  RegisterComponent<FridgeBuilding, Building>("FridgeBuilding");
  RegisterComponent<FridgeView, engine::MonoBehaviour>("FridgeView");
  // Listed beside the fridge entries although its header lies under game/gamestate/screens. Search
  // by name, not by group, before adding an entry that may already exist.
  RegisterComponent<WelcomeBackPanel, engine::MonoBehaviour>("WelcomeBackPanel");
  // The base of the shop, smithy and upgrade menus below. ContextMenuTrigger and
  // CloseContextMenuButton share part of the name but not the base, so they are registered as
  // plain behaviours.
  RegisterComponent<GameContextMenu, engine::MonoBehaviour>("GameContextMenu");
  RegisterComponent<CloseContextMenuButton, engine::MonoBehaviour>("CloseContextMenuButton");
  RegisterComponent<InteractiveTrigger, engine::MonoBehaviour>("InteractiveTrigger");
  RegisterComponent<NGUIButtonClickReporter, engine::MonoBehaviour>("NGUIButtonClickReporter");
  RegisterComponent<ShopBuilding, Building>("ShopBuilding");
  RegisterComponent<ShopContextMenu, GameContextMenu>("ShopContextMenu");
  RegisterComponent<SmithyBuilding, Building>("SmithyBuilding");
  RegisterComponent<SmithyContextMenu, GameContextMenu>("SmithyContextMenu");
  RegisterComponent<UpgradeContextMenu, GameContextMenu>("UpgradeContextMenu");

  // game/gamestate
  RegisterComponent<GUI::FullscreenMask, Helpers::MediatorMonoBehaviour>("FullscreenMask");
  // The configuration is a record, so it is registered apart from the GameStateManager component
  // and, unlike it, has no base to name.
  RegisterRecord<GameStateManagement::GameStateConfig>("GameStateConfig");
  RegisterComponent<GameStateManagement::GameStateChangeWatcher, Helpers::MediatorMonoBehaviour>("GameStateChangeWatcher");
  RegisterComponent<GameStateManagement::GameStateManager, Helpers::MediatorMonoBehaviour>("GameStateManager");
  // Registered on the mediator base directly and not on FullscreenMask, so the two masks are
  // separate types with a common base; neither stands in for the other by inheritance.
  RegisterComponent<GUI::NGUIFullscreenMask, Helpers::MediatorMonoBehaviour>("NGUIFullscreenMask");
  RegisterComponent<GUI::PanelAutoStack, engine::MonoBehaviour>("PanelAutoStack");

  RegisterComponent<GUI::ButtonCallbacks::SwitchToState, engine::MonoBehaviour>("SwitchToState");
  // Not a subclass of SwitchToState: the masked button names the mediator base, the plain one
  // MonoBehaviour. Changing the entry of one leaves the other as it is.
  RegisterComponent<GUI::ButtonCallbacks::SwitchToStateMasked, Helpers::MediatorMonoBehaviour>("SwitchToStateMasked");

  // All three kinds of registration meet in this group. LevelGoal is a record, Level and
  // LevelCollection are data assets, and the flow controller, the manager and the scene response
  // are components. Only the components carry a base argument.
  RegisterRecord<LevelGoal>("LevelGoal");
  RegisterDataAsset<Level>("Level");
  RegisterDataAsset<LevelCollection>("LevelCollection");
  RegisterComponent<LevelFlowController, Helpers::MediatorMonoBehaviour>("LevelFlowController");
  RegisterComponent<LevelManager, engine::MonoBehaviour>("LevelManager");
  // Belongs to the levels directory and sits directly in the frostpick namespace, unlike the five
  // responses below, which come from GameStateManagement::Responses.
  RegisterComponent<LoadLevelSceneResponse, engine::MonoBehaviour>("LoadLevelSceneResponse");

  // The responses have no registered base in common: each of the five names MonoBehaviour, so the
  // shared ending of their names says nothing about inheritance.
  RegisterComponent<GameStateManagement::Responses::ActivateComponentResponse, engine::MonoBehaviour>("ActivateComponentResponse");
  RegisterComponent<GameStateManagement::Responses::ActivateResponse, engine::MonoBehaviour>("ActivateResponse");
  RegisterComponent<GameStateManagement::Responses::LoadSceneResponse, engine::MonoBehaviour>("LoadSceneResponse");
  RegisterComponent<GameStateManagement::Responses::PlayParticleSystemResponse, engine::MonoBehaviour>("PlayParticleSystemResponse");
  RegisterComponent<GameStateManagement::Responses::TransitionResponse, engine::MonoBehaviour>("TransitionResponse");

  RegisterComponent<GameEndController, engine::MonoBehaviour>("GameEndController");
  RegisterComponent<GameEndToMainMenuButton, engine::MonoBehaviour>("GameEndToMainMenuButton");
  RegisterComponent<LevelInfoText, engine::MonoBehaviour>("LevelInfoText");
  RegisterComponent<MainMenuController, engine::MonoBehaviour>("MainMenuController");
  RegisterComponent<MainMenuButtons, engine::MonoBehaviour>("MainMenuButtons");
  RegisterComponent<LevelSelectController, engine::MonoBehaviour>("LevelSelectController");

  // The deepest chain in the list, written from the bottom up: FadeTransition names
  // TweenedTransition, which names Transition, which names MonoBehaviour. The five concrete
  // transitions share the same middle step. A new tweened one belongs with them; giving it
  // Transition as base would skip that step.
  RegisterComponent<GameStateManagement::Transitions::FadeTransition, GameStateManagement::Transitions::TweenedTransition>("FadeTransition");
  RegisterComponent<GameStateManagement::Transitions::NGUIFadeTransition, GameStateManagement::Transitions::TweenedTransition>("NGUIFadeTransition");
  RegisterComponent<GameStateManagement::Transitions::MoveTransition, GameStateManagement::Transitions::TweenedTransition>("MoveTransition");
  RegisterComponent<GameStateManagement::Transitions::MoveByTransition, GameStateManagement::Transitions::TweenedTransition>("MoveByTransition");
  RegisterComponent<GameStateManagement::Transitions::ScaleTransition, GameStateManagement::Transitions::TweenedTransition>("ScaleTransition");
  RegisterComponent<GameStateManagement::Transitions::Transition, engine::MonoBehaviour>("Transition");
  // The middle link between the concrete transitions and Transition. It has an entry like the
  // others, and it is the only one here that names Transition as its base.
  RegisterComponent<GameStateManagement::Transitions::TweenedTransition, GameStateManagement::Transitions::Transition>("TweenedTransition");

  // game/feel
  RegisterComponent<CountUp, engine::MonoBehaviour>("CountUp");
  RegisterComponent<DragRing, engine::MonoBehaviour>("DragRing");
  // GainFeedback and GainPopups are the two in this group on the mediator base; the rest name
  // MonoBehaviour.
  RegisterComponent<GainFeedback, Helpers::MediatorMonoBehaviour>("GainFeedback");
  RegisterComponent<GainPopups, Helpers::MediatorMonoBehaviour>("GainPopups");
  RegisterComponent<GoalFraming, engine::MonoBehaviour>("GoalFraming");
  RegisterComponent<HudLayout, engine::MonoBehaviour>("HudLayout");
  RegisterComponent<LeaveLevelButton, engine::MonoBehaviour>("LeaveLevelButton");
  RegisterComponent<MenuPlacement, engine::MonoBehaviour>("MenuPlacement");
  RegisterComponent<NextStepHint, engine::MonoBehaviour>("NextStepHint");
  RegisterComponent<OnboardingHint, engine::MonoBehaviour>("OnboardingHint");
  // One entry serves both uses of the class, the pause screen in play and the settings panel of
  // the main menu. The choice is made per object by its settingsOnly field, not by a second type.
  RegisterComponent<PauseMenu, engine::MonoBehaviour>("PauseMenu");
  // The class reflects just musicClip and musicVolume. Its music source is made in Awake, and the
  // applied revision starts unset, so the first Update reads the player's settings afresh.
  RegisterComponent<SoundSettings, engine::MonoBehaviour>("SoundSettings");
}

}  // namespace frostpick
