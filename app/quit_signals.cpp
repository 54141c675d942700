#include "app/quit_signals.h"

#include <signal.h>

#include <initializer_list>

namespace frostpick {
namespace {

volatile sig_atomic_t requestedBy = 0;

void OnSignal(int sig) {
  if (requestedBy != 0) {
    // Asked twice: the player (or the system) won't wait for the save. Async-signal-safe calls only.
    signal(sig, SIG_DFL);
    raise(sig);
    return;
  }
  requestedBy = sig;
}

}  // namespace

void QuitSignals::Install() {
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) sigaction(sig, &action, nullptr);
  IgnoreFileSizeLimit();
}

void QuitSignals::IgnoreFileSizeLimit() {
  // A file grown past the process's size limit fails that write (a save or an export that did not
  // happen, reported as such) instead of ending the process without a word.
  signal(SIGXFSZ, SIG_IGN);
}

bool QuitSignals::Requested() { return requestedBy != 0; }
int QuitSignals::Signal() { return static_cast<int>(requestedBy); }
void QuitSignals::Reset() { requestedBy = 0; }

}  // namespace frostpick
