#pragma once
#include <functional>
#include <memory>
#include <string>
#include <deque>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/routine/routine.h"

namespace engine {

class Component;
class RoutineScheduler;
class MonoBehaviour;
class GameObject;
class InvokeQueue;

// Where real time comes from: the steady clock in the app, a manual clock in tests.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual double Now() = 0;  // seconds
};

class SteadyClock final : public Clock {
 public:
  SteadyClock();
  double Now() override;

 private:
  double start_;
};

class ManualClock final : public Clock {
 public:
  double Now() override { return now_; }
  void Advance(double seconds) { now_ += seconds; }

 private:
  double now_ = 0;
};

// Engine modules (physics, tweens, input, rendering) hook into the frame at fixed points.
enum class FramePhase {
  PhysicsStep,  // inside each fixed step, after FixedUpdate: step bodies, send trigger messages
  Input,        // after the fixed steps: pointer state and UI routing
  Tweens,       // after routines
  Render,       // after LateUpdate (window mode)
  EndOfFrame,   // before deferred destroys
  // After the frame's work (destroys, scene loads and unloads): room made here for what the next
  // frame's steps will need is paid by no step.
  BetweenFrames,
};

// Per-world services created on first use and destroyed with the world, after its scenes. A subsystem
// constructible from `World&` is given its world (to add hooks, listen to pause and quit).
class WorldSubsystem {
 public:
  virtual ~WorldSubsystem() = default;
};

// Runs frames in the order documented in the README of engine/core:
// starts, fixed steps (FixedUpdate, physics, triggers, fixed-step routines), input, Update, routines and
// named calls, tweens, LateUpdate, render, end of frame (routines, hooks, destroys, scene changes),
// between frames.
class World {
 public:
  explicit World(std::unique_ptr<Clock> clock = std::make_unique<SteadyClock>());
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The most recently constructed world that is still alive.
  static World& Current();
  static bool HasCurrent();

  // One frame with real time taken from the clock.
  void RunFrame();
  // One frame that advances real time by exactly `realDelta` (the clock is not read).
  void RunFrame(double realDelta);

  TimeState& time() { return time_; }
  SceneManager& scenes() { return *scenes_; }
  Clock& clock() { return *clock_; }

  // Application state.
  void RequestQuit();
  void QuitNow();  // OnApplicationQuit to everyone, now
  bool quitRequested() const { return quitRequested_; }
  bool hasQuit() const { return hasQuit_; }
  void SetPaused(bool paused);
  bool paused() const { return paused_; }
  // Fired after every behaviour has heard OnApplicationPause / OnApplicationQuit, so engine services
  // (the preferences store) act on what the behaviours did in response, e.g. commit their saves.
  Event<bool> applicationPaused;
  Event<> applicationQuitting;
  int targetFrameRate = -1;
  int screenWidth = 1280;
  int screenHeight = 720;
  float screenDpi = 96;
  float safeInsetLeft = 0, safeInsetBottom = 0, safeInsetRight = 0, safeInsetTop = 0;  // pixels
  int refreshRate = 60;
  std::string persistentDataPath;
  bool inFrame() const { return inFrame_; }

  // Frame hooks for engine modules. Returns a token for RemoveHook.
  int AddHook(FramePhase phase, std::function<void()> fn);
  void RemoveHook(int token);

  template <class T>
  T& Subsystem() {
    for (auto& [type, ptr] : subsystems_)
      if (type == std::type_index(typeid(T))) return static_cast<T&>(*ptr);
    std::unique_ptr<T> made;
    if constexpr (std::is_constructible_v<T, World&>) made = std::make_unique<T>(*this);
    else made = std::make_unique<T>();
    T& ref = *made;
    subsystems_.emplace_back(std::type_index(typeid(T)), std::move(made));
    return ref;
  }
  template <class T>
  T* FindSubsystem() {
    for (auto& [type, ptr] : subsystems_)
      if (type == std::type_index(typeid(T))) return static_cast<T*>(ptr.get());
    return nullptr;
  }

  // --- used by the core types ---
  void RequestDestroy(ObjectId id, float delaySeconds);
  void QueueStart(Component& c);
  void Unschedule(Component& c);
  RoutineHandle StartRoutine(MonoBehaviour& owner, Routine routine);
  void StopRoutine(MonoBehaviour& owner, RoutineHandle handle);
  void StopRoutines(const MonoBehaviour& owner);
  void AddInvoke(MonoBehaviour& owner, std::string name, double delay, double period, std::function<void()> fn);
  void CancelInvokes(const MonoBehaviour& owner, std::string_view name, bool all);
  bool HasInvoke(const MonoBehaviour& owner, std::string_view name, bool any) const;
  // Calls a hook, logging an exception as an error instead of ending the frame.
  static void Guard(const char* what, const std::function<void()>& fn);
  // Every MonoBehaviour on an active object of every loaded scene, in hierarchy order.
  void ForEachActiveBehaviour(const std::function<void(MonoBehaviour&)>& fn);

 private:
  struct Scheduled {
    int order;
    uint64_t sequence;
    MonoBehaviour* behaviour;
  };
  struct PendingDestroy {
    ObjectId id;
    double at;
  };
  struct Hook {
    int token;
    FramePhase phase;
    std::function<void()> fn;
  };

  void Frame(double realDelta);
  void RunStarts();
  void RunFixedSteps();
  void RunList(std::vector<Scheduled>& list, unsigned hook);
  void RunHooks(FramePhase phase);
  void RunInvokes();
  void RunDestroys();
  void Compact();
  void Insert(std::vector<Scheduled>& list, MonoBehaviour& b);

  std::unique_ptr<Clock> clock_;
  double lastClock_ = 0;
  TimeState time_;
  double fixedAccumulator_ = 0;
  std::unique_ptr<SceneManager> scenes_;
  std::vector<ObjectId> startQueue_;
  std::vector<Component*> startBatch_;
  std::vector<ObjectId> startIds_;
  std::vector<Scheduled> fixedList_, updateList_, lateList_;
  bool listsDirty_ = false;
  std::unique_ptr<RoutineScheduler> routines_;  // reads time_, so declared after it
  std::unique_ptr<InvokeQueue> invokes_;
  std::vector<PendingDestroy> destroys_;
  std::vector<PendingDestroy> destroyBatch_;
  std::deque<Hook> hooks_;  // a deque keeps a running hook in place when another is added
  int nextHookToken_ = 1;
  std::vector<std::pair<std::type_index, std::unique_ptr<WorldSubsystem>>> subsystems_;
  World* previous_ = nullptr;
  bool quitRequested_ = false;
  bool hasQuit_ = false;
  bool paused_ = false;
  bool inFrame_ = false;
};

}  // namespace engine
