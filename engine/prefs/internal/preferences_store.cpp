// Contents, each part under its "// --- <part> ---" banner:
//   SQLite helpers
//   opening, loading and closing the file
//   values in memory: get, set, delete
//   committing to the file

#include "engine/prefs/internal/preferences_store.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>
#include <system_error>

#include "engine/core/log.h"
#include "engine/prefs/database_path.h"

namespace engine {
// --- SQLite helpers ---
namespace {

// "FPRF" in the file header: tells our store from any other SQLite database.
constexpr int kApplicationId = 0x46505246;
constexpr int kSchemaVersion = 1;
constexpr int kBusyTimeoutMs = 250;

// A record saved again and again grows as the game goes on (a building's record when it completes), and
// each save copies it into its entry: an entry's text keeps room for twice what it holds, and never less
// than a record's usual size, so it grows seldom in play.
constexpr size_t kStringRoom = 128;

void KeepRoom(std::string& s, size_t size) {
  if (size > s.capacity()) s.reserve(std::max(size * 2, kStringRoom));
}

constexpr const char* kCreateSchema =
    "CREATE TABLE preferences(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID;"
    "PRAGMA application_id = 1179669062;"
    "PRAGMA user_version = 1;";
static_assert(kApplicationId == 1179669062);
static_assert(kSchemaVersion == 1);

constexpr const char* kUpsert =
    "INSERT INTO preferences(key, kind, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
constexpr const char* kErase = "DELETE FROM preferences WHERE key = ?1";

bool IsNotAStore(int code) {
  int primary = code & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string Describe(sqlite3* db, int code) {
  std::string text = sqlite3_errstr(code);
  if (db) {
    const char* detail = sqlite3_errmsg(db);
    if (detail && text != detail) text += std::string(" (") + detail + ")";
  }
  return text;
}

// Runs one statement that yields at most one integer (a pragma); returns the SQLite result code.
int QueryInt(sqlite3* db, const char* sql, int64_t& out) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
  if (rc != SQLITE_OK) return rc;
  rc = sqlite3_step(stmt);
  if (rc == SQLITE_ROW) {
    out = sqlite3_column_int64(stmt, 0);
    rc = SQLITE_OK;
  } else if (rc == SQLITE_DONE) {
    rc = SQLITE_OK;
  }
  sqlite3_finalize(stmt);
  return rc;
}

int QueryText(sqlite3* db, const char* sql, std::string& out) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
  if (rc != SQLITE_OK) return rc;
  rc = sqlite3_step(stmt);
  if (rc == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(stmt, 0);
    out = text ? reinterpret_cast<const char*>(text) : "";
    rc = SQLITE_OK;
  } else if (rc == SQLITE_DONE) {
    rc = SQLITE_OK;
  }
  sqlite3_finalize(stmt);
  return rc;
}

double SteadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// A file name as the path of a "file:" URI: the characters that would end or escape the path, escaped.
std::string UriPath(const std::string& path) {
  std::string out;
  for (char c : path) {
    if (c == '%' || c == '?' || c == '#') {
      char buffer[4];
      std::snprintf(buffer, sizeof buffer, "%%%02X", static_cast<unsigned char>(c));
      out += buffer;
    } else {
      out += c;
    }
  }
  return out;
}

// A read-only open of a WAL database makes its journal files (-wal, -shm) with the database's own
// mode, so a save once opened read-only keeps read-only journal files after the file itself is made
// writable, and every later open for writing fails on them. They follow the file's mode again.
void MatchJournalModes(const std::string& path) {
  struct stat db {};
  if (::stat(path.c_str(), &db) != 0 || ::access(path.c_str(), W_OK) != 0) return;
  for (const char* suffix : {"-wal", "-shm"}) {
    const std::string journal = path + suffix;
    struct stat st {};
    if (::stat(journal.c_str(), &st) != 0 || ::access(journal.c_str(), W_OK) == 0) continue;
    if (::chmod(journal.c_str(), db.st_mode & 0777) == 0)
      Log::Info("Preferences store '" + path + "': its journal file '" + journal + "' was read-only; made writable like the file");
  }
}

}  // namespace

// --- opening, loading and closing the file ---
PreferencesStore::~PreferencesStore() { Close(); }

