// Contents, each part under its "// --- <part> ---" banner:
//   clocks, construction and the current world
//   the frame, phase by phase
//   starts and the per-frame lists
//   fixed steps and frame hooks
//   routines (run by RoutineScheduler) and named calls
//   deferred destroys and compaction
//   application state: quit and pause

#include "engine/core/world.h"

#include <algorithm>
#include <chrono>
#include <exception>

#include "engine/core/assert.h"
#include "engine/core/game_object.h"
#include "engine/core/internal/invoke_queue.h"
#include "engine/core/log.h"
#include "engine/core/mono_behaviour.h"
#include "engine/core/scene.h"
#include "engine/routine/routine_scheduler.h"

namespace engine {
namespace {

// The world whose code is running. The constructor sets it, and the destructor, Frame, QuitNow and
// SetPaused set it for their duration, so World::Current() answers correctly with several worlds
// alive.
World* g_current = nullptr;

// Lower execution order first, then lower sequence: order 0, sequence 9 comes before order 5,
// sequence 2. RunStarts, Insert and Unschedule must all use this ordering, as Unschedule finds
// entries by binary search.
bool Earlier(int orderA, uint64_t seqA, int orderB, uint64_t seqB) {
  return orderA != orderB ? orderA < orderB : seqA < seqB;
}

// A behaviour's routines are keyed by its object id, which is never handed out twice.
uint64_t RoutineOwner(const MonoBehaviour& owner) {
  const ObjectId id = owner.id();
  // Generation in the upper half, index in the lower: generation 2, index 5 gives 0x200000005.
  return (static_cast<uint64_t>(id.generation) << 32) | id.index;
}

// An exception_ptr can't be inspected directly, so the error is rethrown here to reach its
// message. The constructor hands this function to the RoutineScheduler.
void ReportRoutineError(std::exception_ptr error, const char* where) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    Log::Error(e.what());
  } catch (...) {
    Log::Error(std::string("Unknown exception in ") + where);
  }
}

}  // namespace

// --- clocks, construction and the current world ---
SteadyClock::SteadyClock() : start_(0) { start_ = Now(); }

// Seconds since construction: the constructor calls this while start_ is still 0, and so stores
// the raw reading as the start.
double SteadyClock::Now() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count() - start_;
}

// previous_ takes the old g_current before the body replaces it. Reading the clock here makes the
// first RunFrame() count only the time since construction.
World::World(std::unique_ptr<Clock> clock)
    : clock_(std::move(clock)),
      scenes_(std::make_unique<SceneManager>()),
      routines_(std::make_unique<RoutineScheduler>(RoutineClock{time_.frameCount, time_.time, time_.realtimeSinceStartup},
                                                 &ReportRoutineError)),
      invokes_(std::make_unique<InvokeQueue>()),
      previous_(g_current) {
  g_current = this;
  lastClock_ = clock_->Now();
}

// Tears down as the current world, so that code run by dying objects finds this one through
// Current(). Routines stop before the scenes unload, and subsystems outlive the scene objects that
// may use them.
World::~World() {
  Log::Flush();
  World* outer = g_current;
  g_current = this;
  routines_->StopEverything();
  scenes_->UnloadAll();
  routines_->Clear();
  invokes_->Clear();
  // The subsystems then go newest first: one that asked for another in its constructor was added
  // after it, so it is destroyed before it.
  hooks_.clear();
  while (!subsystems_.empty()) subsystems_.pop_back();
  scenes_.reset();
  // A world that was current hands over to the one before it; destroying any other world leaves
  // the current one in place.
  g_current = outer == this ? previous_ : outer;
}

World& World::Current() {
  ENGINE_ASSERT(g_current, "a World must exist before scene objects are used");
  return *g_current;
}

bool World::HasCurrent() { return g_current != nullptr; }

// `what` only appears for a thrown value that isn't a std::exception; otherwise the exception's
// own message is logged.
void World::Guard(const char* what, const std::function<void()>& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    Log::Error(e.what());
  } catch (...) {
    Log::Error(std::string("Unknown exception in ") + what);
  }
}

// --- the frame, phase by phase ---
void World::RunFrame() {
  double now = clock_->Now();
  // A clock that steps back gives a frame of zero length, never a negative one.
  double delta = std::max(0.0, now - lastClock_);
  lastClock_ = now;
  Frame(delta);
}

void World::RunFrame(double realDelta) {
  // Doesn't affect this frame's length. It moves the mark on, so that a later RunFrame() doesn't
  // count the time up to here again.
  lastClock_ = clock_->Now();
  Frame(realDelta);
}

