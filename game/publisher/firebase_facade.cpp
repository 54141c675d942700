/*
 * Turns each log call into a ready-made event wrapped in an action, which runs at once while the
 * sink is open and otherwise waits in a list. The sink listener registered at construction flips
 * that state and empties the list when a sink opens.
 */
#include "game/publisher/firebase_facade.h"

#include <utility>

#include "engine/core/log.h"
#include "game/publisher/analytics_sink.h"

namespace frostpick::Publisher {

FirebaseFacade::FirebaseFacade(std::string userId) : userId_(std::move(userId)) {
  inited_ = AnalyticsSink::Current() != nullptr;
  sinkListener_ = AnalyticsSink::AddListener([this](bool open) { QueueChanged(open); });
}

// The listener captures this, so it has to be gone before the members are.
FirebaseFacade::~FirebaseFacade() { AnalyticsSink::RemoveListener(sinkListener_); }

void FirebaseFacade::LogFromDict(const std::string& name, const AnalyticsParams& dict) {
  engine::Log::Info(name);
  // Made now, not when it runs: a deferred event keeps the time and the id of its moment.
  LogWhenReady([event = MakeAnalyticsEvent("firebase", name, dict, userId_)]() mutable {
    // The sink is looked up when the action runs; if there is none then, the event is dropped.
    if (IAnalyticsSink* sink = AnalyticsSink::Current()) sink->Record(std::move(event));
  });
}

void FirebaseFacade::LogWhenReady(std::function<void()> a) {
  if (!inited_) {
    queue_.push_back(std::move(a));
    return;
  }
  std::vector<std::function<void()>> waited;
  waited.swap(queue_);
  for (auto& action : waited) action();
  a();
}

void FirebaseFacade::QueueChanged(bool open) {
  inited_ = open;
  if (!open) return;
  std::vector<std::function<void()>> waited;
  // Swapped out first, so an action that logs again cannot change the vector being walked.
  waited.swap(queue_);
  for (auto& action : waited) action();
}

}  // namespace frostpick::Publisher
