#pragma once
#include <functional>

#include "game/publisher/analytics_event.h"

namespace frostpick::Publisher {

// Where the analytics facades hand their events: the local queue and its uploader in the program, a
// recording stand-in in tests. Called on the main thread, from inside a frame: Record must not wait on
// disk or network.
class IAnalyticsSink {
 public:
  virtual ~IAnalyticsSink() = default;
  virtual void Record(AnalyticsEvent event) = 0;
  // Asks for what was recorded to be sent as soon as it can (the facade's "send the buffer now").
  virtual void Flush() = 0;
};

// The running world's sink. The program installs its queue once the queue has opened and removes it
// before the queue goes; facades read it at every event, so they never hold a sink that is gone.
class AnalyticsSink {
 public:
  // `sink` (not owned) must stay alive until it is replaced or removed with Install(nullptr).
  static void Install(IAnalyticsSink* sink);
  // nullptr while no queue is open.
  static IAnalyticsSink* Current();
  // `listener` hears every change (true: a sink is installed); returns a token for RemoveListener.
  static int AddListener(std::function<void(bool installed)> listener);
  static void RemoveListener(int token);
};

}  // namespace frostpick::Publisher
