/*
 * Asks the page to copy the saves folder, by comparing the world's commit count with the one last
 * copied.
 */
#include "engine/gl/web/browser_saves.h"

#include "engine/core/world.h"
#include "engine/gl/web/page.h"
#include "engine/prefs/save_status.h"

namespace engine::gl {
namespace {

constexpr double kCopyEveryMs = 1000.0;

void StartCopy() { frostpick_page_keep_saves(); }

}  // namespace

void BrowserSaves::AfterFrame(World& world, double nowMilliseconds) {
  const unsigned long long commits = SaveCommitCount(world);
  if (commits == copiedCommits_ || nowMilliseconds - lastCopyMs_ < kCopyEveryMs) return;
  // Recorded only when a copy starts, so a commit held back by the interval still differs next
  // frame.
  copiedCommits_ = commits;
  lastCopyMs_ = nowMilliseconds;
  StartCopy();
}

void BrowserSaves::Flush(World& world) {
  // Comes first so the count below includes this commit.
  SaveNow(world);
  copiedCommits_ = SaveCommitCount(world);
  if (keepNow) keepNow(LiveSavedRecords(world));
  StartCopy();
}

}  // namespace engine::gl
