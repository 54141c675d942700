#pragma once
#include <atomic>
#include <string>

namespace frostpick::Publisher {

// What came back from one upload.
struct CollectorReply {
  bool acknowledged = false;  // the collector took the whole batch (an HTTP 2xx)
  std::string error;          // why not, for the status line; never holds the URL
};

// The network side of the uploader: one blocking JSON POST. Runs on the uploader's thread only. The
// program's is libcurl; a platform without it (the browser build) has none, and the queue just keeps
// its events.
class ICollectorTransport {
 public:
  virtual ~ICollectorTransport() = default;
  // Gives up soon once `abort` turns true (the game is closing).
  virtual CollectorReply Post(const std::string& url, const std::string& jsonBody, const std::atomic<bool>& abort) = 0;
};

}  // namespace frostpick::Publisher
