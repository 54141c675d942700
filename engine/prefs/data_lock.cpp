/*
 * Keeps two games out of one data folder: Acquire resolves and creates the folder, takes a
 * non-blocking flock on the directory itself and hands the open descriptor to the DataLock it
 * returns. The lock lasts as long as that descriptor, so the destructor's close releases it. The
 * pid file only informs a second game; it never decides who owns the folder.
 */
#include "engine/prefs/data_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/prefs/internal/data_directory.h"
#include "engine/prefs/internal/preferences_store.h"

namespace engine {
namespace {

long ReadHolder(const std::string& folder) {
  const int fd = ::open((std::filesystem::path(folder) / DataLock::kPidFileName).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 0;
  // One byte more than is read stays zero, so strtol finds an end; "4711\n" gives 4711, and text
  // without a number gives 0, holder unknown.
  char text[32] = {};
  const ssize_t n = ::read(fd, text, sizeof text - 1);
  ::close(fd);
  if (n <= 0) return 0;
  const long pid = std::strtol(text, nullptr, 10);
  return pid > 0 ? pid : 0;
}

void WriteHolder(const std::string& folder) {
  // Best effort: a read-only folder still gets its lock, only without the name of its holder.
  const int fd = ::open((std::filesystem::path(folder) / DataLock::kPidFileName).c_str(),
                        O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return;
  const std::string text = std::to_string(::getpid()) + "\n";
  [[maybe_unused]] const ssize_t written = ::write(fd, text.data(), text.size());
  ::close(fd);
}

}  // namespace

std::unique_ptr<DataLock> DataLock::Acquire(std::string_view chosen, Outcome& outcome, long& holder,
                                            std::string& folder, std::string* problem) {
  holder = 0;
  folder = DataDirectory(chosen);
  // Set before the first step that can fail, so the early returns need to fill in only the reason.
  outcome = Outcome::NoFolder;
  std::string ignored;
  std::string& why = problem ? *problem : ignored;
  why.clear();
  if (folder.empty()) {
    why = "no data folder is known (set --data-dir, XDG_DATA_HOME or HOME)";
    return nullptr;
  }
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    why = "the data folder '" + folder + "' can't be made: " + ec.message();
    return nullptr;
  }
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    why = "the data folder '" + folder + "' can't be opened: " + std::strerror(errno);
    return nullptr;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Saved first, since close may change errno. Only EWOULDBLOCK means the lock is taken.
    const int error = errno;
    ::close(fd);
    if (error != EWOULDBLOCK) {
      why = "the data folder '" + folder + "' can't be locked: " + std::strerror(error);
      return nullptr;
    }
    outcome = Outcome::Busy;
    holder = ReadHolder(folder);
    return nullptr;
  }
  outcome = Outcome::Locked;
  // Written only under the lock, so a game turned away never overwrites the holder's id.
  WriteHolder(folder);
  return std::unique_ptr<DataLock>(new DataLock(fd));
}

DataLock::~DataLock() { ::close(fd_); }

std::string SaveFilePath(const std::string& folder) {
  return (std::filesystem::path(folder) / PreferencesStore::kFileName).string();
}

}  // namespace engine
