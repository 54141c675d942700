#pragma once
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "game/core/mediator_mono_behaviour.h"
#include "game/core/scene_lookup.h"
#include "game/effects/easy_effects.h"
#include "game/effects/easy_sounds.h"
#include "game/world/camera/camera_controller.h"

namespace engine {
template <class T>
class Fields;
}

namespace frostpick {

class Building;
namespace GameMessages {
struct ResourcePickedUp;
}

// Sound and a little show wherever the player gains something, on the scene's libraries:
// - every pickup collected plays `pickupSound` on the sounds library `soundsLibrary`, its pitch rising
//   a step with each pickup of a quick run (and a random few percent) so a stream of them sings
//   instead of grating;
// - every deposit into a building plays `depositSound` (at most one every `depositInterval` seconds);
// - a building completed plays `completeSound`, bursts `completionEffect` of the effects library
//   `effectsLibrary` over it and nudges the follow camera (unless the player chose reduced motion).
// Buildings are watched by their progress, so a saved game loading its progress is not a gain. The
// pitch variation draws from a generator of its own: the game's random draws stay as they were.
class GainFeedback : public Helpers::MediatorMonoBehaviour {
 public:
  static void Reflect(engine::Fields<GainFeedback>& f);

  std::string soundsLibrary = "GameEasySounds";
  std::string effectsLibrary = "FeedbackEffects";
  std::string pickupSound = "pickup";
  std::string depositSound = "build";
  std::string completeSound = "complete";
  std::string completionEffect = "completion-burst";
  float pickupVolume = 0.5f;
  float depositVolume = 0.6f;
  float depositInterval = 0.09f;  // seconds of real time
  float pitchStep = 0.04f;        // per pickup of a run
  float maxPitch = 1.6f;
  float runGap = 0.7f;            // seconds without a pickup that end a run
  float cameraNudge = 5.0f;       // units/s kicked into the camera's spring

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  // Counters of what was played, for tests and the summary.
  int64_t PickupsPlayed() const { return pickupsPlayed_; }
  int64_t DepositsPlayed() const { return depositsPlayed_; }
  int64_t CompletionsPlayed() const { return completionsPlayed_; }
  // The pitch the next pickup of the running streak gets before the random few percent.
  float RunPitch() const;

 private:
  struct Watched {
    engine::Ref<Building> building;
    int32_t added = 0;
    bool complete = false;
  };
  void OnPickedUp(const GameMessages::ResourcePickedUp& message);
  void Watch();
  void Completed(const Building& building);
  bool Play(const std::string& sound, float volume, float pitch);

  std::vector<Watched> watched_;
  // Found once, not on every pickup, deposit and completion.
  SceneLookup<EasySounds> sounds_;
  SceneLookup<EasyEffects> effects_;
  SceneLookup<CameraController> camera_;
  std::minstd_rand random_{20261224u};
  double lastPickup_ = -1e9;
  double lastDeposit_ = -1e9;
  int run_ = 0;
  bool watching_ = false;
  int64_t pickupsPlayed_ = 0;
  int64_t depositsPlayed_ = 0;
  int64_t completionsPlayed_ = 0;
};

}  // namespace frostpick
