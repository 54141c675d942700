#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace frostpick::Publisher {

// One parameter value of an analytics event: text, a 32-bit integer or a 32-bit float.
using AnalyticsValue = std::variant<std::string, int32_t, float>;
// Parameters in the order the event fills them (the collector sees that order too). A parameter is
// never left out for a zero or empty value.
using AnalyticsParams = std::vector<std::pair<std::string, AnalyticsValue>>;

// An event as the facades hand it on to the local queue.
struct AnalyticsEvent {
  // A random 128-bit id text, made when the event is posted: an upload that is repeated after a crash
  // between send and acknowledgement carries the same id, so the collector can drop the repeat.
  std::string eventId;
  std::string sdk;   // the facade that took it: "firebase", "appmetrica"
  std::string name;  // "level_start", ...
  AnalyticsParams params;
  std::string userId;    // the run's user id (PubSDK::UserId)
  int64_t unixTime = 0;  // whole seconds since 1970-01-01 UTC when posted
};

// The event as one line of JSON: {"event_id", "sdk", "name", "params": {...}, "user_id", "time"}.
std::string ToJson(const AnalyticsEvent& event);

}  // namespace frostpick::Publisher

namespace frostpick::Publisher {

// An event made now: a fresh event id and the wall-clock time of the call. Main thread only (the id
// comes from the main thread's id generator).
AnalyticsEvent MakeAnalyticsEvent(std::string sdk, std::string name, AnalyticsParams params, std::string userId);

}  // namespace frostpick::Publisher
