#pragma once
// The play scene copied side by side for benchmarks that measure how a frame grows with the level.
namespace bench {

// Adds `copies` - 1 copies of the loaded play scene's ground, ice sources and building sites in a row
// along +x, 30 m apart, each with a stand-in miner (a source mined at the built-in player's pace) and a
// stand-in collector (a "Player"-layer trigger sweeping the copy's last mined source). 1: nothing added.
void BuildBigLevel(int copies);

}  // namespace bench