bool PreferencesStore::Open(const std::string& given, Options options) {
  Close();
  const std::string& path = path_;
  values_.clear();
  dirty_.clear();
  deleteAllPending_ = false;
  commits_ = 0;
  failing_ = false;
  readOnly_ = false;
  backed_ = false;
  lastWriteAttempt_ = 0;
  lastError_.clear();
  path_ = PlainDatabasePath(given);
  options_ = options;

  std::string error;
  bool notAStore = false;
  if (OpenFile(path, options, error, notAStore)) {
    RememberFileIdentity();
    return backed_ = true;
  }
  CloseHandles();
  values_.clear();
  // A save that is there and can be read is the player's progress: never start an empty game over it
  // because it can't be written just now.
  std::error_code exists;
  if (!notAStore && path != ":memory:" && std::filesystem::is_regular_file(path, exists)) {
    std::string why;
    if (OpenReadOnly(path, why)) {
      readOnly_ = backed_ = true;
      failing_ = true;  // said here; the commits that fail until it can be written say nothing more
      lastError_ = error;
      lastWriteAttempt_ = SteadySeconds();
      RememberFileIdentity();
      Log::Warning("Preferences store '" + path + "' can be read but not written (" + error +
                   "); the saved game is loaded, but progress will not be saved until the file can be written");
      return true;
    }
    error += "; reading it read-only failed too: " + why;
  }
  lastError_ = error;

  if (notAStore && path != ":memory:") {
    const std::string aside = AsideName(path);
    std::error_code ec;
    std::filesystem::rename(path, aside, ec);
    if (!ec) {
      // A journal left beside a bad file belongs to it: it goes along, and must not be replayed into the new store.
      std::error_code ignored;
      std::filesystem::rename(path + "-wal", aside + "-wal", ignored);
      std::filesystem::remove(path + "-shm", ignored);
      Log::Warning("Preferences store '" + path + "' is not a valid store (" + error + "); moved it aside to '" +
                   aside + "' and started an empty store");
      std::string retryError;
      bool retryNotAStore = false;
      if (OpenFile(path, options, retryError, retryNotAStore)) {
        RememberFileIdentity();
        return backed_ = true;
      }
      CloseHandles();
      values_.clear();
      error = retryError;
      lastError_ = error;
    } else {
      error += "; moving it aside failed: " + ec.message();
    }
  }
  Log::Error("Preferences store '" + path + "' cannot be opened (" + error +
             "); preferences are kept in memory only and will not be saved");
  return false;
}

