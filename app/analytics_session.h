#pragma once
#include <memory>
#include <string>

#include "engine/core/world.h"
#include "game/publisher/analytics_uploader.h"
#include "game/publisher/publisher_settings.h"

namespace frostpick {

// The run's analytics path, a subsystem of the run's world: the publisher settings loaded from the data
// folder and the environment, the queue file "analytics.sqlite" beside the save, and its uploader
// (sending only when a collector URL is set), installed as the facades' sink. Goes with the world,
// after its scenes: the sink is removed first, then the uploader writes what it was handed and stops.
class AnalyticsSession final : public engine::WorldSubsystem {
 public:
  // Reads world.persistentDataPath (--data-dir) as the folder.
  explicit AnalyticsSession(engine::World& world);
  ~AnalyticsSession() override;
  AnalyticsSession(const AnalyticsSession&) = delete;
  AnalyticsSession& operator=(const AnalyticsSession&) = delete;

  Publisher::AnalyticsUploader& uploader() { return *uploader_; }

 private:
  std::unique_ptr<Publisher::AnalyticsUploader> uploader_;
};

// "<data folder>/analytics.sqlite" for `chosenDataDir` (--data-dir, or empty for the platform's).
std::string AnalyticsQueuePath(const std::string& chosenDataDir);

}  // namespace frostpick
