/*
 * Stamps a new analytics event with an id and the current time, and turns an event into one line
 * of JSON. The queue stores that line unchanged and the uploader joins several into one request,
 * so the text must be a complete JSON object.
 */
#include "game/publisher/analytics_event.h"

#include <chrono>
#include <nlohmann/json.hpp>

#include "engine/core/random_id.h"

namespace frostpick::Publisher {

std::string ToJson(const AnalyticsEvent& event) {
  // Starts as an object, not null, so an event without parameters gives "params":{}.
  nlohmann::ordered_json params = nlohmann::ordered_json::object();
  for (const auto& entry : event.params) {
    const std::string& key = entry.first;
    // The type held in the variant picks the JSON type: text becomes a string, 3 and 0.5f become
    // numbers. A repeated key keeps its first place and takes the last value.
    std::visit([&params, &key](const auto& v) { params[key] = v; }, entry.second);
  }
  nlohmann::ordered_json j;
  j["event_id"] = event.eventId;
  j["sdk"] = event.sdk;
  j["name"] = event.name;
  j["params"] = std::move(params);
  j["user_id"] = event.userId;
  j["time"] = event.unixTime;
  // Replace, not throw: a parameter text with broken UTF-8 must not cost the whole event.
  return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

AnalyticsEvent MakeAnalyticsEvent(std::string sdk, std::string name, AnalyticsParams params, std::string userId) {
  AnalyticsEvent e;
  e.eventId = engine::RandomId::NewText();
  e.sdk = std::move(sdk);
  e.name = std::move(name);
  e.params = std::move(params);
  e.userId = std::move(userId);
  e.unixTime = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  return e;
}

}  // namespace frostpick::Publisher
