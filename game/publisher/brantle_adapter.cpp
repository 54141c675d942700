/*
 * Carries level, unlock, spending and ad moments from the message bus to the analytics sink. Each
 * handler unpacks its message into the matching Log method, which fixes the event name and
 * parameter keys and passes them to Send, the one place that looks up the facade. The Log methods
 * can also be called directly, and that is the only way in for the tutorial event.
 */
#include "game/publisher/brantle_adapter.h"

#include "game/core/errors.h"
#include "game/publisher/pub_sdk.h"

namespace frostpick::Publisher::Brantle {

namespace {

// The facade is looked up for every event rather than cached, so an adapter that started before
// the hub woke works as soon as it has.
void Send(const std::string& name, const AnalyticsParams& params) {
  FirebaseFacade* firebase = PubSDK::Firebase();
  if (!firebase)
    throw Helpers::InvalidOperationError("Analytics event '" + name +
                                         "' before the publisher hub woke: put PubSDK on the start-up scene");
  // A closed queue is no error here: the facade holds the event until one opens. Only a missing
  // hub throws.
  firebase->LogFromDict(name, params);
}

}  // namespace

void BrantleAdapter::Start() {
  // Without a mediator no message arrives, but the Log methods still send, since they never touch
  // it.
  if (!mediator) return;
  mediator->Subscribe(Helpers::MediatorCallback<Messages::AdShown>(this, &BrantleAdapter::OnAdShown));
  mediator->Subscribe(Helpers::MediatorCallback<Messages::AdWatched>(this, &BrantleAdapter::OnAdWatched));
  mediator->Subscribe(Helpers::MediatorCallback<Messages::Consumable>(this, &BrantleAdapter::OnConsumable));
  mediator->Subscribe(Helpers::MediatorCallback<Messages::LevelFinished>(this, &BrantleAdapter::OnLevelFinished));
  mediator->Subscribe(Helpers::MediatorCallback<Messages::LevelStart>(this, &BrantleAdapter::OnLevelStart));
  mediator->Subscribe(Helpers::MediatorCallback<Messages::Unlock>(this, &BrantleAdapter::OnUnlock));
}

void BrantleAdapter::LogTutorial(float time, const std::string& step) {
  Send("tutorial", {{"time", time}, {"step", step}});
}

void BrantleAdapter::LogLevelStart(const std::string& levelId) { Send("level_start", {{"level_id", levelId}}); }

void BrantleAdapter::LogLevelFinished(const std::string& levelId, const std::string& result, int32_t time,
                                      int32_t softC, int32_t fpsAvg, int32_t fpsPerc1, int32_t fpsPerc5) {
  // Five int32_t arguments stand in a row, so two swapped by a caller still compile and merely
  // land under the wrong keys. Keep this order in step with OnLevelFinished.
  Send("level_finished", {{"level_id", levelId},
                          {"result", result},
                          {"time", time},
                          {"soft_c", softC},
                          {"fps_avg", fpsAvg},
                          {"fps_perc_1", fpsPerc1},
                          {"fps_perc_5", fpsPerc5}});
}

void BrantleAdapter::LogUnlock(const std::string& contentId, const std::string& condition, int32_t softC) {
  Send("unlock", {{"content_id", contentId}, {"condition", condition}, {"soft_c", softC}});
}

void BrantleAdapter::LogConsumable(const std::string& consumableId, int32_t softC) {
  Send("consumable", {{"consumable_id", consumableId}, {"soft_c", softC}});
}

void BrantleAdapter::LogAdShown(const std::string& adType, const std::string& placement, const std::string& condition,
                                const std::string& reward) {
  Send("ad_shown", {{"ad_type", adType}, {"placement", placement}, {"condition", condition}, {"reward", reward}});
}

void BrantleAdapter::LogAdWatched(const std::string& adType, const std::string& placement,
                                  const std::string& condition, const std::string& reward, int32_t softC) {
  // The same four parameters as ad_shown, plus the soft currency amount.
  Send("ad_watched",
       {{"ad_type", adType}, {"placement", placement}, {"condition", condition}, {"reward", reward}, {"soft_c", softC}});
}

void BrantleAdapter::OnAdShown(const Messages::AdShown& m) { LogAdShown(m.adType, m.placement, m.condition, m.reward); }
void BrantleAdapter::OnAdWatched(const Messages::AdWatched& m) {
  LogAdWatched(m.adType, m.placement, m.condition, m.reward, m.soft_c);
}
void BrantleAdapter::OnConsumable(const Messages::Consumable& m) { LogConsumable(m.consumableId, m.soft_c); }
// The message calls the amount softCurrency, yet it leaves under the key "soft_c" like the other
// events' amounts.
void BrantleAdapter::OnLevelFinished(const Messages::LevelFinished& m) {
  LogLevelFinished(m.levelId, m.result, m.time, m.softCurrency, m.fpsAvg, m.fpsPerc1, m.fpsPerc5);
}
void BrantleAdapter::OnLevelStart(const Messages::LevelStart& m) { LogLevelStart(m.levelId); }
void BrantleAdapter::OnUnlock(const Messages::Unlock& m) { LogUnlock(m.contentId, m.condition, m.soft_c); }

}  // namespace frostpick::Publisher::Brantle

