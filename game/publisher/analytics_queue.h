#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/publisher/analytics_event.h"

struct sqlite3;

namespace frostpick::Publisher {

// One event as the queue holds it: its place in the queue, its id and its JSON line.
struct QueuedEvent {
  int64_t seq = 0;  // rises with every event appended; the upload order
  std::string eventId;
  std::string body;
};

// The durable local queue of analytics events: an SQLite file of its own ("analytics.sqlite" beside
// the saved game), written in WAL mode so a committed append survives the process being killed.
//
// Bounded: past `maxRows` the oldest rows are dropped, and the number dropped is kept in the file
// (Dropped()), so a game that never reaches a collector cannot fill the disk.
// Not thread-safe: one thread uses an open queue (the uploader's, in the program).
class AnalyticsQueue {
 public:
  static constexpr const char* kFileName = "analytics.sqlite";

  explicit AnalyticsQueue(int64_t maxRows = 10000) : maxRows_(maxRows < 1 ? 1 : maxRows) {}
  ~AnalyticsQueue();
  AnalyticsQueue(const AnalyticsQueue&) = delete;
  AnalyticsQueue& operator=(const AnalyticsQueue&) = delete;

  // Opens (creating it if needed) the queue at `path` (":memory:" for one that dies with the process).
  // A file that is not a queue (not SQLite, or another database) is moved aside as
  // "<path>.corrupt-<UTC time>" with a warning and a new queue takes its place. False with Error() set
  // when the file cannot be opened or made at all.
  bool Open(const std::string& path);
  // Opens an existing queue for reading only (`frostpick events`); false when there is none.
  bool OpenReadOnly(const std::string& path);
  bool IsOpen() const { return db_ != nullptr; }
  const std::string& Error() const { return error_; }

  // Appends in one transaction, then drops the oldest rows past the cap. False (nothing appended) when
  // the write failed.
  bool Append(const std::vector<AnalyticsEvent>& events);
  // Up to `maxCount` of the oldest events, oldest first. A row that is not a well-formed event (a
  // NULL or non-text column, an empty id, a body that is not a JSON object) is left out with a warning
  // and, unless the queue was opened read-only, dropped; TakeWarning() then says so.
  std::vector<QueuedEvent> Peek(int maxCount);
  // The warning about rows left out by the last Peek that found any, once; empty when there is none.
  std::string TakeWarning();
  // Removes the events from `firstSeq` to `lastSeq` (an acknowledged batch).
  bool Remove(int64_t firstSeq, int64_t lastSeq);
  int64_t Count() const;
  // Events dropped by the cap over the queue file's life.
  int64_t Dropped() const;
  int64_t MaxRows() const { return maxRows_; }

 private:
  bool Exec(const char* sql);
  void DropSpoiled(const std::vector<int64_t>& seqs);
  bool Fail(const std::string& what);
  int64_t QueryInt(const char* sql) const;

  sqlite3* db_ = nullptr;
  bool readOnly_ = false;
  std::string path_;
  std::string warning_;
  int64_t maxRows_;
  std::string error_;
};

}  // namespace frostpick::Publisher
