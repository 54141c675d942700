#pragma once
#include <cstdint>
#include <string>

#include "game/core/message.h"

// The moments the second publisher's analytics want; PelagoAdapter turns them into events. A different
// bus key from Brantle::Messages::LevelStart although the name is the same.
namespace frostpick::Publisher::Pelago::Messages {

struct LevelStart : Helpers::Message {
  int32_t level = 0;
};

struct LevelFinish : Helpers::Message {
  int32_t level = 0;
  std::string result;
  int32_t time = 0;      // seconds
  int32_t progress = 0;
};

}  // namespace frostpick::Publisher::Pelago::Messages
