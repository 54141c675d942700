/*
 * Builds the analytics path from one data folder: settings are loaded from it, the queue path is
 * derived from it, and the uploader is built on both. The order in the constructor matters,
 * because the options copy what they need from the settings before those are moved into Install,
 * and the sink receives a raw pointer that uploader_ keeps owning.
 */
#include "app/analytics_session.h"

#include <filesystem>

#include "app/collector_client.h"
#include "engine/core/log.h"
#include "engine/prefs/data_folder.h"
#include "game/publisher/analytics_sink.h"

namespace frostpick {

std::string AnalyticsQueuePath(const std::string& chosenDataDir) {
  const std::string folder = engine::PlayerDataFolder(chosenDataDir);
  // SQLite's name for a database held in memory; RunEventsCommand compares against the same text.
  if (folder.empty()) return ":memory:";
  return (std::filesystem::path(folder) / Publisher::AnalyticsQueue::kFileName).string();
}

AnalyticsSession::AnalyticsSession(engine::World& world) {
  const std::string folder = engine::PlayerDataFolder(world.persistentDataPath);
  Publisher::PublisherSettings settings = Publisher::PublisherSettings::Load(folder);
  if (!folder.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
  }
  Publisher::UploaderOptions options;
  options.collectorUrl = settings.collectorUrl;
  options.queueMaxRows = settings.analyticsQueueMaxRows;
  auto transport = options.collectorUrl.empty() ? nullptr : MakeCollectorTransport();
  if (!options.collectorUrl.empty() && !transport)
    engine::Log::Warning("A collector URL is set but this build cannot upload; analytics stay in the queue");
  uploader_ = std::make_unique<Publisher::AnalyticsUploader>(AnalyticsQueuePath(world.persistentDataPath),
                                                             std::move(options), std::move(transport));
  if (uploader_->Uploading()) engine::Log::Info("Analytics upload is on");
  Publisher::PublisherSettings::Install(std::move(settings));
  Publisher::AnalyticsSink::Install(uploader_.get());
}

AnalyticsSession::~AnalyticsSession() {
  // Another session may have installed its own sink since, and that one must stay.
  if (Publisher::AnalyticsSink::Current() == uploader_.get()) Publisher::AnalyticsSink::Install(nullptr);
}

}  // namespace frostpick
