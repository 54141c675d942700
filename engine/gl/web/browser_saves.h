#pragma once
// The browser build's saves: the preferences file lives in a folder the page keeps in IndexedDB
// (IDBFS, mounted and read back before the program starts, by the page's start-up script). SQLite
// writes to the in-memory copy; this copies it to IndexedDB after frames that committed — at most
// once a second — and at once when the page is hidden or closed, so a closed tab loses at most the
// last second.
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
  // Commits the preferences now and starts a copy, whatever the time (the page is going away).
  void Flush(World& world);

 private:
  unsigned long long copiedCommits_ = 0;
  double lastCopyMs_ = -1e9;
};

}  // namespace engine::gl