bool PreferencesStore::OpenFile(const std::string& path, Options options, std::string& error, bool& notAStore,
                                bool loadRows) {
  if (path != ":memory:") MatchJournalModes(path);
  int rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                           nullptr);
  if (rc != SQLITE_OK) {
    error = Describe(db_, rc);
    return false;
  }
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);
  if (sqlite3_db_readonly(db_, "main") == 1) {
    error = "the file is read-only";
    return false;
  }
  auto fail = [&](int code) {
    error = Describe(db_, code);
    notAStore = IsNotAStore(code);
    return false;
  };

  // Nothing is written before the file is known to be ours (or empty): a file moved aside must keep its
  // bytes. The first statement reads the header; a file that is not SQLite fails there with SQLITE_NOTADB.
  int64_t applicationId = 0, version = 0, tables = 0;
  if ((rc = QueryInt(db_, "PRAGMA application_id", applicationId)) != SQLITE_OK) return fail(rc);
  if ((rc = QueryInt(db_, "PRAGMA user_version", version)) != SQLITE_OK) return fail(rc);
  if ((rc = QueryInt(db_, "SELECT count(*) FROM sqlite_schema", tables)) != SQLITE_OK) return fail(rc);
  bool fresh = tables == 0 && applicationId == 0 && version == 0;
  if (!fresh && (applicationId != kApplicationId || version != kSchemaVersion)) {
    error = "the file is another database (application id " + std::to_string(applicationId) + ", version " +
            std::to_string(version) + ")";
    notAStore = true;
    return false;
  }
  // Preparing the statements checks the table's layout (columns, the unique key) without writing.
  auto prepare = [&] {
    if (sqlite3_prepare_v3(db_, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v3(db_, kErase, -1, SQLITE_PREPARE_PERSISTENT, &erase_, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v3(db_, "BEGIN IMMEDIATE", -1, SQLITE_PREPARE_PERSISTENT, &begin_, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v3(db_, "COMMIT", -1, SQLITE_PREPARE_PERSISTENT, &commit_, nullptr) == SQLITE_OK)
      return true;
    error = "unexpected table layout: " + Describe(db_, sqlite3_errcode(db_));
    notAStore = true;
    return false;
  };
  if (!fresh && !prepare()) return false;
  std::string check;
  rc = QueryText(db_, "PRAGMA quick_check", check);
  if (rc != SQLITE_OK) return fail(rc);
  if (check != "ok") {
    error = "integrity check failed: " + check;
    notAStore = true;
    return false;
  }

  std::string journal;
  rc = QueryText(db_, "PRAGMA journal_mode = WAL", journal);
  if (rc != SQLITE_OK) return fail(rc);
  if (journal != "wal" && path != ":memory:") {
    error = "the file does not accept a WAL journal (journal mode '" + journal + "')";
    return false;
  }
  rc = sqlite3_exec(db_, options.durability == Durability::PowerLoss ? "PRAGMA synchronous = FULL"
                                                                      : "PRAGMA synchronous = NORMAL",
                    nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return fail(rc);
  if (fresh) {
    rc = sqlite3_exec(db_, (std::string("BEGIN IMMEDIATE;") + kCreateSchema + "COMMIT;").c_str(), nullptr, nullptr,
                      nullptr);
    if (rc != SQLITE_OK) {
      sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
      return fail(rc);
    }
    if (!prepare()) return false;
  }

  if (fresh) return true;
  return loadRows ? LoadRows(error, notAStore) : true;
}

bool PreferencesStore::OpenReadOnly(const std::string& path, std::string& error) {
  // Plainly first; that needs the journal's index (-shm) or a folder to make it in. Then as an immutable
  // file, which needs neither but can't see a journal: only when there is none to see.
  for (int attempt = 0; attempt < 2; ++attempt) {
    CloseHandles();
    values_.clear();
    std::string name = path;
    int flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX;
    if (attempt == 1) {
      std::error_code ec;
      const auto journal = std::filesystem::file_size(path + "-wal", ec);
      if (!ec && journal > 0) break;
      name = "file:" + UriPath(path) + "?immutable=1";
      flags |= SQLITE_OPEN_URI;
    }
    int rc = sqlite3_open_v2(name.c_str(), &db_, flags, nullptr);
    int64_t applicationId = 0;
    if (rc == SQLITE_OK && (rc = QueryInt(db_, "PRAGMA application_id", applicationId)) == SQLITE_OK) {
      if (applicationId != kApplicationId) {
        error = "the file is another database";
        break;
      }
      bool notAStore = false;
      if (LoadRows(error, notAStore)) return true;
      continue;
    }
    error = Describe(db_, rc);
  }
  CloseHandles();
  values_.clear();
  return false;
}

void PreferencesStore::RememberFileIdentity() {
  struct stat st {};
  if (path_ == ":memory:" || ::stat(path_.c_str(), &st) != 0) return;
  fileDevice_ = static_cast<uint64_t>(st.st_dev);
  fileInode_ = static_cast<uint64_t>(st.st_ino);
}

bool PreferencesStore::FileIsStillOurs() const {
  if (path_ == ":memory:") return true;
  struct stat st {};
  return ::stat(path_.c_str(), &st) == 0 && static_cast<uint64_t>(st.st_dev) == fileDevice_ &&
         static_cast<uint64_t>(st.st_ino) == fileInode_;
}

bool PreferencesStore::Reopen(bool wholeState) {
  CloseHandles();  // nothing is written through the old handle: it has no file, or none it may write
  std::error_code ignored;
  if (wholeState) {
    // What the old file left beside it belongs to it and must not be replayed into the new one.
    std::filesystem::remove(path_ + "-wal", ignored);
    std::filesystem::remove(path_ + "-shm", ignored);
    std::filesystem::create_directories(std::filesystem::path(path_).parent_path(), ignored);
  }
  std::string error;
  bool notAStore = false;
  if (!OpenFile(path_, options_, error, notAStore, false)) {
    CloseHandles();
    lastError_ = error;
    return false;
  }
  RememberFileIdentity();
  if (wholeState) {
    deleteAllPending_ = true;
    for (Map::value_type& item : values_)
      if (item.second.kind != Kind::None) MarkDirty(item);
  }
  return true;
}

bool PreferencesStore::ReadyToWrite() {
  if (readOnly_) {
    const double now = SteadySeconds();
    if (now - lastWriteAttempt_ < 1.0) return false;
    lastWriteAttempt_ = now;
    if (!Reopen(false)) return false;
    readOnly_ = false;
    return true;
  }
  if (db_ && FileIsStillOurs()) return true;
  Log::Warning("Preferences store '" + path_ +
               "' was deleted or replaced while the game ran; the whole saved game is written to a new file there");
  if (Reopen(true)) return true;
  // Nothing could be made there either: try again at the next save, as after any failed save.
  readOnly_ = true;
  lastWriteAttempt_ = SteadySeconds();
  return false;
}

void PreferencesStore::ForEach(
    const std::function<void(const std::string&, Kind, int32_t, float, const std::string&)>& fn) const {
  for (const auto& [key, e] : values_)
    if (e.kind != Kind::None) fn(key, e.kind, e.i, e.f, e.s);
}

bool PreferencesStore::LoadRows(std::string& error, bool& notAStore) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM preferences", -1, &stmt, nullptr);
  if (rc != SQLITE_OK) {
    error = "unexpected table layout: " + Describe(db_, rc);
    notAStore = true;
    return false;
  }
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    const auto* keyText = static_cast<const char*>(sqlite3_column_blob(stmt, 0));
    std::string key(keyText ? keyText : "", static_cast<size_t>(sqlite3_column_bytes(stmt, 0)));
    int64_t kind = sqlite3_column_int64(stmt, 1);
    int type = sqlite3_column_type(stmt, 2);
    Entry e;
    if (kind == static_cast<int>(Kind::Int) && type == SQLITE_INTEGER) {
      int64_t v = sqlite3_column_int64(stmt, 2);
      if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max()) {
        e.kind = Kind::Int;
        e.i = static_cast<int32_t>(v);
      }
    } else if (kind == static_cast<int>(Kind::Float) && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
      e.kind = Kind::Float;
      e.f = static_cast<float>(sqlite3_column_double(stmt, 2));
    } else if (kind == static_cast<int>(Kind::Float) && type == SQLITE_NULL) {
      e.kind = Kind::Float;  // SQLite keeps a NaN as NULL
      e.f = std::numeric_limits<float>::quiet_NaN();
    } else if (kind == static_cast<int>(Kind::String) && type == SQLITE_TEXT) {
      e.kind = Kind::String;
      const auto* text = static_cast<const char*>(sqlite3_column_blob(stmt, 2));
      const size_t bytes = static_cast<size_t>(sqlite3_column_bytes(stmt, 2));
      KeepRoom(e.s, bytes);
      e.s.assign(text ? text : "", bytes);
    }
    if (e.kind == Kind::None) {
      // One unreadable row is no reason to drop the rest; it stays in the file untouched.
      Log::Warning("Preferences store '" + path_ + "': record '" + key + "' has an unreadable value (kind " +
                   std::to_string(kind) + ") and is ignored");
      continue;
    }
    values_.insert_or_assign(std::move(key), std::move(e));
  }
  sqlite3_finalize(stmt);
  if (rc != SQLITE_DONE) {
    error = Describe(db_, rc);
    notAStore = IsNotAStore(rc);
    return false;
  }
  return true;
}

