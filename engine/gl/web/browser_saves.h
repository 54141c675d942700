#pragma once
// The browser build's saves: the preferences file lives in a folder the page keeps in IndexedDB
// (IDBFS, mounted and read back before the program starts, by the page's start-up script). SQLite
// writes to the in-memory copy; this copies it to IndexedDB after frames that committed — at most
// once a second. IndexedDB is asynchronous, and a page being closed or reloaded is gone before a copy
// started then ends: so on hide, close and hand-over the records also go, whole, to `keepNow`, which
// the page writes where a write of the page's last moment still lands (its synchronous storage).
#include <functional>
#include <vector>

#include "engine/prefs/saved_records.h"

namespace engine {
class World;
}

namespace engine::gl {

class BrowserSaves {
 public:
  // Where the page mounts the kept folder; the world's persistentDataPath.
  static constexpr const char* kFolder = "/save";

  // After every frame: starts a copy when the preferences committed since the last one and the last
  // copy began a second ago or more (a later frame catches up when not).
  void AfterFrame(World& world, double nowMilliseconds);
  // Commits the preferences now, hands every record to keepNow and starts a copy, whatever the time
  // (the page is going away).
  void Flush(World& world);
  std::function<void(const std::vector<SavedRecord>&)> keepNow;

 private:
  unsigned long long copiedCommits_ = 0;
  double lastCopyMs_ = -1e9;
};

}  // namespace engine::gl
