/*
 * Builds a timeline in the sequence's pooled slot: an added tween or callback gets a start time,
 * goes in among the entries by that time and stretches the duration if it ends later. The adding
 * methods share `lastAppendAt`, the place where the next Join lands. Calls through a stale handle
 * change nothing.
 */
#include "engine/tween/sequence.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/tween/internal/tween_manager.h"

namespace engine {

Sequence Sequence::Create() {
  TweenManager& m = TweenManager::Of(World::Current());
  const uint32_t i = m.Allocate(tween_detail::Kind::Sequence);
  return Sequence(m.serial(), i, m.hot(i).generation);
}

Sequence& Sequence::Append(const TweenRef& tween) { return AddTween(-1, false, tween, "Append"); }
Sequence& Sequence::Join(const TweenRef& tween) { return AddTween(-1, true, tween, "Join"); }
Sequence& Sequence::Insert(float atSeconds, const TweenRef& tween) {
  return AddTween(atSeconds > 0 ? atSeconds : 0, false, tween, "Insert");
}

Sequence& Sequence::AddTween(double at, bool join, const TweenRef& tween, const char* what) {
  TweenManager* m = Manager();
  TweenManager::Slot* s = m ? m->Find(index_, generation_) : nullptr;
  if (!s) return *this;
  TweenManager::Cold& c = m->cold(index_);
  // Read before Adopt lengthens the timeline. Appending 1 s and then 0.5 s puts the second tween
  // at 1 and the end at 1.5; joining 2 s then also starts at 1 and moves the end to 3.
  const double place = join ? c.lastAppendAt : (at < 0 ? s->duration : at);
  // An index and generation only mean something in their own manager; here they could match an
  // unrelated tween.
  if (tween.manager_ != manager_) {
    Log::Warning(std::string("Sequence ") + what + ": the tween belongs to another world; nothing was added");
    return *this;
  }
  if (m->Adopt(index_, tween.index_, tween.generation_, place, what)) c.lastAppendAt = place;
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  TweenManager* m = Manager();
  TweenManager::Slot* s = m ? m->Find(index_, generation_) : nullptr;
  if (!s) return *this;
  if (s->started || s->completing) {
    Log::Warning("Sequence AppendInterval: the sequence has already started; nothing was added");
    return *this;
  }
  // After 0.5 s is added to a 1 s timeline, a Join starts at 1 and an Append at 1.5.
  m->cold(index_).lastAppendAt = s->duration;
  s->duration += seconds > 0 ? seconds : 0;
  return *this;
}

Sequence& Sequence::AddCallback(double at, TweenCallback&& fn) {
  TweenManager* m = Manager();
  TweenManager::Slot* s = m ? m->Find(index_, generation_) : nullptr;
  if (!s || !fn) return *this;
  if (s->started || s->completing) {
    Log::Warning("Sequence callback: the sequence has already started; nothing was added");
    return *this;
  }
  TweenManager::Cold& c = m->cold(index_);
  TweenManager::Entry e;
  e.at = at < 0 ? s->duration : at;
  e.callback = std::move(fn);
  // Callbacks move the Join position too: a Join after InsertCallback(0.3f, ...) starts at 0.3.
  c.lastAppendAt = e.at;
  s->duration = std::max(s->duration, static_cast<float>(e.at));
  m->InsertEntry(c, std::move(e));
  return *this;
}

}  // namespace engine
