/*
 * Moves events from the frame to one worker thread, which writes them to the queue and posts them
 * to the collector. Record and Flush change shared fields under mutex_ and wake the worker. Run
 * swaps the list out, appends it, sends batches until the queue is empty or a send fails, then
 * signals progress_. Once the thread has started it alone uses queue_; other threads see the
 * copied numbers in status_.
 */
#include "game/publisher/analytics_uploader.h"

#include <algorithm>
#include <utility>

#include "engine/core/log.h"

namespace frostpick::Publisher {

AnalyticsUploader::AnalyticsUploader(const std::string& queuePath, UploaderOptions options,
                                     std::unique_ptr<ICollectorTransport> transport)
    : options_(std::move(options)), transport_(std::move(transport)), queue_(options_.queueMaxRows) {
  opened_ = queue_.Open(queuePath);
  if (!opened_) {
    openError_ = queue_.Error();
    engine::Log::Warning("Analytics queue: " + openError_ + "; this run's events are kept in memory only");
    // The in-memory queue lets the worker run the same path. The file's error was saved above,
    // before this second Open can change it.
    queue_.Open(":memory:");
  }
  // At least 1: Peek(0) returns nothing, SendBatch would call that a success, and the send loop in
  // Run would never end while rows are queued.
  options_.batchSize = std::max(1, options_.batchSize);
  status_.queued = queue_.Count();
  status_.dropped = queue_.Dropped();
  handed_.reserve(64);
  // Started last, because Run uses the members set up above.
  thread_ = std::thread([this] { Run(); });
}

AnalyticsUploader::~AnalyticsUploader() {
  {
    std::lock_guard lock(mutex_);
    // Set under the lock although it is atomic: otherwise the worker could test `due`, miss the
    // notification and then sleep for good.
    stop_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

void AnalyticsUploader::Record(AnalyticsEvent event) {
  {
    std::lock_guard lock(mutex_);
    handed_.push_back(std::move(event));
  }
  wake_.notify_one();
}

void AnalyticsUploader::Flush() {
  {
    std::lock_guard lock(mutex_);
    flushRequested_ = true;
  }
  wake_.notify_one();
}

UploaderStatus AnalyticsUploader::Status() const {
  std::lock_guard lock(mutex_);
  return status_;
}

bool AnalyticsUploader::WaitUntilDrained(std::chrono::milliseconds timeout) {
  std::unique_lock lock(mutex_);
  return progress_.wait_for(lock, timeout, [this] {
    // busy_ covers the gap between the swap and the write, when handed_ is already empty but the
    // events are not yet stored.
    return handed_.empty() && !busy_ && (!Uploading() || status_.queued == 0);
  });
}

bool AnalyticsUploader::SendBatch() {
  const std::vector<QueuedEvent> batch = queue_.Peek(options_.batchSize);
  if (batch.empty()) return true;
  // Each body is already a JSON object, so joining with commas is enough: two events give
  // {"events":[A,B]}.
  std::string body = "{\"events\":[";
  for (std::size_t i = 0; i < batch.size(); ++i) {
    if (i) body += ',';
    body += batch[i].body;
  }
  body += "]}";
  // Posted without holding mutex_, so Record does not wait for the network.
  const CollectorReply reply = transport_->Post(options_.collectorUrl, body, stop_);
  // If the delete fails after an acknowledgement, the batch counts as a failure and stays queued,
  // to be sent again with the same ids.
  if (reply.acknowledged && queue_.Remove(batch.front().seq, batch.back().seq)) {
    std::lock_guard lock(mutex_);
    status_.sent += static_cast<int64_t>(batch.size());
    status_.queued = queue_.Count();
    return true;
  }
  std::lock_guard lock(mutex_);
  ++status_.failures;
  status_.lastError = reply.acknowledged ? queue_.Error() : reply.error;
  return false;
}

void AnalyticsUploader::Run() {
  using Clock = std::chrono::steady_clock;
  std::chrono::milliseconds backoff{0};
  Clock::time_point nextTry = Clock::now();
  std::vector<AnalyticsEvent> taken;
  std::vector<AnalyticsEvent> unwritten;  // taken but refused by the file (a full disk): tried again
  int64_t lost = 0;                       // dropped from `unwritten` by the cap
  taken.reserve(64);
  for (;;) {
    {
      std::unique_lock lock(mutex_);
      auto due = [&] {
        return stop_ || !handed_.empty() || flushRequested_ || !unwritten.empty() ||
               (Uploading() && status_.queued > 0 && Clock::now() >= nextTry);
      };
      // With rows waiting to be sent the sleep ends at nextTry at the latest; otherwise only a
      // notification ends it.
      if (Uploading() && status_.queued > 0) wake_.wait_until(lock, nextTry, due);
      else wake_.wait(lock, due);
      // The swap keeps the lock short and gives handed_ the emptied buffer, so its storage is used
      // again.
      taken.swap(handed_);
      flushRequested_ = false;
      busy_ = true;
    }
    if (!taken.empty()) {
      // New events go behind those still unwritten, which keeps the order in which they were
      // recorded.
      unwritten.insert(unwritten.end(), std::make_move_iterator(taken.begin()), std::make_move_iterator(taken.end()));
      taken.clear();
    }
    if (!unwritten.empty()) {
      if (queue_.Append(unwritten)) {
        unwritten.clear();
      } else if (static_cast<int64_t>(unwritten.size()) > options_.queueMaxRows) {
        // The file refuses writes for long: memory keeps the same cap as the file, oldest dropped.
        const int64_t surplus = static_cast<int64_t>(unwritten.size()) - options_.queueMaxRows;
        // With a cap of 10000 and 10040 events held, the oldest 40 go and `lost` grows by 40.
        unwritten.erase(unwritten.begin(), unwritten.begin() + surplus);
        lost += surplus;
      }
    }
    {
      std::lock_guard lock(mutex_);
      status_.queued = queue_.Count() + static_cast<int64_t>(unwritten.size());
      status_.dropped = queue_.Dropped() + lost;
      if (!unwritten.empty()) status_.lastError = queue_.Error();
    }
    // New events or a flush wake the thread early, but a send after a failure still waits for
    // nextTry.
    if (!stop_ && Uploading() && Clock::now() >= nextTry) {
      while (!stop_ && queue_.Count() > 0) {
        if (SendBatch()) {
          backoff = std::chrono::milliseconds{0};
          continue;
        }
        // With the default options the waits are 500, 1000, 2000 and so on to 32000 ms, then 60000
        // instead of 64000.
        backoff = backoff.count() == 0 ? options_.firstBackoff : std::min(backoff * 2, options_.maxBackoff);
        nextTry = Clock::now() + backoff;
        break;
      }
    }
    {
      std::lock_guard lock(mutex_);
      busy_ = false;
    }
    progress_.notify_all();
    if (stop_) {
      std::lock_guard lock(mutex_);
      // Handed over after the last take: written before the thread goes.
      if (handed_.empty()) return;
    }
  }
}

}  // namespace frostpick::Publisher
