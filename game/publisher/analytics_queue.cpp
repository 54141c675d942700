#include "game/publisher/analytics_queue.h"

#include <sqlite3.h>

#include <ctime>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <system_error>
#include <utility>

#include "engine/core/log.h"
#include "engine/prefs/database_path.h"

namespace frostpick::Publisher {

namespace {

// Statements are prepared per call: the queue is written a few times a second at most, off the frame.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  explicit operator bool() const { return stmt_ != nullptr; }
  sqlite3_stmt* Get() const { return stmt_; }
  // True when the statement is good and gives a row.
  bool Step() const { return stmt_ && sqlite3_step(stmt_) == SQLITE_ROW; }

 private:
  sqlite3_stmt* stmt_ = nullptr;
};

// One transaction: a run killed while it makes a new queue leaves both tables or neither, never a
// file that the next start takes for someone else's.
constexpr const char* kSchema =
    "BEGIN;"
    "CREATE TABLE IF NOT EXISTS events(seq INTEGER PRIMARY KEY AUTOINCREMENT, event_id TEXT NOT NULL,"
    " body TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS counters(name TEXT PRIMARY KEY, value INTEGER NOT NULL);"
    "COMMIT;";

// Ours: no tables yet (a new file), or the two tables with the columns the queue reads and writes.
// SQLITE_NOTADB and the like (not SQLite at all) come back as false too.
bool IsQueueOrEmpty(sqlite3* db) {
  sqlite3_stmt* tables = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_schema", -1, &tables, nullptr) != SQLITE_OK) return false;
  const bool read = sqlite3_step(tables) == SQLITE_ROW;
  const int64_t count = read ? sqlite3_column_int64(tables, 0) : -1;
  sqlite3_finalize(tables);
  if (count == 0) return true;
  if (count < 0) return false;
  // Only our own tables, each with the columns we read; one that is missing is made by the schema (a
  // queue from a run killed while making its tables one statement at a time has only the first).
  if (Statement(db, "SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name NOT IN"
                    " ('events', 'counters', 'sqlite_sequence')").Step())
    return false;
  const bool hasEvents = Statement(db, "SELECT 1 FROM sqlite_schema WHERE name = 'events'").Step();
  const bool hasCounters = Statement(db, "SELECT 1 FROM sqlite_schema WHERE name = 'counters'").Step();
  return (!hasEvents || static_cast<bool>(Statement(db, "SELECT seq, event_id, body FROM events"))) &&
         (!hasCounters || static_cast<bool>(Statement(db, "SELECT name, value FROM counters")));
}

// A row as the queue writes it: a sequence number, an id, and a body that is one JSON object.
bool ReadRow(sqlite3_stmt* row, QueuedEvent& e) {
  if (sqlite3_column_type(row, 0) != SQLITE_INTEGER || sqlite3_column_type(row, 1) != SQLITE_TEXT ||
      sqlite3_column_type(row, 2) != SQLITE_TEXT)
    return false;
  e.seq = sqlite3_column_int64(row, 0);
  const auto* id = reinterpret_cast<const char*>(sqlite3_column_text(row, 1));
  const auto* body = reinterpret_cast<const char*>(sqlite3_column_text(row, 2));
  if (!id || !body || *id == '\0') return false;
  e.eventId.assign(id, static_cast<size_t>(sqlite3_column_bytes(row, 1)));
  e.body.assign(body, static_cast<size_t>(sqlite3_column_bytes(row, 2)));
  return !e.body.empty() && e.body.front() == '{' && nlohmann::json::accept(e.body);
}

}  // namespace

AnalyticsQueue::~AnalyticsQueue() { sqlite3_close(db_); }

// sqlite3_errmsg describes the latest call on the connection, so call this before using db_ again.
// The result is false in every case, so callers can return it directly.
bool AnalyticsQueue::Fail(const std::string& what) {
  error_ = what + (db_ ? std::string(": ") + sqlite3_errmsg(db_) : std::string());
  return false;
}

// Runs several statements separated by semicolons and stops at the first that fails. SQLite
// allocates the message, so it is released with sqlite3_free.
bool AnalyticsQueue::Exec(const char* sql) {
  char* message = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
  error_ = message ? message : "SQLite error";
  sqlite3_free(message);
  return false;
}

