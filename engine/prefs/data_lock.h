#pragma once
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// One game per data directory: an exclusive lock (flock) on the folder itself, held for the whole run.
// The kernel lets go of it when the process ends however it ends, so a killed game never leaves a stale
// lock. The holder writes its process id into "<folder>/lock" (when it can) so that a second one can say
// who holds it.
class DataLock {
 public:
  enum class Outcome {
    Locked,    // this process holds the lock until the object goes
    Busy,      // another process holds it; nothing was touched
    NoFolder,  // no data folder is known or it can't be made: the store lives in memory only anyway
  };

  // `chosen` as for the preferences store (--data-dir; empty: the platform's folder), which is created
  // if missing. On Busy, `holder` is that process's id (0 when it could not be read). On NoFolder,
  // `problem` (when given) says what failed: no folder known, or the folder that can't be made or
  // opened and why ("'/x/y' can't be made: Not a directory").
  static std::unique_ptr<DataLock> Acquire(std::string_view chosen, Outcome& outcome, long& holder,
                                           std::string& folder, std::string* problem = nullptr);
  ~DataLock();
  DataLock(const DataLock&) = delete;
  DataLock& operator=(const DataLock&) = delete;

  static constexpr const char* kPidFileName = "lock";

 private:
  explicit DataLock(int fd) : fd_(fd) {}
  int fd_;
};

// The file of the saved game in that folder (as the preferences store names it).
std::string SaveFilePath(const std::string& folder);

}  // namespace engine
