#pragma once
#include <cstdint>
#include <string>

namespace frostpick::Publisher {

// The publisher's settings of one installation: the SDK keys and ids, and where analytics go.
//
// They come from the file "publisher.json" in the data directory (beside the saved game) and from the
// environment, which wins over the file:
//
// | file member             | environment variable            | default |
// |-------------------------|---------------------------------|---------|
// | "collectorUrl"          | FROSTPICK_COLLECTOR_URL         | empty: nothing is uploaded |
// | "appsFlyerDevKey"       | FROSTPICK_APPSFLYER_DEV_KEY     | empty |
// | "appsFlyerAppID"        | FROSTPICK_APPSFLYER_APP_ID      | empty |
// | "appLovinSdkKey"        | FROSTPICK_APPLOVIN_SDK_KEY      | empty |
// | "analyticsQueueMaxRows" | FROSTPICK_ANALYTICS_QUEUE_ROWS  | 10000 |
//
// Keys and ids are secrets: they never live in scene files or the repository, and nothing logs or
// shows them (a bad value is reported by its member's name only).
struct PublisherSettings {
  static constexpr const char* kFileName = "publisher.json";
  static constexpr int64_t kDefaultQueueMaxRows = 10000;
  // About 200 MB of events: the largest cap taken (a larger one is clamped to it with a warning).
  static constexpr int64_t kMaxQueueMaxRows = 1000000;

  std::string collectorUrl;
  std::string appsFlyerDevKey;
  std::string appsFlyerAppID;
  std::string appLovinSdkKey;
  int64_t analyticsQueueMaxRows = kDefaultQueueMaxRows;

  // Reads "<dataDir>/publisher.json" (absent: defaults) and then the environment. A file that is not a
  // JSON object, or a member of the wrong type, is warned about naming the file and the member, and that
  // member keeps its default. A collector URL that is not http:// or https:// is warned about and left
  // off; a row cap below 1 (or not a number in range) is warned about and left at the default, one above
  // kMaxQueueMaxRows is warned about and clamped to it.
  static PublisherSettings Load(const std::string& dataDir);

  // The settings the hub reads when it wakes; the program installs the loaded ones at start.
  static const PublisherSettings& Current();
  static void Install(PublisherSettings settings);
};

}  // namespace frostpick::Publisher