bool AnalyticsQueue::Open(const std::string& given) {
  sqlite3_close(db_);
  db_ = nullptr;
  readOnly_ = false;
  path_ = engine::PlainDatabasePath(given);
  const std::string& path = path_;
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
      Fail("cannot open '" + path + "'");
      sqlite3_close(db_);
      db_ = nullptr;
      return false;
    }
    sqlite3_busy_timeout(db_, 2000);
    if (IsQueueOrEmpty(db_) || attempt == 1 || path == ":memory:") break;
    // Someone else's file (or not SQLite at all) is kept as it is, beside, and a new queue takes its place.
    sqlite3_close(db_);
    db_ = nullptr;
    const std::string aside = engine::AsideName(path);
    std::error_code ec;
    std::filesystem::rename(path, aside, ec);
    if (ec) {
      error_ = "'" + path + "' is not an analytics queue and can't be moved aside: " + ec.message();
      return false;
    }
    std::filesystem::rename(path + "-wal", aside + "-wal", ec);
    std::filesystem::remove(path + "-shm", ec);
    engine::Log::Warning("Analytics queue '" + path + "' is not an analytics queue; moved it aside to '" + aside +
                         "' and started an empty queue");
  }
  // WAL with NORMAL sync: a commit survives the process being killed (not a power cut, which only costs
  // the last events).
  if (!Exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;") || !Exec(kSchema)) {
    error_ = "'" + path + "' is not an analytics queue: " + error_;
    sqlite3_close(db_);
    db_ = nullptr;
    return false;
  }
  return true;
}

bool AnalyticsQueue::OpenReadOnly(const std::string& given) {
  sqlite3_close(db_);
  db_ = nullptr;
  readOnly_ = true;
  path_ = engine::PlainDatabasePath(given);
  const std::string& path = path_;
  if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    Fail("cannot open '" + path + "'");
    sqlite3_close(db_);
    db_ = nullptr;
    return false;
  }
  sqlite3_busy_timeout(db_, 2000);
  Statement check(db_, "SELECT count(*) FROM events");
  if (!check) {
    error_ = "'" + path + "' is not an analytics queue";
    sqlite3_close(db_);
    db_ = nullptr;
    return false;
  }
  return true;
}

bool AnalyticsQueue::Append(const std::vector<AnalyticsEvent>& events) {
  if (!db_) return Fail("the queue is not open");
  if (events.empty()) return true;
  // Takes the write lock at once, so a lock held by another connection shows here, before a row is
  // inserted.
  if (!Exec("BEGIN IMMEDIATE")) return false;
  bool ok = true;
  {
    Statement insert(db_, "INSERT INTO events(event_id, body) VALUES(?1, ?2)");
    ok = static_cast<bool>(insert);
    for (const AnalyticsEvent& e : events) {
      if (!ok) break;
      const std::string body = ToJson(e);
      // SQLITE_TRANSIENT makes SQLite copy the text: `body` ends with this pass of the loop, while
      // a binding outlives sqlite3_reset.
      sqlite3_bind_text(insert.Get(), 1, e.eventId.c_str(), static_cast<int>(e.eventId.size()), SQLITE_TRANSIENT);
      sqlite3_bind_text(insert.Get(), 2, body.c_str(), static_cast<int>(body.size()), SQLITE_TRANSIENT);
      ok = sqlite3_step(insert.Get()) == SQLITE_DONE;
      // A statement must be reset before it can be bound and stepped for the next event.
      sqlite3_reset(insert.Get());
    }
  }
  if (ok) {
    // The count already includes the rows just inserted. With a cap of 10000, 9990 rows stored and
    // 25 appended, surplus is 15. A list longer than the cap loses its own oldest events too.
    const int64_t surplus = QueryInt("SELECT count(*) FROM events") - maxRows_;
    if (surplus > 0) {
      Statement drop(db_, "DELETE FROM events WHERE seq IN (SELECT seq FROM events ORDER BY seq LIMIT ?1)");
      // The first drop inserts the counter and later ones add to it. Sharing the transaction with
      // the delete keeps the count in step with the rows removed.
      Statement count(db_,
                      "INSERT INTO counters(name, value) VALUES('dropped', ?1)"
                      " ON CONFLICT(name) DO UPDATE SET value = value + ?1");
      ok = drop && count;
      if (ok) {
        sqlite3_bind_int64(drop.Get(), 1, surplus);
        sqlite3_bind_int64(count.Get(), 1, surplus);
        ok = sqlite3_step(drop.Get()) == SQLITE_DONE && sqlite3_step(count.Get()) == SQLITE_DONE;
      }
    }
  }
  if (ok && Exec("COMMIT")) return true;
  // The message is taken before ROLLBACK, because another call on the connection may replace it.
  Fail("appending to the analytics queue failed");
  Exec("ROLLBACK");
  return false;
}