void PreferencesStore::Close() {
  lastWriteAttempt_ = 0;  // the last chance to write: no waiting for the next try
  if (db_ || backed_) Commit();
  CloseHandles();
}

void PreferencesStore::CloseHandles() {
  for (sqlite3_stmt** stmt : {&upsert_, &erase_, &begin_, &commit_}) {
    sqlite3_finalize(*stmt);
    *stmt = nullptr;
  }
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

// --- values in memory: get, set, delete ---
PreferencesStore::Entry* PreferencesStore::Find(std::string_view key) {
  auto it = values_.find(key);
  return it == values_.end() || it->second.kind == Kind::None ? nullptr : &it->second;
}

const PreferencesStore::Entry* PreferencesStore::Find(std::string_view key) const {
  auto it = values_.find(key);
  return it == values_.end() || it->second.kind == Kind::None ? nullptr : &it->second;
}

PreferencesStore::Entry& PreferencesStore::Slot(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) it = values_.emplace(std::string(key), Entry{}).first;
  MarkDirty(*it);
  return it->second;
}

void PreferencesStore::MarkDirty(Map::value_type& item) {
  if (item.second.dirty) return;
  item.second.dirty = true;
  dirty_.push_back(&item);
}

// Writing a value a key already holds changes nothing: the autosave hands over every record each
// time, and most of them are what the file already has, so they cost no transaction.
bool PreferencesStore::Holds(std::string_view key, Kind kind, int32_t i, float f, std::string_view s) const {
  const Entry* e = Find(key);
  if (!e || e->kind != kind) return false;
  switch (kind) {
    case Kind::Int: return e->i == i;
    case Kind::Float: return std::memcmp(&e->f, &f, sizeof f) == 0;  // bit for bit: NaN, -0.0
    case Kind::String: return e->s == s;
    case Kind::None: break;
  }
  return false;
}

void PreferencesStore::SetInt(std::string_view key, int32_t value) {
  if (Holds(key, Kind::Int, value, 0, {})) return;
  Entry& e = Slot(key);
  e.kind = Kind::Int;
  e.i = value;
  e.s.clear();
}

