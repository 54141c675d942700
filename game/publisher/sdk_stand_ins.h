#pragma once
#include <functional>

namespace frostpick::Publisher::Sdk {

// The publisher's SDKs stand outside the game; these are the seams the facades call through. The
// program has no vendor SDK linked, so they are local stand-ins that keep track of what was asked of
// them (the social-network SDK completes its initialisation at once). A port that links a real SDK
// replaces the bodies here and nothing else.

class SocialNetwork {
 public:
  static bool IsInitialized();
  // Initialises and calls `onInitComplete` when done.
  static void Init(std::function<void()> onInitComplete);
  static void ActivateApp();

  // What was asked so far (tests, diagnostics).
  static int InitRequests();
  static int Activations();
  // Makes the SDK report itself initialised (as when another part of the app set it up first).
  static void SetInitializedForTest(bool initialized);
};

class GameAnalytics {
 public:
  static void Initialize();
  static int Initializations();
};

}  // namespace frostpick::Publisher::Sdk
