#pragma once
#include <cstdint>
#include <string>

namespace frostpick {

// What the player has made of the levels, read from the level-progress store (Persist): which levels
// are open, which one is next, the records a level's card shows, and what a replay costs. Levels are
// counted by their index in the collection; `count` is the collection's length.
//
// - Level 0 is always open; level i opens once level i − 1 has been won.
// - The next level to play is the first one never won; once every level has been won, the game goes
//   on in rounds: the first level won the fewest times.
// - A level won before is played again from a fresh start of its sites, at higher prices: each win
//   raises its costs by half the first price (PriceFactor).
namespace LevelProgress {

// The best records of a level, written by the level flow at each win beside the last play's values.
inline constexpr const char* kBestPlayTime = "best_play_time";  // seconds, the fastest win
inline constexpr const char* kBestIceMined = "best_ice_mined";  // the most ice mined in one winning play

int32_t TimesWon(int32_t level);
bool Unlocked(int32_t level);
bool AllWon(int32_t count);
int32_t NextToPlay(int32_t count);
// 1 for a level never won; 1.5 after one win, 2 after two, ...
float PriceFactor(int32_t level);
// A cost times the level's price factor, rounded to a whole ten (at least the cost itself).
int32_t PricedCost(int32_t cost, int32_t level);

// Records of a level (0 for one never won).
float BestPlayTime(int32_t level);
int32_t BestIceMined(int32_t level);
// Writes the best records after a win with this play's figures.
void RecordWin(int32_t level, float playTime, int32_t iceMined);

// A won level picked to be played again starts from fresh sites: the pick marks it, the level flow
// clears its sites' saved records when its scene opens and takes the mark off. Kept in the store, so
// a restart in between still starts the replay fresh, and only once.
void MarkFreshStart(int32_t level);
bool FreshStartPending(int32_t level);
void ClearFreshStart();

// "m:ss" for the cards and the end screen.
std::string ClockText(float seconds);

}  // namespace LevelProgress
}  // namespace frostpick
