// Contents, each part under its "// --- <part> ---" banner:
//   SQLite helpers
//   opening, loading and closing the file
//   values in memory: get, set, delete
//   committing to the file

#include "engine/prefs/internal/preferences_store.h"

#include <sqlite3.h>

#include <cmath>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>
#include <system_error>

#include "engine/core/log.h"

namespace engine {
// --- SQLite helpers ---
namespace {

// "FPRF" in the file header: tells our store from any other SQLite database.
constexpr int kApplicationId = 0x46505246;
constexpr int kSchemaVersion = 1;
constexpr int kBusyTimeoutMs = 250;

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

std::string UtcStamp() {
  std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char buffer[32];
  std::strftime(buffer, sizeof buffer, "%Y%m%dT%H%M%SZ", &utc);
  return buffer;
}

}  // namespace

// --- opening, loading and closing the file ---
PreferencesStore::~PreferencesStore() { Close(); }

bool PreferencesStore::Open(const std::string& path, Options options) {
  Close();
  values_.clear();
  dirty_.clear();
  deleteAllPending_ = false;
  commits_ = 0;
  failing_ = false;
  path_ = path;

  std::string error;
  bool notAStore = false;
  if (OpenFile(path, options, error, notAStore)) return true;
  CloseHandles();
  values_.clear();

  if (notAStore && path != ":memory:") {
    std::string aside = path + ".corrupt-" + UtcStamp();
    for (int n = 1; std::filesystem::exists(aside); ++n) aside = path + ".corrupt-" + UtcStamp() + "-" + std::to_string(n);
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
      if (OpenFile(path, options, retryError, retryNotAStore)) return true;
      CloseHandles();
      values_.clear();
      error = retryError;
    } else {
      error += "; moving it aside failed: " + ec.message();
    }
  }
  Log::Error("Preferences store '" + path + "' cannot be opened (" + error +
             "); preferences are kept in memory only and will not be saved");
  return false;
}

bool PreferencesStore::OpenFile(const std::string& path, Options options, std::string& error, bool& notAStore) {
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

  return LoadRows(error, notAStore);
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
      e.s.assign(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(stmt, 2)));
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
  if (db_) Commit();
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
  if (db_) {
    std::string error;
    if (!CommitTransaction(error)) {
      sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
      if (!failing_)
        Log::Error("Preferences store '" + path_ + "': saving failed (" + error + "); will retry at the next save");
      failing_ = true;
      return false;
    }
    if (failing_) Log::Info("Preferences store '" + path_ + "': saving works again");
    failing_ = false;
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
