#pragma once
#include <vector>

#include "game/publisher/analytics_sink.h"

namespace frostpick::Publisher::testing {

// Keeps every event handed over and counts the send requests; installed for its lifetime.
class RecordingSink final : public IAnalyticsSink {
 public:
  RecordingSink() { AnalyticsSink::Install(this); }
  ~RecordingSink() override {
    if (AnalyticsSink::Current() == this) AnalyticsSink::Install(nullptr);
  }
  RecordingSink(const RecordingSink&) = delete;
  RecordingSink& operator=(const RecordingSink&) = delete;

  void Record(AnalyticsEvent event) override { events.push_back(std::move(event)); }
  void Flush() override { ++flushes; }

  std::vector<AnalyticsEvent> events;
  int flushes = 0;
};

}  // namespace frostpick::Publisher::testing
