/*
 * Forwards level starts and finishes from the bus to the metrics facade. Both handlers log a line
 * and go through Send, which reports the event and then requests an upload.
 */
#include "game/publisher/pelago_adapter.h"

#include "engine/core/log.h"
#include "game/core/errors.h"
#include "game/publisher/pub_sdk.h"

namespace frostpick::Publisher::Pelago {

namespace {

void Send(const std::string& name, const AnalyticsParams& params) {
  AppsMetricaFacade* metrica = PubSDK::AppsMetrica();
  // Null until the hub has woken, so this is checked on each event, not at subscription.
  if (!metrica)
    throw Helpers::InvalidOperationError("Analytics event '" + name +
                                         "' before the publisher hub woke: put PubSDK on the start-up scene");
  metrica->ReportEvent(name, params);
  metrica->SendEventsBuffer();
}

}  // namespace

void PelagoAdapter::Awake() {
  // The base step comes first because the subscription reads the inherited mediator.
  MediatorMonoBehaviour::Awake();
  SubscribeToMediator();
}

void PelagoAdapter::SubscribeToMediator() {
  if (!mediator) return;
  mediator->Subscribe(Helpers::MediatorCallback<Messages::LevelStart>(this, &PelagoAdapter::OnLevelStart));
  mediator->Subscribe(Helpers::MediatorCallback<Messages::LevelFinish>(this, &PelagoAdapter::OnLevelFinish));
}

void PelagoAdapter::OnLevelStart(const Messages::LevelStart& m) {
  engine::Log::Info("Level start event");
  // The level travels as a number here, whereas the Brantle event sends a text "level_id".
  Send("level_start", {{"level", m.level}});
}

void PelagoAdapter::OnLevelFinish(const Messages::LevelFinish& m) {
  engine::Log::Info("Level finish event");
  Send("level_finish", {{"level", m.level}, {"result", m.result}, {"time", m.time}, {"progress", m.progress}});
}

}  // namespace frostpick::Publisher::Pelago

