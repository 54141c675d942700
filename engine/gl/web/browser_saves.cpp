/*
 * Compares the store's commit count with the count at the last copy to decide whether the page
 * should copy the saves again.
 */
#include "engine/gl/web/browser_saves.h"

#include "engine/core/world.h"
#include "engine/gl/web/page.h"
#include "engine/prefs/internal/world_preferences.h"

namespace engine::gl {
namespace {

constexpr double kCopyEveryMs = 1000.0;

void StartCopy() { frostpick_page_keep_saves(); }

}  // namespace

void BrowserSaves::AfterFrame(World& world, double nowMilliseconds) {
  const unsigned long long commits = world.Subsystem<WorldPreferences>().store().commitCount();
  // Returning early leaves copiedCommits_ alone, so the pending commits still show as a difference
  // on later frames.
  if (commits == copiedCommits_ || nowMilliseconds - lastCopyMs_ < kCopyEveryMs) return;
  copiedCommits_ = commits;
  lastCopyMs_ = nowMilliseconds;
  StartCopy();
}

void BrowserSaves::Flush(World& world) {
  WorldPreferences& prefs = world.Subsystem<WorldPreferences>();
  prefs.Save();
  // Read after Save, so the next AfterFrame doesn't copy the same commit again.
  copiedCommits_ = prefs.store().commitCount();
  StartCopy();
}

}  // namespace engine::gl
