/*
 * Keeps events as JSON text in an SQLite table ordered by a rising seq, so the oldest can be read,
 * sent and then deleted by range. Append writes its rows and enforces the row cap in one
 * transaction, counting what it drops in a second table. Open or OpenReadOnly must succeed first:
 * with db_ null, writes fail and reads give nothing or 0. Writers report failure by returning
 * false and setting error_; the const readers leave error_ alone.
 */
#include "game/publisher/analytics_queue.h"

#include <sqlite3.h>

namespace frostpick::Publisher {

namespace {

// Statements are prepared per call: the queue is written a few times a second at most, off the frame.
class Statement {
 public:
  // A failed prepare leaves stmt_ null, which is what operator bool tests. Only the first
  // statement in `sql` is compiled.
  Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
  ~Statement() { sqlite3_finalize(stmt_); }
  // A copy would finalize the same statement twice.
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  explicit operator bool() const { return stmt_ != nullptr; }
  sqlite3_stmt* Get() const { return stmt_; }

 private:
  sqlite3_stmt* stmt_ = nullptr;
};

// AUTOINCREMENT never hands out a seq again, even after its row is deleted, so a range taken from
// Peek cannot later match newer events. The counters row does not exist until the first drop.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS events(seq INTEGER PRIMARY KEY AUTOINCREMENT, event_id TEXT NOT NULL,"
    " body TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS counters(name TEXT PRIMARY KEY, value INTEGER NOT NULL);";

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

// Closes an earlier connection first, so one object can be opened again, as the uploader does with
// ":memory:" after a failure.
bool AnalyticsQueue::Open(const std::string& path) {
  sqlite3_close(db_);
  db_ = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr) !=
      SQLITE_OK) {
    // SQLite usually gives a handle even when opening fails: the message is read from it before it
    // is closed.
    Fail("cannot open '" + path + "'");
    sqlite3_close(db_);
    db_ = nullptr;
    return false;
  }
  // Waits up to 2000 ms for another connection's lock before a statement fails as busy.
  sqlite3_busy_timeout(db_, 2000);
  // WAL with NORMAL sync: a commit survives the process being killed (not a power cut, which only costs
  // the last events). A file that is not a queue fails here, at the schema.
  if (!Exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;") || !Exec(kSchema)) {
    error_ = "'" + path + "' is not an analytics queue: " + error_;
    sqlite3_close(db_);
    db_ = nullptr;
    return false;
  }
  return true;
}

bool AnalyticsQueue::OpenReadOnly(const std::string& path) {
  sqlite3_close(db_);
  db_ = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    Fail("cannot open '" + path + "'");
    sqlite3_close(db_);
    db_ = nullptr;
    return false;
  }
  sqlite3_busy_timeout(db_, 2000);
  // SQLite reads the file lazily, so opening a file of another kind can succeed. Preparing this
  // query makes it read the schema, and a missing events table shows here; the query itself is not
  // run.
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

std::vector<QueuedEvent> AnalyticsQueue::Peek(int maxCount) const {
  std::vector<QueuedEvent> out;
  // The test for 0 and below matters: SQLite takes a negative LIMIT as no limit at all.
  if (!db_ || maxCount <= 0) return out;
  Statement select(db_, "SELECT seq, event_id, body FROM events ORDER BY seq LIMIT ?1");
  if (!select) return out;
  sqlite3_bind_int(select.Get(), 1, maxCount);
  while (sqlite3_step(select.Get()) == SQLITE_ROW) {
    QueuedEvent e;
    e.seq = sqlite3_column_int64(select.Get(), 0);
    // SQLite owns the column text and keeps it only until the next step, so it is copied into the
    // strings.
    e.eventId = reinterpret_cast<const char*>(sqlite3_column_text(select.Get(), 1));
    e.body = reinterpret_cast<const char*>(sqlite3_column_text(select.Get(), 2));
    out.push_back(std::move(e));
  }
  return out;
}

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
