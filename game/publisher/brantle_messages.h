#pragma once
#include <cstdint>
#include <string>

#include "game/core/message.h"

// The moments the first publisher's analytics want, as bus messages; BrantleAdapter turns them into
// events. Post them on the scene's "Mediator":
//   mediator->Post(Brantle::Messages::LevelStart{.levelId = "3"});
namespace frostpick::Publisher::Brantle::Messages {

struct LevelStart : Helpers::Message {
  std::string levelId;
};

// Not subscribed: the "tutorial" event is sent by calling BrantleAdapter::LogTutorial.
struct Tutorial : Helpers::Message {
  float time = 0;
  std::string step;
};

struct LevelFinished : Helpers::Message {
  std::string levelId;
  std::string result;
  int32_t time = 0;          // seconds
  int32_t softCurrency = 0;  // gold
  int32_t fpsAvg = 0;        // whole frames per second: FPSCounter's average
  int32_t fpsPerc1 = 0;      // ... its 1st percentile
  int32_t fpsPerc5 = 0;      // ... its 5th percentile
};

// Something became available (a building completed).
struct Unlock : Helpers::Message {
  std::string contentId;
  std::string condition;
  int32_t soft_c = 0;
};

// Soft currency spent (gold on an upgrade).
struct Consumable : Helpers::Message {
  std::string consumableId;
  int32_t soft_c = 0;
};

struct AdShown : Helpers::Message {
  std::string adType;
  std::string placement;
  std::string condition;
  std::string reward;
};

struct AdWatched : Helpers::Message {
  std::string adType;
  std::string placement;
  std::string condition;
  std::string reward;
  int32_t soft_c = 0;
};

}  // namespace frostpick::Publisher::Brantle::Messages
