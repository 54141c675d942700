/*
 * Logs the notice first and then requests SDK initialisation, once for each facade constructed;
 * the user id argument is ignored.
 */
#include "game/publisher/game_analytics_facade.h"

#include "engine/core/log.h"
#include "game/publisher/sdk_stand_ins.h"

namespace frostpick::Publisher {

GameAnalyticsFacade::GameAnalyticsFacade(const std::string&) {
  engine::Log::Info(
      "GameAnalytics Facade Enabled. Note, that this facade should be created AFTER GameAnalytics script execution!");
  Sdk::GameAnalytics::Initialize();
}

}  // namespace frostpick::Publisher
