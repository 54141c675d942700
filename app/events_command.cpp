/*
 * Prints the waiting analytics events: it reads the arguments, finds the queue file, opens it
 * read-only and writes a count line followed by the event bodies.
 */
#include "app/events_command.h"

#include <filesystem>

#include "app/analytics_session.h"
#include "game/publisher/analytics_queue.h"

namespace frostpick {

int RunEventsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::string dataDir;
  for (std::size_t i = 0; i < args.size(); ++i) {
    // A --data-dir without a value after it falls through to the unknown argument error.
    if (args[i] == "--data-dir" && i + 1 < args.size()) {
      dataDir = args[++i];
    } else {
      err << "frostpick events: unknown argument '" << args[i] << "'\nusage: frostpick events [--data-dir DIR]\n";
      return 2;
    }
  }
  const std::string path = AnalyticsQueuePath(dataDir);
  std::error_code ec;
  // No queue file is an ordinary empty result, answered without opening anything.
  if (path == ":memory:" || !std::filesystem::exists(path, ec)) {
    out << "0 events queued, 0 dropped\n";
    return 0;
  }
  Publisher::AnalyticsQueue queue;
  if (!queue.OpenReadOnly(path)) {
    err << "frostpick events: " << queue.Error() << "\n";
    return 2;
  }
  const int64_t count = queue.Count();
  out << count << (count == 1 ? " event" : " events") << " queued, " << queue.Dropped() << " dropped\n";
  // The count is capped before it is narrowed to Peek's int, which it could otherwise overflow.
  for (const Publisher::QueuedEvent& e : queue.Peek(static_cast<int>(std::min<int64_t>(count, 1 << 30))))
    out << e.body << "\n";
  if (const std::string warning = queue.TakeWarning(); !warning.empty()) err << "frostpick events: " << warning << "\n";
  return 0;
}

}  // namespace frostpick
