// The play scene as shipped, on the screens players have: the follow camera frames the avatar and the
// next site, the HUD and the pause button stay on the screen, the pause screen opens and closes on Esc
// and on its button, the drag hint leaves after the first drag and the goal pin comes with idling.
// Positions are read from the scene (rects, viewport points), not from pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/find.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/fx/audio_source.h"
#include "engine/fx/audio_system.h"
#include "engine/input/pointer_device.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_fit.h"
#include "engine/ui/text_mesh_label.h"
#include "engine/ui/ui_pointer_router.h"
#include "game/buildings/building.h"
#include "game/buildings/building_trigger.h"
#include "game/feel/drag_ring.h"
#include "game/feel/gain_popups.h"
#include "game/feel/game_settings.h"
#include "game/feel/next_step_hint.h"
#include "game/feel/onboarding_hint.h"
#include "game/feel/pause_menu.h"
#include "game/feel/sound_settings.h"
#include "game/gamestate/transitions/transition.h"
#include "game/persistence/save_controller.h"
#include "game/world/resources/resource.h"
#include "game/world/resources/rucksack_controller.h"
#include "game/world/avatar/input_controller.h"
#include "game/feel/next_goal.h"
#include "game/world/camera/play_area_framing.h"
#include "tests/support/game_scene_test.h"

