#pragma once
#include <cstdint>
#include <string>
#include <utility>

#include "game/core/message.h"

// The moments the second publisher's analytics want; PelagoAdapter turns them into events. A different
// bus key from Brantle::Messages::LevelStart although the name is the same.
//   mediator->Post(Pelago::Messages::LevelFinish(2, "win", 95, 100));
namespace frostpick::Publisher::Pelago::Messages {

struct LevelStart : Helpers::Message {
  int32_t level = 0;
  explicit LevelStart(int32_t level = 0) : level(level) {}
};

struct LevelFinish : Helpers::Message {
  int32_t level = 0;
  std::string result;
  int32_t time = 0;  // seconds
  int32_t progress = 0;
  explicit LevelFinish(int32_t level = 0, std::string result = {}, int32_t time = 0, int32_t progress = 0)
      : level(level), result(std::move(result)), time(time), progress(progress) {}
};

}  // namespace frostpick::Publisher::Pelago::Messages
