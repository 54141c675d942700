#pragma once
// A world per test, in the publisher state of a process that has just started: no hub woken, the SDK
// stand-ins untouched, no frame-rate measures. The hub, the stand-ins and the measures are
// process-wide, and a test program runs all of its cases in one process.
#include "game/publisher/fps_counter.h"
#include "game/publisher/pub_sdk.h"
#include "game/publisher/sdk_stand_ins.h"
#include "tests/support/test_world.h"

namespace frostpick::Publisher::testing {

inline void ResetPublisherProcessState() {
  PubSDK::ResetProcessState();
  Sdk::SocialNetwork::ResetForTest();
  Sdk::GameAnalytics::ResetForTest();
  FPSCounter::ResetAll();
}

class PublisherTest : public engine::testing::WorldTest {
 protected:
  PublisherTest() { ResetPublisherProcessState(); }
};

}  // namespace frostpick::Publisher::testing
