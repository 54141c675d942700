#pragma once
#include <string>

#include "game/publisher/analytics_event.h"

namespace frostpick::Publisher {

// The mobile-analytics SDK: named events, with or without parameters, go to the local queue
// (AnalyticsSink); SendEventsBuffer asks the uploader to send now. With no queue open an event is
// dropped, as an SDK that was never started drops it.
class AppsMetricaFacade {
 public:
  explicit AppsMetricaFacade(std::string userId) : userId_(std::move(userId)) {}

  void ReportEvent(const std::string& message, const AnalyticsParams& paramsToSend);
  // The JSON text travels as the single parameter "json".
  void ReportEvent(const std::string& message, const std::string& json);
  void ReportEvent(const std::string& message);
  void SendEventsBuffer();

  int SendRequests() const { return sendRequests_; }

 private:
  std::string userId_;
  int sendRequests_ = 0;
};

}  // namespace frostpick::Publisher
