#include "game/publisher/pub_sdk.h"

#include <memory>

#include "engine/core/random_id.h"
#include "game/publisher/publisher_settings.h"

namespace frostpick::Publisher {

namespace {

// Process-wide: the facades outlive every scene and are never replaced.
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

Hub& TheHub() {
  // Never destroyed: a facade may be reached from another static's teardown.
  static Hub* hub = new Hub;
  return *hub;
}

}  // namespace

void PubSDK::Awake() {
  Hub& hub = TheHub();
  if (hub.initialized) return;
  hub.userId = engine::RandomId::NewText();
  const PublisherSettings& settings = PublisherSettings::Current();
  hub.facebook = std::make_unique<FacebookFacade>(hub.userId);
  hub.firebase = std::make_unique<FirebaseFacade>(hub.userId);
  hub.appLovin = std::make_unique<AppLovinFacade>(hub.userId, settings.appLovinSdkKey);
  hub.appsFlyer = std::make_unique<AppsFlyerFacade>(hub.userId, settings.appsFlyerDevKey, settings.appsFlyerAppID);
  hub.appMetrica = std::make_unique<AppsMetricaFacade>(hub.userId);
  hub.gameAnalytics = std::make_unique<GameAnalyticsFacade>(hub.userId);
  hub.initialized = true;
}

FacebookFacade* PubSDK::Facebook() { return TheHub().facebook.get(); }
FirebaseFacade* PubSDK::Firebase() { return TheHub().firebase.get(); }
AppsFlyerFacade* PubSDK::AppsFlyer() { return TheHub().appsFlyer.get(); }
AppLovinFacade* PubSDK::AppLovin() { return TheHub().appLovin.get(); }
AppsMetricaFacade* PubSDK::AppsMetrica() { return TheHub().appMetrica.get(); }
GameAnalyticsFacade* PubSDK::GameAnalytics() { return TheHub().gameAnalytics.get(); }
const std::string& PubSDK::UserId() { return TheHub().userId; }
bool PubSDK::Initialized() { return TheHub().initialized; }

void PubSDK::ResetProcessState() { TheHub() = Hub{}; }

}  // namespace frostpick::Publisher

