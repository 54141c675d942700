#pragma once
#include <string>

#include "engine/core/mono_behaviour.h"
#include "engine/data/reflection.h"
#include "game/publisher/app_lovin_facade.h"
#include "game/publisher/apps_flyer_facade.h"
#include "game/publisher/apps_metrica_facade.h"
#include "game/publisher/facebook_facade.h"
#include "game/publisher/firebase_facade.h"
#include "game/publisher/game_analytics_facade.h"
#include "game/core/execution_order.h"

namespace frostpick::Publisher {

// The publisher hub, on the start-up scene "Entry": its creation step makes one facade per SDK, once
// per world, with a fresh user id (the random 128-bit id text), and the static accessors hand them
// out for the rest of the world's life, whatever scene holds the hub afterwards. A second hub (or the
// first scene loaded again) changes nothing; another world has its own.
//
// The SDK keys and ids come from PublisherSettings (a settings file or the environment), never from
// the scene: the component has no fields.
class PubSDK : public engine::MonoBehaviour {
 public:
  // Before every other component of its scene, so that nothing can post an analytics event first.
  static constexpr int kExecutionOrder = ExecutionOrder::kPublisherHub;
  static void Reflect(engine::Fields<PubSDK>&) {}

  void Awake() override;

  // The running world's; null (empty for UserId) until its first hub has woken, and without a world.
  static FacebookFacade* Facebook();
  static FirebaseFacade* Firebase();
  static AppsFlyerFacade* AppsFlyer();
  static AppLovinFacade* AppLovin();
  static AppsMetricaFacade* AppsMetrica();
  static GameAnalyticsFacade* GameAnalytics();
  static const std::string& UserId();
  static bool Initialized();
};

}  // namespace frostpick::Publisher
