/*
 * Records calls to two SDK classes as counters and a flag held in per-world state, and reaches
 * nothing outside the process. The static methods look that state up again on each call, so calls
 * and counts meet as long as the same world is current.
 */
#include "game/publisher/sdk_stand_ins.h"

#include "game/core/world_state.h"

namespace frostpick::Publisher::Sdk {

namespace {
struct SocialState {
  bool initialized = false;
  int initRequests = 0;
  int activations = 0;
};
struct GameAnalyticsState {
  int initializations = 0;
};
// One world's: what a test counts is what its own world did.
SocialState& Social() { return Helpers::WorldState<SocialState>::Current(); }
int& GameAnalyticsInits() { return Helpers::WorldState<GameAnalyticsState>::Current().initializations; }
}  // namespace

bool SocialNetwork::IsInitialized() { return Social().initialized; }

void SocialNetwork::Init(std::function<void()> onInitComplete) {
  ++Social().initRequests;
  // Set before the callback runs, so code inside it already reads IsInitialized() as true. Calling
  // an empty std::function throws, hence the check.
  Social().initialized = true;
  if (onInitComplete) onInitComplete();
}

void SocialNetwork::ActivateApp() { ++Social().activations; }
int SocialNetwork::InitRequests() { return Social().initRequests; }
int SocialNetwork::Activations() { return Social().activations; }
void SocialNetwork::SetInitializedForTest(bool initialized) { Social().initialized = initialized; }

void GameAnalytics::Initialize() { ++GameAnalyticsInits(); }
int GameAnalytics::Initializations() { return GameAnalyticsInits(); }

}  // namespace frostpick::Publisher::Sdk
