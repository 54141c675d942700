#pragma once
#include "engine/data/reflection.h"
#include "game/core/mediator_mono_behaviour.h"
#include "game/publisher/pelago_messages.h"

namespace frostpick::Publisher::Pelago {

// Turns the second publisher's bus messages into events for PubSDK::AppsMetrica(), each followed by
// one send request. Subscribes in its creation step, so it hears messages posted while other
// components start. An event while the hub has not woken throws Helpers::InvalidOperationError to the
// poster.
class PelagoAdapter : public Helpers::MediatorMonoBehaviour {
 public:
  static void Reflect(engine::Fields<PelagoAdapter>&) {}
  void Awake() override;

 private:
  void SubscribeToMediator();
  void OnLevelStart(const Messages::LevelStart& m);
  void OnLevelFinish(const Messages::LevelFinish& m);
};

}  // namespace frostpick::Publisher::Pelago
