/*
 * Moves analytics events from the caller to the queue and on to the collector. Record only puts an
 * event in handed_ under mutex_ and wakes Run, which swaps the list out, appends it to the queue
 * and has SendBatch post the oldest rows until none are left or a send fails. Once the thread has
 * started, it alone uses queue_; callers see its progress through status_, under the mutex. Where
 * no thread could start, WriteHandedHere does the writing from Flush, WaitUntilDrained and the
 * destructor.
 */
#include "game/publisher/analytics_uploader.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <system_error>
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
    queue_.Open(":memory:");
  }
  // Peek returns nothing for a count below 1, so a batch size of 0 would leave rows in the queue
  // unsent.
  options_.batchSize = std::max(1, options_.batchSize);
  status_.queued = queue_.Count();
  status_.dropped = queue_.Dropped();
  handed_.reserve(64);
  try {
    // Started last: the new thread uses queue_ and status_ at once, and the lines above fill them
    // without the lock.
    thread_ = std::thread([this] { Run(); });
  } catch (const std::system_error& e) {
    // A platform without threads (the browser build): the events wait in memory and are written on
    // Flush and at the end, on the caller's thread; nothing is uploaded.
    engine::Log::Info(std::string("Analytics: no thread of its own here (") + e.what() +
                      "); events are written to the queue on flush");
  }
}

AnalyticsUploader::~AnalyticsUploader() {
  if (!thread_.joinable()) {
    WriteHandedHere();
    LogWarnings();
    return;
  }
  {
    std::lock_guard lock(mutex_);
    // Set under the mutex although it is atomic: otherwise Run could test its wait condition, miss
    // the change and the notify, and sleep on while join waits.
    stop_ = true;
  }
  wake_.notify_all();
  thread_.join();
  LogWarnings();
}

void AnalyticsUploader::KeepQueueWarning() {
  std::string warning = queue_.TakeWarning();
  if (warning.empty()) return;
  std::lock_guard lock(mutex_);
  warnings_.push_back(std::move(warning));
}

void AnalyticsUploader::LogWarnings() {
  std::vector<std::string> taken;
  {
    std::lock_guard lock(mutex_);
    if (warnings_.empty()) return;
    taken.swap(warnings_);
  }
  for (const std::string& w : taken) engine::Log::Warning(w);
}

void AnalyticsUploader::WriteHandedHere() {
  std::vector<AnalyticsEvent> taken;
  {
    std::lock_guard lock(mutex_);
    taken.swap(handed_);
  }
  const bool written = taken.empty() || queue_.Append(taken);
  std::lock_guard lock(mutex_);
  // Refused events go back in front of those recorded during the write, which keeps the order.
  if (!written) handed_.insert(handed_.begin(), std::make_move_iterator(taken.begin()), std::make_move_iterator(taken.end()));
  status_.queued = queue_.Count() + static_cast<int64_t>(handed_.size());
  status_.dropped = queue_.Dropped();
  if (!written) status_.lastError = queue_.Error();
}

void AnalyticsUploader::Record(AnalyticsEvent event) {
  bool warned = false;
  {
    std::lock_guard lock(mutex_);
    handed_.push_back(std::move(event));
    warned = !warnings_.empty();
  }
  wake_.notify_one();
  // Called after the lock is released, because LogWarnings takes the same non-recursive mutex.
  if (warned) LogWarnings();
}

void AnalyticsUploader::Flush() {
  LogWarnings();
  if (!thread_.joinable()) {
    WriteHandedHere();
    return;
  }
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
  if (!thread_.joinable()) WriteHandedHere();
  std::unique_lock lock(mutex_);
  return progress_.wait_for(lock, timeout, [this] {
    // busy_ covers the time when Run has emptied handed_ but not yet written what it took.
    return handed_.empty() && !busy_ && (!Uploading() || status_.queued == 0);
  });
}

bool AnalyticsUploader::SendBatch() {
  const std::vector<QueuedEvent> batch = queue_.Peek(options_.batchSize);
  KeepQueueWarning();
  // Empty with rows left: spoiled rows that could not be dropped; waiting for the backoff beats spinning.
  if (batch.empty()) return queue_.Count() == 0;
  std::string body = "{\"events\":[";
  for (std::size_t i = 0; i < batch.size(); ++i) {
    if (i) body += ',';
    // Each body is already a JSON object, so joining is enough: rows {"a":1} and {"b":2} give
    // {"events":[{"a":1},{"b":2}]}.
    body += batch[i].body;
  }
  body += "]}";
  const CollectorReply reply = transport_->Post(options_.collectorUrl, body, stop_);
  // Rows are removed only after the acknowledgement. If the removal fails, the batch counts as a
  // failure and is sent again later with the same event ids.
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
      // A timed wait is needed only when rows are waiting for a retry; otherwise a notify ends the
      // sleep.
      if (Uploading() && status_.queued > 0) wake_.wait_until(lock, nextTry, due);
      else wake_.wait(lock, due);
      // The swap keeps the lock short and hands the emptied vector back to Record with its
      // capacity.
      taken.swap(handed_);
      flushRequested_ = false;
      busy_ = true;
    }
    if (!taken.empty()) {
      unwritten.insert(unwritten.end(), std::make_move_iterator(taken.begin()), std::make_move_iterator(taken.end()));
      taken.clear();
    }
    if (!unwritten.empty()) {
      // Append writes all or nothing, so after a failure the whole list can be tried again without
      // duplicates.
      if (queue_.Append(unwritten)) {
        unwritten.clear();
      } else if (static_cast<int64_t>(unwritten.size()) > options_.queueMaxRows) {
        // The file refuses writes for long: memory keeps the same cap as the file, oldest dropped.
        const int64_t surplus = static_cast<int64_t>(unwritten.size()) - options_.queueMaxRows;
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
    if (!stop_ && Uploading() && Clock::now() >= nextTry) {
      // stop_ is tested between batches, so shutdown does not wait for a long queue to be sent.
      while (!stop_ && queue_.Count() > 0) {
        if (SendBatch()) {
          backoff = std::chrono::milliseconds{0};
          continue;
        }
        // With the default options, failures in a row wait 500, 1000, 2000 ms and so on; the
        // eighth would be 64000 and is held at 60000.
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
