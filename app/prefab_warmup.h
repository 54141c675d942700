#pragma once
#include <string>
#include <vector>

namespace engine {
class World;
}

namespace frostpick {

// Reads the content's prefab files into the world's prefab library one per frame, from the second
// frame of a run on, so that the frame a level starts in (which instantiates most of them) reads none:
// a level's buildings, avatar and feel layer are over 100 KB of JSON, parsed in the frame it starts.
// A prefab that cannot be loaded is left for its first real use, which logs why.
class PrefabWarmup {
 public:
  // Lists <content>/prefabs (names only; nothing is read yet).
  PrefabWarmup();
  // Loads the next prefab not loaded yet, if any. Call between frames.
  void Step(engine::World& world);
  bool done() const { return next_ >= names_.size(); }

 private:
  std::vector<std::string> names_;
  size_t next_ = 0;
};

}  // namespace frostpick
