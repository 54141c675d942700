#pragma once
#include <functional>
#include <string>
#include <vector>

#include "game/publisher/analytics_event.h"

namespace frostpick::Publisher {

// The analytics event sink of the first publisher's adapter. Events are handed to the local queue
// (AnalyticsSink); until a queue is open they wait here, and the moment one opens they go, in the order
// they came. When the queue goes away (the program closing) the facade waits again.
class FirebaseFacade {
 public:
  explicit FirebaseFacade(std::string userId);
  ~FirebaseFacade();
  FirebaseFacade(const FirebaseFacade&) = delete;
  FirebaseFacade& operator=(const FirebaseFacade&) = delete;

  // Logs `name` alone as an information message; name and parameters both go to the queue.
  void LogFromDict(const std::string& name, const AnalyticsParams& dict);

  bool Inited() const { return inited_; }
  // Actions waiting for the queue.
  std::size_t Waiting() const { return queue_.size(); }

 private:
  // Runs `a` once the queue is open; until then keeps it, in order.
  void LogWhenReady(std::function<void()> a);
  void QueueChanged(bool open);

  std::string userId_;
  bool inited_ = false;
  std::vector<std::function<void()>> queue_;
  int sinkListener_ = 0;
};

}  // namespace frostpick::Publisher
