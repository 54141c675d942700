#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// A key-value store of 32-bit integers, floats and strings, held in memory and mirrored to one SQLite
// file (WAL journal). Reads never touch the file. Writes change memory at once and are remembered until
// Commit(), which writes every change since the last commit in one transaction: after a crash the file
// holds exactly the state of some Commit(), never a mix of two.
//
// Main thread only. Keys are outside input: they only ever reach SQL as bound parameters.
class PreferencesStore {
 public:
  enum class Kind : uint8_t { None = 0, Int = 1, Float = 2, String = 3 };

  enum class Durability {
    // WAL with synchronous=NORMAL: a commit survives the process being killed at any moment; after a
    // power cut the file is still whole but may lack the last few commits. No fsync per commit.
    Process,
    // synchronous=FULL: every commit is fsynced before Commit() returns.
    PowerLoss,
  };

  struct Options {
    Durability durability = Durability::Process;
  };

  // The file name inside the data directory.
  static constexpr const char* kFileName = "preferences.sqlite";

  PreferencesStore() = default;
  ~PreferencesStore();  // commits what is pending, then closes
  PreferencesStore(const PreferencesStore&) = delete;
  PreferencesStore& operator=(const PreferencesStore&) = delete;

  // Opens (creating if needed) the store at `path`, or ":memory:" for a database that lives only as
  // long as this object. Loads every record into memory. A file that is not a valid store (not SQLite,
  // corrupt, another schema) is moved aside as "<path>.corrupt-<UTC time>" with a warning and replaced
  // by an empty store. A path that cannot be opened at all leaves the store working in memory only
  // (nothing is saved) with an error logged. Returns true when a file backs the store.
  // Reopening first commits and closes the current file.
  bool Open(const std::string& path, Options options);
  bool Open(const std::string& path) { return Open(path, Options{}); }
  // Commits what is pending and closes the file; the values stay readable in memory.
  void Close();
  bool isOpen() const { return db_ != nullptr; }
  const std::string& path() const { return path_; }
  // The file could be read but not written (a read-only file or folder, a full disk): its records are
  // loaded, a warning says progress will not be saved, and every commit that has changes tries to open
  // it for writing again (at most once a second) until one succeeds.
  bool readOnly() const { return readOnly_; }
  // Lets the next commit try a read-only file at once (a quit, a pause, an explicit save).
  void TryWritingAtNextCommit() { lastWriteAttempt_ = 0; }
  // Why the last open or commit failed; empty after a commit that reached the file.
  const std::string& lastError() const { return lastError_; }
  // Every value, in no particular order. `fn(key, kind, i, f, s)` reads the field of its kind.
  void ForEach(const std::function<void(const std::string&, Kind, int32_t, float, const std::string&)>& fn) const;

  // Writes are visible to the getters at once; they reach the file at the next Commit(). Writing the
  // value a key already holds (same kind, same value; floats bit for bit) is no change: nothing becomes
  // pending.
  void SetInt(std::string_view key, int32_t value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  // Reading a key that is absent or was written as another kind gives `fallback`.
  int32_t GetInt(std::string_view key, int32_t fallback = 0) const;
  float GetFloat(std::string_view key, float fallback = 0) const;
  // The returned view is valid until the key is next written or deleted.
  std::string_view GetString(std::string_view key, std::string_view fallback = {}) const;
  Kind KindOf(std::string_view key) const;
  bool HasKey(std::string_view key) const { return KindOf(key) != Kind::None; }
  void DeleteKey(std::string_view key);
  void DeleteAll();
  size_t Count() const;

  // True while there are writes the file has not seen.
  bool HasPendingChanges() const { return deleteAllPending_ || !dirty_.empty(); }
  // Writes every pending change in one transaction. Does nothing when nothing changed (and costs no
  // allocation then). On failure the transaction is rolled back, an error is logged, and the changes stay
  // pending for the next commit; returns false. In memory-only mode pending changes are dropped.
  bool Commit();
  // Number of transactions committed since Open (tests and benchmarks use it).
  uint64_t commitCount() const { return commits_; }

 private:
  struct Entry {
    Kind kind = Kind::None;  // None: deleted, waiting for the commit to delete its row
    bool dirty = false;
    int32_t i = 0;
    float f = 0;
    std::string s;
  };
  struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view k) const { return std::hash<std::string_view>{}(k); }
  };
  using Map = std::unordered_map<std::string, Entry, KeyHash, std::equal_to<>>;

  Entry* Find(std::string_view key);
  const Entry* Find(std::string_view key) const;
  Entry& Slot(std::string_view key);
  bool Holds(std::string_view key, Kind kind, int32_t i, float f, std::string_view s) const;
  void MarkDirty(Map::value_type& item);
  bool OpenFile(const std::string& path, Options options, std::string& error, bool& notAStore, bool loadRows = true);
  bool OpenReadOnly(const std::string& path, std::string& error);
  bool PrepareStatements(std::string& error);
  // A commit's checks of the file under the path: writable again, or deleted or replaced since it was
  // opened (then it is made anew with every value). False when nothing can be written now.
  bool ReadyToWrite();
  bool Reopen(bool wholeState);
  bool FileIsStillOurs() const;
  void RememberFileIdentity();
  bool LoadRows(std::string& error, bool& notAStore);
  bool CommitTransaction(std::string& error);
  void CloseHandles();

  Map values_;
  std::vector<Map::value_type*> dirty_;  // capacity is kept, so a steady save does not allocate here
  bool deleteAllPending_ = false;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* erase_ = nullptr;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  std::string path_;
  uint64_t commits_ = 0;
  bool failing_ = false;  // the last commit failed: log the next failure only once it recovers
  bool readOnly_ = false;
  bool backed_ = false;  // Open found or made a file for the store (it may be read-only for now)
  double lastWriteAttempt_ = 0;  // steady seconds of the last try to write a read-only file again
  Options options_;
  std::string lastError_;
  uint64_t fileDevice_ = 0, fileInode_ = 0;  // of the file opened, to notice it deleted or replaced
};

}  // namespace engine