void PreferencesStore::SetFloat(std::string_view key, float value) {
  if (Holds(key, Kind::Float, 0, value, {})) return;
  Entry& e = Slot(key);
  e.kind = Kind::Float;
  e.f = value;
  e.s.clear();
}

void PreferencesStore::SetString(std::string_view key, std::string_view value) {
  if (Holds(key, Kind::String, 0, 0, value)) return;
  Entry& e = Slot(key);
  e.kind = Kind::String;
  KeepRoom(e.s, value.size());
  e.s.assign(value);
}

int32_t PreferencesStore::GetInt(std::string_view key, int32_t fallback) const {
  const Entry* e = Find(key);
  return e && e->kind == Kind::Int ? e->i : fallback;
}

float PreferencesStore::GetFloat(std::string_view key, float fallback) const {
  const Entry* e = Find(key);
  return e && e->kind == Kind::Float ? e->f : fallback;
}

std::string_view PreferencesStore::GetString(std::string_view key, std::string_view fallback) const {
  const Entry* e = Find(key);
  return e && e->kind == Kind::String ? std::string_view(e->s) : fallback;
}

PreferencesStore::Kind PreferencesStore::KindOf(std::string_view key) const {
  const Entry* e = Find(key);
  return e ? e->kind : Kind::None;
}

void PreferencesStore::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end() || it->second.kind == Kind::None) return;
  // The entry stays as a marker until the commit has deleted its row.
  it->second.kind = Kind::None;
  it->second.s.clear();
  MarkDirty(*it);
}

void PreferencesStore::DeleteAll() {
  values_.clear();
  dirty_.clear();
  deleteAllPending_ = true;
}

size_t PreferencesStore::Count() const {
  size_t n = 0;
  for (const auto& [key, e] : values_) n += e.kind != Kind::None;
  return n;
}

// --- committing to the file ---
bool PreferencesStore::Commit() {
  if (!HasPendingChanges()) return true;
  if (backed_ && path_ != ":memory:") {
    std::string error;
    if (!ReadyToWrite()) {
      if (!failing_)
        Log::Error("Preferences store '" + path_ + "': saving failed (" + lastError_ + "); will retry at the next save");
      failing_ = true;
      return false;
    }
    if (!CommitTransaction(error)) {
      sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
      lastError_ = error;
      if (!failing_)
        Log::Error("Preferences store '" + path_ + "': saving failed (" + error + "); will retry at the next save");
      failing_ = true;
      return false;
    }
    if (failing_) Log::Info("Preferences store '" + path_ + "': saving works again");
    failing_ = false;
    lastError_.clear();
    ++commits_;
  } else if (db_) {
    std::string error;
    if (!CommitTransaction(error)) {
      sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
      lastError_ = error;
      return false;
    }
    ++commits_;
  }
  for (Map::value_type* item : dirty_) {
    if (item->second.kind == Kind::None) values_.erase(values_.find(item->first));
    else item->second.dirty = false;
  }
  dirty_.clear();
  deleteAllPending_ = false;
  return true;
}

bool PreferencesStore::CommitTransaction(std::string& error) {
  auto failed = [&](int rc) {
    error = Describe(db_, rc);
    return false;
  };
  // Prepared once: sqlite3_exec would compile these two statements again at every commit.
  auto run = [](sqlite3_stmt* stmt) {
    int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
  };
  int rc = run(begin_);
  if (rc != SQLITE_OK) return failed(rc);
  if (deleteAllPending_ && (rc = sqlite3_exec(db_, "DELETE FROM preferences", nullptr, nullptr, nullptr)) != SQLITE_OK)
    return failed(rc);
  for (const Map::value_type* item : dirty_) {
    const std::string& key = item->first;
    const Entry& e = item->second;
    sqlite3_stmt* stmt = e.kind == Kind::None ? erase_ : upsert_;
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (e.kind != Kind::None) {
      sqlite3_bind_int(stmt, 2, static_cast<int>(e.kind));
      if (e.kind == Kind::Int) sqlite3_bind_int(stmt, 3, e.i);
      else if (e.kind == Kind::Float) sqlite3_bind_double(stmt, 3, static_cast<double>(e.f));
      else sqlite3_bind_text(stmt, 3, e.s.data(), static_cast<int>(e.s.size()), SQLITE_STATIC);
    }
    rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    if (rc != SQLITE_DONE) return failed(rc);
  }
  rc = run(commit_);
  if (rc != SQLITE_OK) return failed(rc);
  return true;
}

}  // namespace engine
