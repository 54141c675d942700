#pragma once
#include <string>

namespace frostpick::Publisher {

// The game-analytics SDK: initialised when the facade is made.
class GameAnalyticsFacade {
 public:
  // Logs "GameAnalytics Facade Enabled. Note, that this facade should be created AFTER GameAnalytics
  // script execution!", then initialises the SDK. The user id is not kept.
  explicit GameAnalyticsFacade(const std::string& userId);

 private:
  std::string userId_;  // left empty
};

}  // namespace frostpick::Publisher
