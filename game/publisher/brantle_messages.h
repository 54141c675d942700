#pragma once
#include <cstdint>
#include <string>
#include <utility>

#include "game/core/message.h"

// The moments the first publisher's analytics want, as bus messages; BrantleAdapter turns them into
// events. Fields in catalogue order, and the constructors take them in that order:
//   mediator->Post(Brantle::Messages::LevelStart("3"));
namespace frostpick::Publisher::Brantle::Messages {

struct LevelStart : Helpers::Message {
  std::string levelId;
  explicit LevelStart(std::string levelId = {}) : levelId(std::move(levelId)) {}
};

// Not subscribed: the "tutorial" event is sent by calling BrantleAdapter::LogTutorial.
struct Tutorial : Helpers::Message {
  float time = 0;
  std::string step;
  explicit Tutorial(float time = 0, std::string step = {}) : time(time), step(std::move(step)) {}
};

struct LevelFinished : Helpers::Message {
  std::string levelId;
  std::string result;
  int32_t time = 0;          // seconds
  int32_t softCurrency = 0;  // gold
  int32_t fpsAvg = 0;        // whole frames per second: FPSCounter's average
  int32_t fpsPerc1 = 0;      // ... its 1st percentile
  int32_t fpsPerc5 = 0;      // ... its 5th percentile
  explicit LevelFinished(std::string levelId = {}, std::string result = {}, int32_t time = 0, int32_t softCurrency = 0,
                         int32_t fpsAvg = 0, int32_t fpsPerc1 = 0, int32_t fpsPerc5 = 0)
      : levelId(std::move(levelId)), result(std::move(result)), time(time), softCurrency(softCurrency),
        fpsAvg(fpsAvg), fpsPerc1(fpsPerc1), fpsPerc5(fpsPerc5) {}
};

// Something became available (a building completed).
struct Unlock : Helpers::Message {
  std::string contentId;
  std::string condition;
  int32_t soft_c = 0;
  explicit Unlock(std::string contentId = {}, std::string condition = {}, int32_t softC = 0)
      : contentId(std::move(contentId)), condition(std::move(condition)), soft_c(softC) {}
};

// Soft currency spent (gold on an upgrade).
struct Consumable : Helpers::Message {
  std::string consumableId;
  int32_t soft_c = 0;
  explicit Consumable(std::string consumableId = {}, int32_t softC = 0)
      : consumableId(std::move(consumableId)), soft_c(softC) {}
};

struct AdShown : Helpers::Message {
  std::string adType;
  std::string placement;
  std::string condition;
  std::string reward;
  explicit AdShown(std::string adType = {}, std::string placement = {}, std::string condition = {},
                   std::string reward = {})
      : adType(std::move(adType)), placement(std::move(placement)), condition(std::move(condition)),
        reward(std::move(reward)) {}
};

struct AdWatched : Helpers::Message {
  std::string adType;
  std::string placement;
  std::string condition;
  std::string reward;
  int32_t soft_c = 0;
  explicit AdWatched(std::string adType = {}, std::string placement = {}, std::string condition = {},
                     std::string reward = {}, int32_t softC = 0)
      : adType(std::move(adType)), placement(std::move(placement)), condition(std::move(condition)),
        reward(std::move(reward)), soft_c(softC) {}
};

}  // namespace frostpick::Publisher::Brantle::Messages
