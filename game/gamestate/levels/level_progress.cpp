/*
 * Works out unlocking, playing order, prices and records from stored values, keeping no state in
 * memory. Unlocked, AllWon, NextToPlay and PriceFactor all go through TimesWon, so one more win
 * moves them together. The fresh-start mark is a single stored index, so a new mark replaces the
 * old one.
 */
#include "game/gamestate/levels/level_progress.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/prefs/player_prefs.h"
#include "game/persistence/persist.h"

namespace frostpick::LevelProgress {
namespace {
using Persistence::Persist;
constexpr const char* kFreshStartKey = "level-fresh-start";
constexpr float kRaisePerWin = 0.5f;
}  // namespace

int32_t TimesWon(int32_t level) { return level < 0 ? 0 : Persist::GetNumFinishesOfLevel(level); }

bool Unlocked(int32_t level) { return level == 0 || (level > 0 && TimesWon(level - 1) > 0); }

bool AllWon(int32_t count) {
  for (int32_t i = 0; i < count; ++i)
    if (TimesWon(i) == 0) return false;
  return count > 0;
}

int32_t NextToPlay(int32_t count) {
  int32_t best = 0, fewest = std::numeric_limits<int32_t>::max();
  for (int32_t i = 0; i < count; ++i) {
    const int32_t won = TimesWon(i);
    // The strict comparison keeps the lowest index on a tie: wins of 2, 1, 1 give level 1.
    if (won < fewest) fewest = won, best = i;
  }
  return best;
}

float PriceFactor(int32_t level) { return 1.0f + kRaisePerWin * static_cast<float>(std::min(TimesWon(level), 1000)); }

int32_t PricedCost(int32_t cost, int32_t level) {
  const double priced = std::round(static_cast<double>(cost) * PriceFactor(level) / 10.0) * 10.0;
  // Capped before the cast, so the result fits 32 bits.
  const double capped = std::min(priced, static_cast<double>(std::numeric_limits<int32_t>::max() / 2));
  // Rounding can fall below the cost: at factor 1, 14 rounds to 10 and is put back to 14.
  return std::max(cost, static_cast<int32_t>(capped));
}

float BestPlayTime(int32_t level) { return Persist::GetLevelValue(kBestPlayTime, level, 0.0f); }
int32_t BestIceMined(int32_t level) { return Persist::GetLevelValue(kBestIceMined, level, 0); }

void RecordWin(int32_t level, float playTime, int32_t iceMined) {
  const float best = BestPlayTime(level);
  if (best <= 0 || playTime < best) engine::PlayerPrefs::SetFloat(Persist::LevelValueKey(level, kBestPlayTime), playTime);
  const std::string iceKey = Persist::LevelValueKey(level, kBestIceMined);
  // Zero ice is a valid record, so the key's presence tells whether one exists.
  if (!engine::PlayerPrefs::HasKey(iceKey) || iceMined > BestIceMined(level)) engine::PlayerPrefs::SetInt(iceKey, iceMined);
}

void MarkFreshStart(int32_t level) { engine::PlayerPrefs::SetInt(kFreshStartKey, level); }
bool FreshStartPending(int32_t level) { return level >= 0 && engine::PlayerPrefs::GetInt(kFreshStartKey, -1) == level; }
void ClearFreshStart() { engine::PlayerPrefs::DeleteKey(kFreshStartKey); }

std::string ClockText(float seconds) {
  // Rounded before splitting, so 59.6 gives "1:00" and not "0:60".
  const long total = seconds > 0 ? std::lround(seconds) : 0;
  const long s = total % 60;
  return std::to_string(total / 60) + ":" + (s < 10 ? "0" : "") + std::to_string(s);
}

}  // namespace frostpick::LevelProgress