namespace frostpick {
namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

struct ScreenRect {
  Vector2 lo, hi;  // pixels, bottom-left origin
};

ScreenRect OnScreen(const engine::RectTransform& rt) {
  const engine::Canvas* canvas = rt.gameObject().GetComponentInParent<engine::Canvas>();
  const engine::Canvas* root = canvas->rootCanvas();
  const engine::Matrix4x4 toScreen = root->canvasToScreen() * glm::inverse(root->transform().localToWorldMatrix()) *
                                     rt.transform().localToWorldMatrix();
  const engine::Vector4 lo = toScreen * engine::Vector4(rt.rectMin(), 0, 1);
  const engine::Vector4 hi = toScreen * engine::Vector4(rt.rectMax(), 0, 1);
  return {{lo.x, lo.y}, {hi.x, hi.y}};
}

class FeelSceneTest : public play_scene_testing::GameSceneTest {
 protected:
  static GameObject& Named(const char* name) {
    GameObject* o = GameObject::Find(name);
    if (!o) throw std::runtime_error(std::string("no object ") + name);
    return *o;
  }
  engine::PointerDevice& Pointer() { return engine::PointerDevice::Of(world()); }
  void SetUp() override {
    GameSceneTest::SetUp();
    engine::UIPointerRouter::Of(world());
  }
  // A tap (press and release) at the middle of an object's rect.
  void Tap(const GameObject& object) {
    const ScreenRect r = OnScreen(*object.GetComponent<engine::RectTransform>());
    const Vector2 at = (r.lo + r.hi) * 0.5f;
    Pointer().Press(at);
    Step();
    Pointer().Release(at);
    Step();
  }
};

// Phones upright and on their side, a tablet-ish 4:3 and a desktop window, with the avatar where the
// game starts it and at the far corners of the ground from the first site.
TEST_F(FeelSceneTest, TheHudAndTheFramedGoalLieInsideEveryScreen) {
  LoadGameScene();
  Step(2);
  ASSERT_EQ(Problems(), "");
  struct Size {
    int w, h;
  };
  const std::vector<Vector3> spots{{0, 0.05f, -3}, {9, 0.05f, -10}, {-10, 0.05f, -10}, {10, 0.05f, 4}, {0, 0.05f, 6}};
  for (Size s : {Size{390, 844}, Size{720, 1280}, Size{1280, 720}, Size{2400, 1080}, Size{800, 600}}) {
    engine::Screen::SetSize(s.w, s.h);
    for (const Vector3& spot : spots) {
      Named("Player").transform().SetPosition(spot);
      tw.StepSeconds(4.0);
      const Vector3 stands = Named("Player").transform().position();
      const std::string at = std::to_string(s.w) + "x" + std::to_string(s.h) + " with the avatar at (" +
                             std::to_string(stands.x) + ", " + std::to_string(stands.z) + ")";
      // Every HUD panel and the pause button: whole on the screen.
      std::vector<const engine::RectTransform*> rects;
      engine::Transform& hud = Named("HUD").transform();
      for (int i = 0; i < hud.childCount(); ++i) rects.push_back(hud.GetChild(i)->gameObject().GetComponent<engine::RectTransform>());
      rects.push_back(Named("PauseButton").GetComponent<engine::RectTransform>());
      for (const engine::RectTransform* rt : rects) {
        ASSERT_NE(rt, nullptr);
        const ScreenRect r = OnScreen(*rt);
        EXPECT_GE(r.lo.x, 0) << rt->gameObject().name() << " at " << at;
        EXPECT_GE(r.lo.y, 0) << rt->gameObject().name() << " at " << at;
        EXPECT_LE(r.hi.x, s.w) << rt->gameObject().name() << " at " << at;
        EXPECT_LE(r.hi.y, s.h) << rt->gameObject().name() << " at " << at;
      }
      // The pause button keeps clear of every HUD element (the HUD's own buttons included).
      const ScreenRect pause = OnScreen(*rects.back());
      for (size_t i = 0; i + 1 < rects.size(); ++i) {
        const ScreenRect r = OnScreen(*rects[i]);
        const bool apart = pause.hi.x <= r.lo.x || r.hi.x <= pause.lo.x || pause.hi.y <= r.lo.y || r.hi.y <= pause.lo.y;
        EXPECT_TRUE(apart) << "the pause button overlaps " << rects[i]->gameObject().name() << " at " << at;
      }
      // The avatar and the goal's sign: in view, below the HUD's band.
      const engine::Camera* camera = engine::Camera::main();
      const std::optional<Vector3> goal = NextGoalPosition();
      ASSERT_TRUE(goal) << at;
      const float signHeight = engine::FindObjectOfType<PlayAreaFraming>()->goalHeight;
      const Vector3 avatar = Named("Player").transform().position();
      for (auto [what, p] : {std::pair{"avatar", avatar}, std::pair{"goal", *goal + Vector3(0, signHeight, 0)}}) {
        const Vector3 v = camera->WorldToViewportPoint(p);
        EXPECT_GT(v.z, 0) << what << " at " << at;
        EXPECT_GE(v.x, 0.02f) << what << " at " << at;
        EXPECT_LE(v.x, 0.98f) << what << " at " << at;
        EXPECT_GE(v.y, 0.02f) << what << " at " << at;
        EXPECT_LE(v.y, 0.9f) << what << " at " << at;
      }
    }
  }
}

TEST_F(FeelSceneTest, ThePauseScreenOpensAndClosesOnEscAndOnItsButtons) {
  LoadGameScene();
  Step(2);
  PauseMenu* menu = PauseMenu::Current();
  ASSERT_NE(menu, nullptr);
  ASSERT_FALSE(menu->Panel()->activeSelf());

  // Esc (the window hands it to ToggleCurrent): open, game time stopped, the game saved.
  const int64_t saves = Persistence::SaveController::SavesMade();
  ASSERT_TRUE(PauseMenu::ToggleCurrent());
  EXPECT_TRUE(menu->Panel()->activeSelf());
  EXPECT_FALSE(menu->PauseButton()->activeSelf());
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  EXPECT_EQ(Persistence::SaveController::SavesMade(), saves + 1);
  const double gameTime = world().time().time;
  Step(30);
  EXPECT_EQ(world().time().time, gameTime) << "game time stands while paused";
  ASSERT_TRUE(PauseMenu::ToggleCurrent());
  EXPECT_FALSE(menu->Panel()->activeSelf());
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);

  // The HUD's pause button opens it; the tap is the button's, not a drag of the avatar.
  Tap(*menu->PauseButton());
  EXPECT_TRUE(menu->IsOpen());
  EXPECT_FALSE(engine::FindObjectOfType<InputController>()->IsDown());
  // Without a game-state manager there is no menu to go back to, and a plain run has no fullscreen.
  EXPECT_FALSE(menu->MenuButton()->activeSelf());
  EXPECT_FALSE(menu->FullscreenButton()->activeSelf());

  // Volume down, sound effects off: stored at once and heard at once.
  const float volume = menu->Settings().masterVolume;
  Tap(Named("VolumeDown"));
  EXPECT_NEAR(menu->Settings().masterVolume, volume - 0.1f, 1e-5f);
  EXPECT_NEAR(GameSettings::Load().masterVolume, volume - 0.1f, 1e-5f);
  EXPECT_NEAR(world().Subsystem<engine::AudioSystem>().masterVolume, volume - 0.1f, 1e-5f);
  Tap(Named("Music"));
  EXPECT_FALSE(GameSettings::Load().music);
  EXPECT_FALSE(engine::FindObjectOfType<SoundSettings>()->Music()->isPlaying());
  Tap(Named("Music"));
  EXPECT_TRUE(engine::FindObjectOfType<SoundSettings>()->Music()->isPlaying());

