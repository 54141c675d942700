#pragma once

namespace frostpick {

// SIGTERM, SIGINT and SIGHUP (a desktop session ending, Ctrl+C, a closed terminal, a phone OS ending the
// game) ask for the normal quit: the run loop sees the request between frames and quits, which saves.
// A second such signal ends the process at once, as the signal's default does: the store's transactions
// keep the file whole whatever moment that falls on. The handler only sets a flag. SIGXFSZ is ignored,
// so a write past the file size limit fails like one on a full disk.
class QuitSignals {
 public:
  static void Install();  // IgnoreFileSizeLimit included
  // SIGXFSZ ignored only: for the commands that write files but take no quit request (saves, events).
  static void IgnoreFileSizeLimit();
  static bool Requested();
  // The signal that asked, 0 for none.
  static int Signal();
  // Tests: forget a request.
  static void Reset();
};

}  // namespace frostpick
