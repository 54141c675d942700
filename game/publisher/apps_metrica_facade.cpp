/*
 * The ReportEvent forms all end in the one taking AnalyticsParams, which labels the event
 * "appmetrica" and hands it to the sink. The sink is looked up per call because it can change
 * between events.
 */
#include "game/publisher/apps_metrica_facade.h"

#include "game/publisher/analytics_sink.h"

namespace frostpick::Publisher {

void AppsMetricaFacade::ReportEvent(const std::string& message, const AnalyticsParams& paramsToSend) {
  if (IAnalyticsSink* sink = AnalyticsSink::Current())
    sink->Record(MakeAnalyticsEvent("appmetrica", message, paramsToSend, userId_));
}

void AppsMetricaFacade::ReportEvent(const std::string& message, const std::string& json) {
  ReportEvent(message, AnalyticsParams{{"json", json}});
}

void AppsMetricaFacade::ReportEvent(const std::string& message) { ReportEvent(message, AnalyticsParams{}); }

void AppsMetricaFacade::SendEventsBuffer() {
  // Counts the request even when no sink is installed.
  ++sendRequests_;
  if (IAnalyticsSink* sink = AnalyticsSink::Current()) sink->Flush();
}

}  // namespace frostpick::Publisher
