#pragma once
#include <functional>

namespace frostpick {

// Taking the saved game to another device, where the platform can: the browser page hands the save out
// as a file and takes one back (checked whole, then played from the next start). The pause panel shows
// its two buttons only when a platform offered them.
struct SaveTransfer {
  struct Actions {
    std::function<void()> exportSave;
    std::function<void()> importSave;
  };
  static void Offer(Actions actions);
  static bool Available();
  static void Export();
  static void Import();
};

}  // namespace frostpick