void World::Frame(double realDelta) {
  World* outer = g_current;
  g_current = this;
  // Real time runs on while paused or after quitting; frameCount and the other times stand still.
  time_.realtimeSinceStartup += realDelta;
  if (paused_ || hasQuit_) {
    g_current = outer;
    return;
  }
  inFrame_ = true;
  scenes_->SetInFrame(true);
  ++time_.frameCount;
  time_.unscaledDeltaTime = static_cast<float>(realDelta);
  time_.unscaledTime += realDelta;
  // The cap applies before the scale: with a maximum of 0.1 and a timeScale of 2, a real 0.5 s
  // becomes 0.2, while unscaledDeltaTime stays 0.5.
  time_.deltaTime = std::min(static_cast<float>(realDelta), time_.maximumDeltaTime) * time_.timeScale;
  time_.time += time_.deltaTime;
  time_.timeSinceLevelLoad += time_.deltaTime;

  // Starts come first, so a behaviour started now gets its first fixed steps and Update in this
  // same frame.
  RunStarts();
  RunFixedSteps();
  RunHooks(FramePhase::Input);
  RunList(updateList_, kHookUpdate);
  routines_->Resume(WaitKind::NextFrame);
  RunInvokes();
  RunHooks(FramePhase::Tweens);
  RunList(lateList_, kHookLateUpdate);
  RunHooks(FramePhase::Render);
  routines_->Resume(WaitKind::EndOfFrame);
  RunHooks(FramePhase::EndOfFrame);
  RunDestroys();
  scenes_->ProcessPending();
  Log::FlushIfDue();
  // A second pass, for destroys requested while the scene changes were processed. Compact follows
  // it, to drop the list entries emptied up to here.
  RunDestroys();
  Compact();
  RunHooks(FramePhase::BetweenFrames);

  scenes_->SetInFrame(false);
  inFrame_ = false;
  // A quit requested anywhere in the frame, BetweenFrames hooks included, waits until here.
  if (quitRequested_) QuitNow();
  g_current = outer;
}

// --- starts and the per-frame lists ---
void World::RunStarts() {
  // A Start may queue further components. They form a new batch in the same frame, sorted by
  // itself, so a low execution order doesn't put them ahead of the batch already run.
  while (!startQueue_.empty()) {
    startBatch_.clear();
    for (ObjectId id : startQueue_)
      if (Object* o = ObjectTable::Resolve(id)) startBatch_.push_back(static_cast<Component*>(o));
    startQueue_.clear();
    std::sort(startBatch_.begin(), startBatch_.end(), [](const Component* a, const Component* b) {
      return Earlier(a->executionOrder_, a->sequence_, b->executionOrder_, b->sequence_);
    });
    // Ids again: a Start may destroy a component later in the batch.
    startIds_.clear();
    for (Component* c : startBatch_) startIds_.push_back(c->id());
    for (size_t i = 0; i < startIds_.size(); ++i) {
      auto* c = static_cast<Component*>(ObjectTable::Resolve(startIds_[i]));
      if (!c) continue;
      // Cleared before the checks below, so that QueueStart accepts a skipped component again.
      c->startQueued_ = false;
      if (c->started_ || !c->live_) continue;  // one disabled before its start waits for its next enable
      c->started_ = true;
      ObjectId id = c->id();
      Guard("Start", [&] { c->Start(); });
      // Start may have destroyed the component, so the saved id is checked before `c` is read
      // again.
      if (!ObjectTable::IsAlive(id) || (c->hooks_ & kScheduledHooks) == 0) continue;
      auto& b = static_cast<MonoBehaviour&>(*c);
      if (c->hooks_ & kHookFixedUpdate) Insert(fixedList_, b);
      if (c->hooks_ & kHookUpdate) Insert(updateList_, b);
      if (c->hooks_ & kHookLateUpdate) Insert(lateList_, b);
    }
  }
}

// Keeps the list sorted, which Unschedule's binary search needs.
void World::Insert(std::vector<Scheduled>& list, MonoBehaviour& b) {
  Scheduled entry{b.executionOrder_, b.sequence_, &b};
  auto at = std::upper_bound(list.begin(), list.end(), entry, [](const Scheduled& x, const Scheduled& y) {
    return Earlier(x.order, x.sequence, y.order, y.sequence);
  });
  list.insert(at, entry);
}