std::vector<QueuedEvent> AnalyticsQueue::Peek(int maxCount) {
  std::vector<QueuedEvent> out;
  if (!db_ || maxCount <= 0) return out;
  std::vector<int64_t> spoiled;
  {
    Statement select(db_, "SELECT seq, event_id, body FROM events ORDER BY seq LIMIT ?1");
    if (!select) return out;
    sqlite3_bind_int(select.Get(), 1, maxCount);
    while (sqlite3_step(select.Get()) == SQLITE_ROW) {
      QueuedEvent e;
      if (ReadRow(select.Get(), e)) out.push_back(std::move(e));
      else spoiled.push_back(sqlite3_column_int64(select.Get(), 0));
    }
  }
  if (!spoiled.empty()) DropSpoiled(spoiled);
  return out;
}

// A row no event could be made of would stop every batch behind it: dropped, and said once (a queue
// opened for reading only leaves it, and says so each time it is read). The warning waits for its
// owner to log it: the queue may be read off the main thread, where the log is not to be written.
void AnalyticsQueue::DropSpoiled(const std::vector<int64_t>& seqs) {
  bool dropped = !readOnly_;
  if (dropped) {
    Statement drop(db_, "DELETE FROM events WHERE seq = ?1");
    for (int64_t seq : seqs) {
      sqlite3_bind_int64(drop.Get(), 1, seq);
      dropped = drop && sqlite3_step(drop.Get()) == SQLITE_DONE && dropped;
      sqlite3_reset(drop.Get());
    }
  }
  warning_ = "Analytics queue '" + path_ + "': " + std::to_string(seqs.size()) +
             (seqs.size() == 1 ? " row is" : " rows are") + " not a well-formed event (the first at seq " +
             std::to_string(seqs.front()) + "); " + (dropped ? "dropped" : "skipped");
}

std::string AnalyticsQueue::TakeWarning() { return std::exchange(warning_, {}); }

// Both ends are included: Remove(5, 7) deletes 5, 6 and 7. A range that matches no row still
// counts as success.
bool AnalyticsQueue::Remove(int64_t firstSeq, int64_t lastSeq) {
  if (!db_) return Fail("the queue is not open");
  Statement remove(db_, "DELETE FROM events WHERE seq BETWEEN ?1 AND ?2");
  if (!remove) return Fail("removing from the analytics queue failed");
  sqlite3_bind_int64(remove.Get(), 1, firstSeq);
  sqlite3_bind_int64(remove.Get(), 2, lastSeq);
  if (sqlite3_step(remove.Get()) != SQLITE_DONE) return Fail("removing from the analytics queue failed");
  return true;
}

// Reads the first column of the first row. A closed queue or a failed query gives 0 as well, so 0
// alone does not prove that the table is empty.
int64_t AnalyticsQueue::QueryInt(const char* sql) const {
  if (!db_) return 0;
  Statement q(db_, sql);
  if (!q || sqlite3_step(q.Get()) != SQLITE_ROW) return 0;
  return sqlite3_column_int64(q.Get(), 0);
}

int64_t AnalyticsQueue::Count() const { return QueryInt("SELECT count(*) FROM events"); }

int64_t AnalyticsQueue::Dropped() const {
  return QueryInt("SELECT coalesce((SELECT value FROM counters WHERE name = 'dropped'), 0)");
}

}  // namespace frostpick::Publisher
