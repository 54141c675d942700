/*
 * Builds the settings in layers: defaults, then the JSON file, then the environment, each
 * overwriting only what it supplies. The row cap and collector URL are checked after the layers
 * are merged, so the same rules hold for either source. Load only returns the result; Install has
 * to be called before Current shows it.
 */
#include "game/publisher/publisher_settings.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace frostpick::Publisher {

namespace {

// Holds plain defaults until Install is called.
PublisherSettings& Installed() {
  static PublisherSettings settings;
  return settings;
}

void ReadString(const nlohmann::json& j, const std::string& file, const char* member, std::string& out) {
  auto it = j.find(member);
  if (it == j.end()) return;
  if (!it->is_string()) {
    engine::Log::Warning("Publisher settings '" + file + "': member '" + member + "' must be a string; ignored");
    return;
  }
  out = it->get<std::string>();
}

void ReadFile(const std::filesystem::path& path, PublisherSettings& s) {
  std::error_code ec;
  // The error_code form does not throw; a path that cannot be examined counts as absent.
  if (!std::filesystem::exists(path, ec)) return;
  const std::string file = path.string();
  std::ifstream in(path);
  // With exceptions off, malformed text yields a discarded value, which is not an object and so
  // ends in the warning below.
  nlohmann::json j = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
  if (!j.is_object()) {
    engine::Log::Warning("Publisher settings '" + file + "' is not a JSON object; ignored");
    return;
  }
  ReadString(j, file, "collectorUrl", s.collectorUrl);
  ReadString(j, file, "appsFlyerDevKey", s.appsFlyerDevKey);
  ReadString(j, file, "appsFlyerAppID", s.appsFlyerAppID);
  ReadString(j, file, "appLovinSdkKey", s.appLovinSdkKey);
  if (auto it = j.find("analyticsQueueMaxRows"); it != j.end()) {
    // A value written as 5000.0 is a floating-point number in JSON terms and is refused.
    if (it->is_number_integer()) s.analyticsQueueMaxRows = it->get<int64_t>();
    else engine::Log::Warning("Publisher settings '" + file + "': member 'analyticsQueueMaxRows' must be an integer; ignored");
  }
}

void ReadEnv(const char* name, std::string& out) {
  const char* v = std::getenv(name);
  // A variable set to nothing counts as unset, so it cannot blank a value from the file.
  if (v && *v) out = v;
}

// Searching backwards from position 0 can match only at the start, so the rest of the string is
// not scanned.
bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

}  // namespace

PublisherSettings PublisherSettings::Load(const std::string& dataDir) {
  PublisherSettings s;
  if (!dataDir.empty()) ReadFile(std::filesystem::path(dataDir) / kFileName, s);
  ReadEnv("FROSTPICK_COLLECTOR_URL", s.collectorUrl);
  ReadEnv("FROSTPICK_APPSFLYER_DEV_KEY", s.appsFlyerDevKey);
  ReadEnv("FROSTPICK_APPSFLYER_APP_ID", s.appsFlyerAppID);
  ReadEnv("FROSTPICK_APPLOVIN_SDK_KEY", s.appLovinSdkKey);
  std::string rows;
  ReadEnv("FROSTPICK_ANALYTICS_QUEUE_ROWS", rows);
  if (!rows.empty()) {
    char* end = nullptr;
    const long long n = std::strtoll(rows.c_str(), &end, 10);
    // The whole text must be consumed: "5000" is taken, while "5000x" stops at the x and leaves
    // the earlier value.
    if (end && *end == '\0') s.analyticsQueueMaxRows = n;
    else engine::Log::Warning("FROSTPICK_ANALYTICS_QUEUE_ROWS is not a whole number; ignored");
  }
  // A bad cap falls back to the built-in default, not to the file's value: 5000 in the file with 0
  // in the environment gives 10000.
  if (s.analyticsQueueMaxRows < 1) {
    engine::Log::Warning("The analytics queue's row cap must be at least 1; using " + std::to_string(kDefaultQueueMaxRows));
    s.analyticsQueueMaxRows = kDefaultQueueMaxRows;
  }
  if (!s.collectorUrl.empty() && !StartsWith(s.collectorUrl, "http://") && !StartsWith(s.collectorUrl, "https://")) {
    // The URL itself may carry a token: it is not repeated in the log.
    engine::Log::Warning("The analytics collector URL must begin with http:// or https://; uploading stays off");
    s.collectorUrl.clear();
  }
  return s;
}

const PublisherSettings& PublisherSettings::Current() { return Installed(); }

// Assigns into the same object, so references obtained from Current() stay valid and see the new
// settings.
void PublisherSettings::Install(PublisherSettings settings) { Installed() = std::move(settings); }

}  // namespace frostpick::Publisher