// Empties the component's entries instead of erasing them, since RunList may be walking the list
// by index; Compact erases them later. The execution order must be the same as at Insert, or the
// search misses the entry.
void World::Unschedule(Component& c) {
  auto remove = [&](std::vector<Scheduled>& list) {
    Scheduled key{c.executionOrder_, c.sequence_, nullptr};
    auto it = std::lower_bound(list.begin(), list.end(), key, [](const Scheduled& x, const Scheduled& y) {
      return Earlier(x.order, x.sequence, y.order, y.sequence);
    });
    // lower_bound gives the first entry not before the key, which may belong to another component
    // or already be emptied.
    if (it != list.end() && it->sequence == c.sequence_ && it->behaviour) {
      it->behaviour = nullptr;
      listsDirty_ = true;
    }
  };
  if (c.hooks_ & kHookFixedUpdate) remove(fixedList_);
  if (c.hooks_ & kHookUpdate) remove(updateList_);
  if (c.hooks_ & kHookLateUpdate) remove(lateList_);
  if (c.hooks_ & kHookMonoBehaviour) {
    auto* b = static_cast<MonoBehaviour*>(&c);
    StopRoutines(*b);
    CancelInvokes(*b, {}, true);
  }
}

// The flag keeps a component in the queue at most once until RunStarts clears it.
void World::QueueStart(Component& c) {
  if (c.startQueued_) return;
  c.startQueued_ = true;
  startQueue_.push_back(c.id());
}

void World::RunList(std::vector<Scheduled>& list, unsigned hook) {
  // Index loop over the size at entry: behaviours only join lists in the start phase.
  const size_t n = list.size();
  for (size_t i = 0; i < n; ++i) {
    MonoBehaviour* b = list[i].behaviour;
    // Checked at each turn: an earlier behaviour in this pass may have unscheduled or disabled
    // this one.
    if (!b || !b->live_) continue;
    try {
      if (hook == kHookUpdate) b->Update();
      else if (hook == kHookLateUpdate) b->LateUpdate();
      else b->FixedUpdate();
    } catch (const std::exception& e) {
      Log::Error(e.what());
    } catch (...) {
      Log::Error("Unknown exception in a per-frame step");
    }
  }
}

// --- fixed steps and frame hooks ---
void World::RunFixedSteps() {
  fixedAccumulator_ += time_.deltaTime;
  const float frameDelta = time_.deltaTime;
  const double step = time_.fixedDeltaTime;
  // A step of zero or less would keep the loop below from ever ending.
  if (step <= 0) return;
  // With a step of 0.02 and 0.05 accumulated, two steps run and about 0.01 carries over. The
  // tolerance lets a sum that rounding left just short of a step still count, which can leave a
  // tiny negative remainder, reset below.
  while (fixedAccumulator_ + 1e-7 >= step) {
    fixedAccumulator_ -= step;
    time_.inFixedStep = true;
    // Code in a fixed step reads the step length as deltaTime; the frame's own value is put back
    // afterwards for Update.
    time_.deltaTime = time_.fixedDeltaTime;
    time_.fixedTime += step;
    RunList(fixedList_, kHookFixedUpdate);
    RunHooks(FramePhase::PhysicsStep);
    routines_->Resume(WaitKind::FixedUpdate);
    time_.inFixedStep = false;
    time_.deltaTime = frameDelta;
  }
  if (fixedAccumulator_ < 0) fixedAccumulator_ = 0;
}

int World::AddHook(FramePhase phase, std::function<void()> fn) {
  int token = nextHookToken_++;
  hooks_.push_back({token, phase, std::move(fn)});
  return token;
}

void World::RemoveHook(int token) {
  // The entry stays as an empty slot that RunHooks skips, so the positions of the other hooks
  // don't shift during a pass.
  for (Hook& h : hooks_)
    if (h.token == token) h.fn = nullptr;
}

void World::RunHooks(FramePhase phase) {
  // The size is read again each turn, so a hook added during its own phase still runs in that
  // pass.
  for (size_t i = 0; i < hooks_.size(); ++i)
    if (hooks_[i].phase == phase && hooks_[i].fn) {
      auto& fn = hooks_[i].fn;
      Guard("frame hook", fn);
    }
}

// --- routines (run by RoutineScheduler) and named calls ---
RoutineHandle World::StartRoutine(MonoBehaviour& owner, Routine routine) {
  if (!routine) return {};
  if (!owner.gameObject().activeInHierarchy()) {
    Log::Error("Coroutine couldn't be started because the game object '" + owner.gameObject().name() +
               "' is inactive!");
    return {};
  }
  return routines_->Start(RoutineOwner(owner), std::move(routine));
}

void World::StopRoutine(MonoBehaviour& owner, RoutineHandle handle) { routines_->Stop(RoutineOwner(owner), handle); }

