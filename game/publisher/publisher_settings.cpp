#include "game/publisher/publisher_settings.h"

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <system_error>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "game/core/world_state.h"

namespace frostpick::Publisher {

namespace {

// One world's settings: the app installs them when it prepares the world.
PublisherSettings& Installed() { return Helpers::WorldState<PublisherSettings>::Current(); }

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
  if (!std::filesystem::exists(path, ec)) return;
  const std::string file = path.string();
  std::ifstream in(path);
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
    // Read as unsigned, a number past the signed range would wrap.
    if (it->is_number_unsigned() && it->get<uint64_t>() > static_cast<uint64_t>(PublisherSettings::kMaxQueueMaxRows))
      s.analyticsQueueMaxRows = PublisherSettings::kMaxQueueMaxRows + 1;  // clamped below, with its warning
    else if (it->is_number_integer()) s.analyticsQueueMaxRows = it->get<int64_t>();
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
    // Plain decimal digits only: strtoll would take blanks and a sign, and give its limit on overflow.
    int64_t n = 0;
    const auto [end, ec] = std::from_chars(rows.data(), rows.data() + rows.size(), n);
    if (ec == std::errc::result_out_of_range) {
      engine::Log::Warning("FROSTPICK_ANALYTICS_QUEUE_ROWS is out of range; the row cap is " +
                           std::to_string(s.analyticsQueueMaxRows));
    } else if (ec != std::errc() || end != rows.data() + rows.size()) {
      engine::Log::Warning("FROSTPICK_ANALYTICS_QUEUE_ROWS is not a whole number; ignored");
    } else {
      s.analyticsQueueMaxRows = n;
    }
  }
  if (s.analyticsQueueMaxRows < 1) {
    engine::Log::Warning("The analytics queue's row cap must be at least 1; using " + std::to_string(kDefaultQueueMaxRows));
    s.analyticsQueueMaxRows = kDefaultQueueMaxRows;
  } else if (s.analyticsQueueMaxRows > kMaxQueueMaxRows) {
    // A cap this high is no cap: a game that never reaches a collector would fill the disk.
    engine::Log::Warning("The analytics queue's row cap is at most " + std::to_string(kMaxQueueMaxRows) + "; using that");
    s.analyticsQueueMaxRows = kMaxQueueMaxRows;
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
