#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "game/publisher/analytics_queue.h"
#include "game/publisher/analytics_sink.h"
#include "game/publisher/collector_transport.h"

namespace frostpick::Publisher {

struct UploaderOptions {
  std::string collectorUrl;  // empty: events are only queued
  int batchSize = 100;
  // After a failed upload the next waits this long, doubling up to `maxBackoff`; a success resets it.
  std::chrono::milliseconds firstBackoff{500};
  std::chrono::milliseconds maxBackoff{60000};
  int64_t queueMaxRows = 10000;
};

// What the uploader has done so far; read from any thread.
struct UploaderStatus {
  int64_t queued = 0;   // events in the queue file
  int64_t dropped = 0;  // dropped by the queue's cap, over the file's life
  int64_t sent = 0;     // events acknowledged by the collector in this run
  int64_t failures = 0; // uploads that failed in this run
  std::string lastError;
};

// The analytics queue and its uploader: the frame hands events over (Record: a lock and a move, no
// disk, no network) and the uploader's own thread writes them to the queue file in one transaction per
// wake-up, then sends the oldest in batches of JSON ({"events": [...]}) to the collector. A batch leaves
// the file only once the collector acknowledged it, so a crash between send and acknowledgement repeats
// it (the events keep their ids) and loses nothing. A failed send is retried after a backoff.
//
// The queue file is opened by the constructor, on the caller's thread; when it cannot be opened the
// events are kept in memory for the run (Opened() false, Error() says why). The destructor writes what
// was handed over and not yet written, stops a send under way and joins the thread.
class AnalyticsUploader final : public IAnalyticsSink {
 public:
  // `transport` may be null (no network on this platform): events are queued only.
  AnalyticsUploader(const std::string& queuePath, UploaderOptions options, std::unique_ptr<ICollectorTransport> transport);
  ~AnalyticsUploader() override;
  AnalyticsUploader(const AnalyticsUploader&) = delete;
  AnalyticsUploader& operator=(const AnalyticsUploader&) = delete;

  bool Opened() const { return opened_; }
  const std::string& Error() const { return openError_; }
  bool Uploading() const { return transport_ && !options_.collectorUrl.empty(); }

  void Record(AnalyticsEvent event) override;
  void Flush() override;

  UploaderStatus Status() const;
  // Blocks until everything handed over is in the file and, when uploading, the queue is empty or
  // `timeout` has passed. For tests and tools; never call it from a frame.
  bool WaitUntilDrained(std::chrono::milliseconds timeout);

 private:
  void Run();
  // One upload of the oldest batch; true when the collector acknowledged it.
  bool SendBatch();
  // Without a thread of its own: writes what was handed over to the queue, on the caller's thread.
  void WriteHandedHere();
  // The queue's warning (spoiled rows dropped), kept for the caller's thread: the log is not written
  // from the uploader's. LogWarnings runs on the caller's thread (Record, Flush, the destructor).
  void KeepQueueWarning();
  void LogWarnings();

  UploaderOptions options_;
  std::unique_ptr<ICollectorTransport> transport_;
  AnalyticsQueue queue_;
  bool opened_ = false;
  std::string openError_;

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable progress_;
  std::vector<AnalyticsEvent> handed_;  // guarded by mutex_
  bool flushRequested_ = false;         // guarded by mutex_
  bool busy_ = false;                   // guarded by mutex_: the thread holds events not yet in the file
  UploaderStatus status_;               // guarded by mutex_
  std::vector<std::string> warnings_;   // guarded by mutex_: for the log, on the caller's thread
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

}  // namespace frostpick::Publisher