void World::StopRoutines(const MonoBehaviour& owner) { routines_->StopAll(RoutineOwner(owner)); }

void World::AddInvoke(MonoBehaviour& owner, std::string name, double delay, double period, std::function<void()> fn) {
  // Due times are in scaled game time, so a timeScale of 0 holds named calls back.
  invokes_->Add(owner.id(), std::move(name), time_.time + delay, period, std::move(fn));
}

void World::CancelInvokes(const MonoBehaviour& owner, std::string_view name, bool all) {
  invokes_->Cancel(owner.id(), name, all);
}

bool World::HasInvoke(const MonoBehaviour& owner, std::string_view name, bool any) const {
  return invokes_->Has(owner.id(), name, any);
}

void World::RunInvokes() {
  invokes_->Run(time_.time, [](const std::function<void()>& fn) { Guard("Invoke", fn); });
}

// --- deferred destroys and compaction ---
void World::RequestDestroy(ObjectId id, float delaySeconds) {
  // A negative delay counts as zero. The object goes at the next RunDestroys, not within this
  // call.
  destroys_.push_back({id, time_.time + std::max(0.0f, delaySeconds)});
}

void World::RunDestroys() {
  // Destroying may request more destroys, which later rounds take. After 64 rounds the rest waits
  // for the next call.
  for (int round = 0; round < 64 && !destroys_.empty(); ++round) {
    destroyBatch_.clear();
    bool any = false;
    for (size_t i = 0; i < destroys_.size();) {
      if (destroys_[i].at <= time_.time) {
        destroyBatch_.push_back(destroys_[i]);
        // The last entry fills the gap, so `i` stays put to examine it. Order isn't kept: A, B, C,
        // all due, are destroyed as A, C, B.
        destroys_[i] = destroys_.back();
        destroys_.pop_back();
        any = true;
      } else {
        ++i;
      }
    }
    if (!any) return;
    for (const PendingDestroy& d : destroyBatch_)
      if (Object* o = ObjectTable::Resolve(d.id)) o->DestroyNow();
  }
}

void World::Compact() {
  if (listsDirty_) {
    auto dead = [](const Scheduled& s) { return s.behaviour == nullptr; };
    std::erase_if(fixedList_, dead);
    std::erase_if(updateList_, dead);
    std::erase_if(lateList_, dead);
    listsDirty_ = false;
  }
  routines_->Compact();
}

// --- application state: quit and pause ---
void World::ForEachActiveBehaviour(const std::function<void(MonoBehaviour&)>& fn) {
  // Collected first and called afterwards, because a callback may change the hierarchy. The ids
  // then tell which behaviours are still alive.
  std::vector<std::pair<ObjectId, MonoBehaviour*>> found;
  for (Scene* scene : scenes_->loadedScenes()) {
    std::vector<GameObject*> stack;
    for (auto it = scene->roots().rbegin(); it != scene->roots().rend(); ++it) stack.push_back(it->get());
    while (!stack.empty()) {
      GameObject* g = stack.back();
      stack.pop_back();
      // Skips the whole subtree. Children are pushed in reverse so that they pop in sibling order.
      if (!g->activeInHierarchy()) continue;
      for (auto& c : g->components())
        if (auto* b = dynamic_cast<MonoBehaviour*>(c.get())) found.emplace_back(b->id(), b);
      for (auto it = g->children().rbegin(); it != g->children().rend(); ++it) stack.push_back(it->get());
    }
  }
  for (auto& [id, b] : found)
    if (ObjectTable::IsAlive(id)) fn(*b);
}

void World::RequestQuit() {
  if (inFrame_) quitRequested_ = true;
  else QuitNow();
}

void World::QuitNow() {
  if (hasQuit_) return;
  World* outer = g_current;
  g_current = this;
  // Set before the callbacks, so a quit asked for by one of them returns at once.
  hasQuit_ = true;
  ForEachActiveBehaviour([](MonoBehaviour& b) { Guard("OnApplicationQuit", [&] { b.OnApplicationQuit(); }); });
  Guard("application quit listener", [&] { applicationQuitting.Invoke(); });
  g_current = outer;
}

// A frame already under way runs to its end; Frame looks at paused_ only at its start.
void World::SetPaused(bool paused) {
  if (paused_ == paused) return;
  World* outer = g_current;
  g_current = this;
  paused_ = paused;
  ForEachActiveBehaviour([&](MonoBehaviour& b) { Guard("OnApplicationPause", [&] { b.OnApplicationPause(paused); }); });
  Guard("application pause listener", [&] { applicationPaused.Invoke(paused); });
  g_current = outer;
}

}  // namespace engine
