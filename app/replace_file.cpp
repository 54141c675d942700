/*
 * Puts a whole text at a path, for ordinary files by way of a temporary file that takes over the
 * name only once it is complete. ReplaceFile() sends devices and pipes to WriteThrough(); both
 * write with WriteAll(), which leaves the reason for a failure in errno for the caller's message.
 */
#include "app/replace_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace frostpick {
namespace {

bool WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t n = ::write(fd, text.data(), text.size());
    // A signal that arrives before anything was written is no failure; the same bytes are tried
    // again.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A write of 0 bytes sets no errno, so one is supplied for the caller to report.
      if (n == 0) errno = EIO;
      return false;
    }
    text.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// A device or a pipe (/dev/stdout, a FIFO) is written as it is: a file renamed over its name would put
// an ordinary file where the device was.
bool WriteThrough(const std::string& path, std::string_view text, std::string& error) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
  const bool written = fd >= 0 && WriteAll(fd, text);
  // Kept before close(), which may overwrite errno.
  const int code = errno;
  if (fd >= 0 && ::close(fd) != 0 && written) {
    error = "'" + path + "' could not be written (closing it failed: " + std::strerror(errno) + ")";
    return false;
  }
  if (!written) error = "'" + path + "' could not be written (" + std::strerror(code) + ")";
  return written;
}

}  // namespace

bool ReplaceFile(const std::string& path, std::string_view text, std::string& error) {
  struct stat target {};
  // stat() follows links, so a link to a device counts as the device. A directory goes on to the
  // rename, which refuses it.
  if (::stat(path.c_str(), &target) == 0 && !S_ISREG(target.st_mode) && !S_ISDIR(target.st_mode))
    return WriteThrough(path, text, error);
  std::string temp;
  int fd = -1;
  for (int n = 0; fd < 0 && n < 100; ++n) {
    // Process 812 tries "x.tmp-812", then "x.tmp-812-1", up to "-99". O_EXCL makes a name already
    // taken fail with EEXIST instead of opening someone else's file.
    temp = path + ".tmp-" + std::to_string(::getpid()) + (n ? "-" + std::to_string(n) : "");
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    error = "'" + path + "' could not be written: a new file beside it can't be made (" +
            std::strerror(errno) + ")";
    return false;
  }
  struct stat existing {};
  if (::stat(path.c_str(), &existing) == 0 && S_ISREG(existing.st_mode)) {
    [[maybe_unused]] const int kept = ::fchmod(fd, existing.st_mode & 07777);  // best effort
  }
  const char* failed = nullptr;
  int code = 0;
  auto fail = [&](const char* step) {
    failed = step;
    code = errno;
  };
  // The flush must come before the rename, or a crash could leave the name on a file whose content
  // never reached the disk.
  if (!WriteAll(fd, text))
    fail("writing");
  else if (::fsync(fd) != 0)
    fail("flushing it to the disk");
  // The file is closed even after a failed step, but the first failure stays the one reported.
  if (::close(fd) != 0 && !failed) fail("closing it");
  if (!failed && ::rename(temp.c_str(), path.c_str()) != 0) fail("renaming it into place");
  if (failed) {
    ::unlink(temp.c_str());
    error = "'" + path + "' could not be written (" + failed + " failed: " + std::strerror(code) +
            "); it is as it was";
    return false;
  }
  return true;
}

}  // namespace frostpick
