/*
 * Builds the SDK facades once per world and hands out pointers to them. Awake fills the world's
 * hub, and the static accessors read it without needing a component. The hub keeps ownership, so
 * callers must neither delete a pointer nor hold it past the world's end.
 */
#include "game/publisher/pub_sdk.h"

#include <memory>

#include "engine/core/random_id.h"
#include "game/core/world_state.h"
#include "game/publisher/publisher_settings.h"

namespace frostpick::Publisher {

namespace {

// One per world: the facades outlive every scene of it and are never replaced; they go with the world.
struct Hub {
  bool initialized = false;
  std::string userId;
  std::unique_ptr<FacebookFacade> facebook;
  std::unique_ptr<FirebaseFacade> firebase;
  std::unique_ptr<AppsFlyerFacade> appsFlyer;
  std::unique_ptr<AppLovinFacade> appLovin;
  std::unique_ptr<AppsMetricaFacade> appMetrica;
  std::unique_ptr<GameAnalyticsFacade> gameAnalytics;
};

Hub& TheHub() { return Helpers::WorldState<Hub>::Current(); }

// For the readers: no hub (none woken, or no world running) reads as none woken.
const Hub& HubOrNone() { return Helpers::WorldState<Hub>::CurrentOrDefault(); }

}  // namespace

void PubSDK::Awake() {
  Hub& hub = TheHub();
  if (hub.initialized) return;
  // Drawn before any facade is made, since every constructor below takes it.
  hub.userId = engine::RandomId::NewText();
  // Read once: settings installed after this point do not reach the facades already built.
  const PublisherSettings& settings = PublisherSettings::Current();
  hub.facebook = std::make_unique<FacebookFacade>(hub.userId);
  hub.firebase = std::make_unique<FirebaseFacade>(hub.userId);
  hub.appLovin = std::make_unique<AppLovinFacade>(hub.userId, settings.appLovinSdkKey);
  hub.appsFlyer = std::make_unique<AppsFlyerFacade>(hub.userId, settings.appsFlyerDevKey, settings.appsFlyerAppID);
  hub.appMetrica = std::make_unique<AppsMetricaFacade>(hub.userId);
  hub.gameAnalytics = std::make_unique<GameAnalyticsFacade>(hub.userId);
  // Set last, so if a constructor throws, the flag stays false and a later Awake builds the set
  // again.
  hub.initialized = true;
}

// Each accessor tests nothing itself: an unfilled unique_ptr gives null, which callers must check.
FacebookFacade* PubSDK::Facebook() { return HubOrNone().facebook.get(); }
FirebaseFacade* PubSDK::Firebase() { return HubOrNone().firebase.get(); }
AppsFlyerFacade* PubSDK::AppsFlyer() { return HubOrNone().appsFlyer.get(); }
AppLovinFacade* PubSDK::AppLovin() { return HubOrNone().appLovin.get(); }
AppsMetricaFacade* PubSDK::AppsMetrica() { return HubOrNone().appMetrica.get(); }
GameAnalyticsFacade* PubSDK::GameAnalytics() { return HubOrNone().gameAnalytics.get(); }
const std::string& PubSDK::UserId() { return HubOrNone().userId; }
bool PubSDK::Initialized() { return HubOrNone().initialized; }

}  // namespace frostpick::Publisher