  Tap(Named("Resume"));
  EXPECT_FALSE(menu->IsOpen());
  EXPECT_TRUE(menu->PauseButton()->activeSelf());
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

// MENU asks before a play is left: "Stay" (or Esc) goes back to the game as it was.
TEST_F(FeelSceneTest, TheMenuButtonAsksBeforeItLeavesTheLevel) {
  LoadGameScene();
  Step(2);
  PauseMenu* menu = PauseMenu::Current();
  ASSERT_NE(menu, nullptr);
  Tap(Named("MenuButton"));
  EXPECT_TRUE(menu->IsAsking());
  EXPECT_TRUE(menu->ConfirmPanel()->activeSelf());
  EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "the game holds while it asks";
  Tap(Named("Stay"));
  EXPECT_FALSE(menu->IsAsking());
  EXPECT_FALSE(menu->ConfirmPanel()->activeSelf());
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  ASSERT_NE(world().scenes().GetSceneByName("Game"), nullptr);

  Tap(Named("MenuButton"));
  ASSERT_TRUE(PauseMenu::ToggleCurrent()) << "Esc while asking";
  EXPECT_FALSE(menu->IsAsking());
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

// The text size is a setting like the others: stored, and every label grows by it.
TEST_F(FeelSceneTest, TheTextSizeSettingIsKeptAndGrowsTheText) {
  LoadGameScene();
  Step(2);
  PauseMenu* menu = PauseMenu::Current();
  ASSERT_NE(menu, nullptr);
  menu->Open();
  Step();
  Tap(Named("TextSize"));
  EXPECT_FLOAT_EQ(GameSettings::Load().textSize, 1.25f);
  EXPECT_FLOAT_EQ(engine::text_fit::UserScale(), 1.25f);
  Tap(Named("TextSize"));
  Tap(Named("TextSize"));
  EXPECT_FLOAT_EQ(GameSettings::Load().textSize, 1.0f) << "150 % comes round to 100 %";
  Tap(Named("ReducedMotion"));
  EXPECT_TRUE(GameSettings::Load().reducedMotion);
  EXPECT_LT(GameStateManagement::Transitions::Transition::DurationScale(), 1.0f) << "shorter tweens";
  Tap(Named("ReducedMotion"));
  EXPECT_EQ(GameStateManagement::Transitions::Transition::DurationScale(), 1.0f);
}

// Gold in: coins fly to the counter, which counts up to the new figure; gold out: an upgrade's chime.
// Ice handed over (not picked up) flies too; pickups count at once as before.
TEST_F(FeelSceneTest, GainsAreShownFlyingAndCountingUp) {
  LoadGameScene();
  Step(2);
  auto* popups = engine::FindObjectOfType<GainPopups>();
  auto* rucksack = engine::FindObjectOfType<RucksackController>();
  ASSERT_NE(popups, nullptr);
  ASSERT_NE(rucksack, nullptr);
  auto* gold = Named("HUD").transform().Find("Gold/Amount")->gameObject().GetComponent<engine::TextMeshLabel>();
  engine::Transform& buildings = Named("Buildings").transform();  // the market open, as after a sale
  for (int i = 0; i < buildings.childCount(); ++i) buildings.GetChild(i)->gameObject().SetActive(true);
  Step();
  rucksack->AddResource(Resource(ResourceType::GOLD, 300));
  Step();
  EXPECT_EQ(popups->SalesShown(), 1);
  EXPECT_GT(popups->FlyingNow(), 0);
  Step(3);
  EXPECT_LT(std::stoi(gold->text()), 300) << "the counter counts up";
  tw.StepSeconds(2);
  EXPECT_EQ(popups->FlyingNow(), 0) << "every piece back in its pool";
  EXPECT_EQ(gold->text(), "300");

  rucksack->WithdrawResource(ResourceType::GOLD, 100);
  Step();
  EXPECT_EQ(popups->UpgradesShown(), 1);
  rucksack->AddResource(Resource(ResourceType::ICEBLOCK, 120));
  Step();
  EXPECT_EQ(popups->HandOversShown(), 1) << "ice that no pickup brought is a hand-over";
}

// A figure that changes pops, up and back to its size exactly; reduced motion keeps the pop small.
TEST_F(FeelSceneTest, FiguresPopWhenTheyChangeAndLessWithReducedMotion) {
  for (const bool reduced : {false, true}) {
    GameSettings settings = GameSettings::Load();
    settings.reducedMotion = reduced;
    settings.Save();
    LoadGameScene();
    Step(2);
    auto* rucksack = engine::FindObjectOfType<RucksackController>();
    ASSERT_NE(rucksack, nullptr);
    engine::Transform* ice = Named("HUD").transform().Find("Ice/Amount");
    ASSERT_NE(ice, nullptr);
    const float rest = ice->localScale().x;
    rucksack->AddResource(Resource(ResourceType::ICEBLOCK, 3));
    float largest = rest;
    for (int i = 0; i < 30; ++i) {
      Step();
      largest = std::max(largest, ice->localScale().x);
    }
    EXPECT_GT(largest, rest * (reduced ? 1.03f : 1.2f)) << "reduced motion " << reduced;
    if (reduced) {
      EXPECT_LT(largest, rest * 1.1f);
    }
    EXPECT_EQ(ice->localScale().x, rest) << "back to its size";
  }
}

// After the drag, one step at a time, each leaving once done and remembered.
TEST_F(FeelSceneTest, HintsComeInStepsAndAreRemembered) {
  engine::PlayerPrefs::SetInt(OnboardingHint::kDragLearnedKey, 1);
  LoadGameScene();
  Step(2);
  auto* steps = engine::FindObjectOfType<NextStepHint>();
  auto* rucksack = engine::FindObjectOfType<RucksackController>();
  ASSERT_NE(steps, nullptr);
  ASSERT_NE(rucksack, nullptr);
  EXPECT_EQ(steps->CurrentStep(), NextStepHint::kMine);
  EXPECT_TRUE(steps->Panel()->activeSelf());
  rucksack->AddResource(Resource(ResourceType::ICEBLOCK, 10));  // ice mined
  Step();
  EXPECT_EQ(steps->CurrentStep(), NextStepHint::kPickUp);
  rucksack->AddResource(Resource(ResourceType::ICEBLOCK, 10));  // and picked up
  Step();
  EXPECT_EQ(steps->CurrentStep(), NextStepHint::kBuild);
  EXPECT_EQ(engine::PlayerPrefs::GetInt(NextStepHint::kStepKey), NextStepHint::kBuild);
  // The market's step waits for the market.
  engine::PlayerPrefs::SetInt(NextStepHint::kStepKey, NextStepHint::kSell);
  LoadGameScene();
  Step(2);
  steps = engine::FindObjectOfType<NextStepHint>();
  EXPECT_EQ(steps->CurrentStep(), NextStepHint::kSell);
  EXPECT_FALSE(steps->Panel()->activeSelf()) << "no market open yet";
}

TEST_F(FeelSceneTest, TheDragHintLeavesAfterTheFirstDragForGood) {
  LoadGameScene();
  Step(2);
  OnboardingHint* hint = engine::FindObjectOfType<OnboardingHint>();
  ASSERT_NE(hint, nullptr);
  EXPECT_TRUE(hint->DragHint()->activeSelf()) << "a first run shows it";
  Step(60);
  EXPECT_TRUE(hint->DragHint()->activeSelf()) << "waiting is not a drag";

  const Vector2 centre{640, 360};
  Pointer().Press(centre);
  Step();
  Pointer().MoveTo(centre + Vector2(150, 0));
  Step(10);
  Pointer().Release();
  Step();
  EXPECT_FALSE(hint->DragHint()->activeSelf());
  EXPECT_EQ(engine::PlayerPrefs::GetInt(OnboardingHint::kDragLearnedKey), 1);

  // The next start of the play scene does not show it again.
  world().scenes().LoadScene("Game");
  Step(2);
  hint = engine::FindObjectOfType<OnboardingHint>();
  ASSERT_NE(hint, nullptr);
  EXPECT_FALSE(hint->DragHint()->activeSelf());
}

TEST_F(FeelSceneTest, IdlingBringsAPinOverTheNextSiteAndAPressTakesItAway) {
  LoadGameScene();
  Step(2);
  OnboardingHint* hint = engine::FindObjectOfType<OnboardingHint>();
  ASSERT_NE(hint, nullptr);
  tw.StepSeconds(hint->idleSeconds - 1);
  EXPECT_FALSE(hint->GoalPin()->activeSelf());
  tw.StepSeconds(1.5);
  ASSERT_TRUE(hint->GoalPin()->activeSelf());
  const auto* text = hint->GoalPin()->GetComponentInChildren<engine::TextMeshLabel>();
  ASSERT_NE(NextGoalSite(), nullptr);
  EXPECT_EQ(text->text(), "Build the " + NextGoalSite()->building->gameObject().name());
  const ScreenRect r = OnScreen(*hint->GoalPin()->GetComponent<engine::RectTransform>());
  EXPECT_GE(r.lo.x, 0);
  EXPECT_LE(r.hi.x, 1280);
  EXPECT_GE(r.lo.y, 0);
  EXPECT_LE(r.hi.y, 720);

  Pointer().Press({640, 360});
  Step();
  EXPECT_FALSE(hint->GoalPin()->activeSelf());
  Pointer().Release();
  Step();
}

// The ring shows on the press, follows the finger and fades out after the release.
TEST_F(FeelSceneTest, ARingFollowsTheFingerWhileItDragsAndFadesAfter) {
  LoadGameScene();
  Step(2);
  auto* ring = engine::FindObjectOfType<DragRing>();
  ASSERT_NE(ring, nullptr);
  EXPECT_EQ(ring->Opacity(), 0.0f) << "no press, no ring";
  const Vector2 centre{640, 360};
  Pointer().Press(centre);
  Step();
  EXPECT_GT(ring->Opacity(), 0.0f);
  Pointer().MoveTo(centre + Vector2(150, 40));
  Step(2);
  const ScreenRect r = OnScreen(*ring->Ring()->GetComponent<engine::RectTransform>());
  const Vector2 mid = (r.lo + r.hi) * 0.5f;
  EXPECT_NEAR(mid.x, 790, 2);
  EXPECT_NEAR(mid.y, 400, 2);
  Pointer().Release();
  Step();
  EXPECT_GT(ring->Opacity(), 0.0f) << "fading, not gone at once";
  tw.StepSeconds(ring->fadeSeconds + 0.1);
  EXPECT_EQ(ring->Opacity(), 0.0f);
}

// The menus and the end screen play the music too, quieter than play, and follow the setting.
TEST_F(FeelSceneTest, TheMenusAndTheEndScreenPlayTheMusicQuieter) {
  for (const char* scene : {"MainMenu", "LevelSelect", "LevelEnd"}) {
    SCOPED_TRACE(scene);
    GameSettings settings = GameSettings::Load();
    settings.music = true;
    settings.soundEffects = false;
    settings.Save();
    world().scenes().LoadScene(scene);
    Step(2);
    auto* sound = engine::FindObjectOfType<SoundSettings>();
    ASSERT_NE(sound, nullptr);
    ASSERT_TRUE(sound->Music()->isPlaying());
    EXPECT_FALSE(sound->Music()->mute) << "music is not a sound effect";
    EXPECT_LT(sound->Music()->volume, 0.3f) << "quieter than the play scene's";
    settings.music = false;
    settings.Save();
    Step();
    EXPECT_FALSE(sound->Music()->isPlaying());
  }
}

// The main menu opens the same settings panel: kept with the settings, nothing held below it.
TEST_F(FeelSceneTest, TheMainMenuOpensTheSettings) {
  world().scenes().LoadScene("Entry");  // the whole game: the menu's own full-screen press is there too
  tw.StepSeconds(2);
  PauseMenu* menu = PauseMenu::Current();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->PauseButton()->GetComponentInChildren<engine::TextMeshLabel>()->text(), "Settings");
  Tap(*menu->PauseButton());
  ASSERT_TRUE(menu->IsOpen());
  EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "the menu's own tweens go on";
  EXPECT_FALSE(menu->MenuButton()->activeSelf());
  const bool music = GameSettings::Load().music;
  Tap(Named("Music"));
  EXPECT_EQ(GameSettings::Load().music, !music);
  Tap(Named("Resume"));
  EXPECT_FALSE(menu->IsOpen());
  EXPECT_TRUE(menu->PauseButton()->activeSelf());
}

}  // namespace
}  // namespace frostpick
