/*
 * Turns progress in the game into sounds, a burst and a camera kick. Pickups arrive as messages on
 * the mediator, while deposits and completions are found by polling: Update compares each building
 * with the state remembered from the frame before. The first Update just takes that snapshot
 * through Watch, and the following ones react to differences. Sounds go through Play, which
 * reports whether one started, so the pickup and deposit counters grow with sounds really played.
 */
#include "game/feel/gain_feedback.h"

#include <algorithm>
#include <exception>

#include "engine/core/find.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/data/reflection.h"
#include "engine/fx/audio_source.h"
#include "game/buildings/building.h"
#include "game/core/mediator.h"
#include "game/effects/easy_effects.h"
#include "game/effects/easy_sounds.h"
#include "game/feel/game_settings.h"
#include "game/world/camera/camera_controller.h"
#include "game/world/resources/resource_picked_up.h"

namespace frostpick {
namespace {

// Half the spread of the random pitch factor.
constexpr float kPitchJitter = 0.03f;
// Height over the building's foot where the completion bursts.
constexpr float kBurstHeight = 2.5f;

}  // namespace

void GainFeedback::Reflect(engine::Fields<GainFeedback>& f) {
  f.Field("soundsLibrary", &GainFeedback::soundsLibrary)
      .Field("effectsLibrary", &GainFeedback::effectsLibrary)
      .Field("pickupSound", &GainFeedback::pickupSound)
      .Field("depositSound", &GainFeedback::depositSound)
      .Field("completeSound", &GainFeedback::completeSound)
      .Field("completionEffect", &GainFeedback::completionEffect)
      .Field("pickupVolume", &GainFeedback::pickupVolume)
      .Field("depositVolume", &GainFeedback::depositVolume)
      .Field("depositInterval", &GainFeedback::depositInterval)
      .Field("pitchStep", &GainFeedback::pitchStep)
      .Field("maxPitch", &GainFeedback::maxPitch)
      .Field("runGap", &GainFeedback::runGap)
      .Field("cameraNudge", &GainFeedback::cameraNudge);
}

void GainFeedback::Awake() {
  MediatorMonoBehaviour::Awake();
  if (Helpers::Mediator* bus = mediator.get())
    bus->Subscribe(Helpers::MediatorCallback<GameMessages::ResourcePickedUp>(this, &GainFeedback::OnPickedUp));
}

void GainFeedback::OnDestroy() {
  // Names the same object and method as the subscription in Awake; change the two together.
  if (Helpers::Mediator* bus = mediator.get())
    bus->Unsubscribe(Helpers::MediatorCallback<GameMessages::ResourcePickedUp>(this, &GainFeedback::OnPickedUp));
}

// The first pickup of a run gives 1.0 and the sixth 1 + 0.04 × 5 = 1.2; the cap of 1.6 is reached
// at the sixteenth. The max covers `run_` still being 0 before any pickup.
float GainFeedback::RunPitch() const {
  return std::min(maxPitch, 1.0f + pitchStep * static_cast<float>(std::max(run_ - 1, 0)));
}

bool GainFeedback::Play(const std::string& sound, float volume, float pitch) {
  EasySounds* sounds = sounds_.Named(soundsLibrary);
  if (!sounds) return false;
  try {
    engine::AudioSource& player = sounds->Play(sound, volume);
    // The pitch can be set only once the library has handed back the player it started.
    player.pitch = pitch;
    return true;
  } catch (const std::exception&) {
    return false;  // a scene without that sound stays silent
  }
}

void GainFeedback::OnPickedUp(const GameMessages::ResourcePickedUp&) {
  const double now = engine::Time::realtimeSinceStartupAsDouble();
  // The run grows even when no sound can be played. `lastPickup_` starts far in the past, so the
  // first pickup opens a run of 1.
  run_ = now - lastPickup_ <= runGap ? run_ + 1 : 1;
  lastPickup_ = now;
  std::uniform_real_distribution<float> jitter(1.0f - kPitchJitter, 1.0f + kPitchJitter);
  // The jitter is applied after the cap, so the final pitch can pass `maxPitch` by up to 3%.
  if (Play(pickupSound, pickupVolume, RunPitch() * jitter(random_))) ++pickupsPlayed_;
}

// Update calls this once, so the list holds the buildings found at that moment.
void GainFeedback::Watch() {
  watching_ = true;
  watched_.clear();
  for (Building* b : engine::FindObjectsOfType<Building>()) {
    Watched w;
    w.building.Reset(b);
    w.added = b->ResourcesAdded();
    w.complete = b->Complete();
    watched_.push_back(w);
  }
}

void GainFeedback::Update() {
  // The first frame's look sees the loaded progress: only what changes after it is a gain.
  if (!watching_) {
    Watch();
    return;
  }
  const double now = engine::Time::realtimeSinceStartupAsDouble();
  for (Watched& w : watched_) {
    const Building* b = w.building.get();
    if (!b) continue;
    const int32_t added = b->ResourcesAdded();
    // The interval is shared by all buildings. A deposit that falls inside it is dropped, not
    // postponed, because `w.added` moves on below either way.
    if (added > w.added && now - lastDeposit_ >= depositInterval) {
      lastDeposit_ = now;
      std::uniform_real_distribution<float> jitter(1.0f - kPitchJitter, 1.0f + kPitchJitter);
      // Pitch rises with the building's progress: 0.8 + 0.4 × 0.5 = 1.0 at half built. The jitter
      // scales the progress part alone, there by at most 0.006.
      if (Play(depositSound, depositVolume, 0.8f + 0.4f * b->BuildProgress() * jitter(random_))) ++depositsPlayed_;
    }
    w.added = added;
    // Fires on the change from incomplete to complete, so `w.complete` must be updated after this
    // test.
    if (b->Complete() && !w.complete) Completed(*b);
    w.complete = b->Complete();
  }
}

// Counted before anything is played, so a completion counts even where the sound or the effect is
// absent.
void GainFeedback::Completed(const Building& building) {
  ++completionsPlayed_;
  Play(completeSound, 0.9f, 1.0f);
  if (EasyEffects* effects = effects_.Named(effectsLibrary)) {
    try {
      effects->Spawn(completionEffect, building.transform().position() + engine::Vector3(0, kBurstHeight, 0));
    } catch (const std::exception&) {
      // no burst in a scene without the effect
    }
  }
  // A player who asked for less motion gets the sound and the burst without the camera's kick.
  if (GameSettings::Load().reducedMotion) return;
  if (CameraController* camera = camera_.First()) camera->Nudge({0, cameraNudge, -cameraNudge * 0.5f});
}

}  // namespace frostpick
