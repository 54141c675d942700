/*
 * Keeps the open scenes, a separate keep-alive scene that single-mode loads leave alone, and a
 * queue of load and unload requests. A request reaches Carry straight from LoadScene outside a
 * frame, or in queue order from ProcessPending. Carry has Fill build a new scene, then closes old
 * ones, wakes it and raises the events. The active pointer refers into the scene list, so closing
 * that scene must clear or move it.
 */
#include "engine/core/scene_manager.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"

namespace engine {

SceneManager::SceneManager() = default;
SceneManager::~SceneManager() { UnloadAll(); }

void SceneManager::UnloadAll() {
  // Each scene leaves the list before its teardown, so lookups by objects being destroyed no
  // longer find it. The loop also catches scenes that teardown code adds.
  while (!scenes_.empty()) {
    std::unique_ptr<Scene> s = std::move(scenes_.back());
    scenes_.pop_back();
    s->DestroyAll();
  }
  if (keepAlive_) keepAlive_->DestroyAll();
  keepAlive_.reset();
  active_ = nullptr;
  pending_.clear();
  ++changes_;
}

Scene& SceneManager::CreateScene(std::string name) {
  scenes_.push_back(std::make_unique<Scene>(std::move(name), nextHandle_++));
  return *scenes_.back();
}

Scene& SceneManager::activeScene() {
  if (!active_) {
    // There is always a scene to put new objects in, as in the editor's untitled scene.
    Scene& s = CreateScene("Untitled");
    s.MarkLoaded();
    active_ = &s;
  }
  return *active_;
}

bool SceneManager::SetActiveScene(Scene& scene) {
  for (auto& s : scenes_)
    if (s.get() == &scene && s->isLoaded()) {
      active_ = &scene;
      return true;
    }
  return false;
}

Scene* SceneManager::GetSceneByName(std::string_view name) const {
  for (auto& s : scenes_)
    if (s->name() == name) return s.get();
  return nullptr;
}

bool SceneManager::IsSceneOpen(std::string_view name) const {
  bool open = false;
  for (auto& s : scenes_)
    if (s->isLoaded() && s->name() == name) open = true;
  // Replays the waiting requests in order over the present state. With A loaded and a single-mode
  // load of B waiting, A reads as closed; an additive load of A queued after that opens it again.
  for (const Request& r : pending_) {
    if (!r.load && r.name == name) open = false;
    else if (r.load && r.name == name) open = true;
    else if (r.load && r.mode == LoadSceneMode::Single) open = false;
  }
  return open;
}

int SceneManager::sceneCount() const { return static_cast<int>(scenes_.size()); }

Scene* SceneManager::GetSceneAt(int index) const {
  if (index < 0 || index >= sceneCount()) return nullptr;
  return scenes_[static_cast<size_t>(index)].get();
}

bool SceneManager::SceneIsLoaded(const Scene& s) { return s.isLoaded(); }

std::vector<Scene*> SceneManager::loadedScenes() const {
  std::vector<Scene*> out;
  for (auto& s : scenes_)
    if (s->isLoaded()) out.push_back(s.get());
  if (keepAlive_) out.push_back(keepAlive_.get());
  return out;
}

void SceneManager::DontDestroyOnLoad(GameObject& root) {
  if (root.parent()) {
    Log::Warning("DontDestroyOnLoad only works for root objects: '" + root.name() + "'");
    return;
  }
  if (!keepAlive_) {
    keepAlive_ = std::make_unique<Scene>("DontDestroyOnLoad", nextHandle_++);
    keepAlive_->MarkLoaded();
  }
  if (root.scene() == keepAlive_.get()) return;
  std::unique_ptr<GameObject> owned = root.Detach();
  if (!owned) return;
  // Pushed straight into the list instead of through AddRoot, so the move does not run
  // RefreshActivation. The reference stays good because the owning pointer moves, not the object.
  keepAlive_->roots_.push_back(std::move(owned));
  root.scene_ = keepAlive_.get();
}

void SceneManager::RegisterScene(std::string name, std::function<void(Scene&)> build) {
  for (auto& [n, b] : builders_)
    if (n == name) {
      b = std::move(build);
      return;
    }
  builders_.emplace_back(std::move(name), std::move(build));
}

void SceneManager::AddSceneSource(SceneSource source) { sources_.push_back(std::move(source)); }

SceneFill SceneManager::Fill(std::string_view name, Scene& scene) {
  for (auto& [n, build] : builders_)
    if (n == name) {
      build(scene);
      return SceneFill::Filled;
    }
  // A source that refuses ends the search too; only Unknown passes the name on to the next one.
  for (auto& source : sources_) {
    SceneFill fill = source(name, scene);
    if (fill != SceneFill::Unknown) return fill;
  }
  return SceneFill::Unknown;
}

void SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
  Request r{true, std::string(name), mode, nullptr};
  if (inFrame_) pending_.push_back(std::move(r));
  else Carry(r);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
  auto op = std::make_shared<AsyncOperation>();
  // Queued even outside a frame, so the caller can listen to the operation before the work runs.
  pending_.push_back({true, std::string(name), mode, op});
  return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(std::string_view name) {
  auto op = std::make_shared<AsyncOperation>();
  pending_.push_back({false, std::string(name), LoadSceneMode::Additive, op});
  return op;
}

void SceneManager::ProcessPending() {
  if (pending_.empty()) return;
  std::vector<Request> batch;
  // Requests queued by callbacks during the batch land in the emptied list and wait for the next
  // call, so the vector being walked does not change.
  batch.swap(pending_);
  for (Request& r : batch) Carry(r);
}

void SceneManager::Carry(Request& r) {
  if (r.load) {
    // Filled before any open scene is closed, so a failed load leaves those as they were.
    auto fresh = std::make_unique<Scene>(r.name, nextHandle_++);
    SceneFill fill = Fill(r.name, *fresh);
    if (fill != SceneFill::Filled) {
      if (fill == SceneFill::Unknown)
        Log::Error("Scene '" + r.name + "' couldn't be loaded: no scene of that name is known");
      fresh.reset();
      sceneLoadFailed.Invoke(r.name);
    } else {
      if (r.mode == LoadSceneMode::Single) {
        while (!scenes_.empty()) {
          // Owned here until the handlers of sceneUnloaded return: they get a live Scene whose
          // roots are already gone.
          std::unique_ptr<Scene> old = std::move(scenes_.back());
          scenes_.pop_back();
          if (active_ == old.get()) active_ = nullptr;
          old->DestroyAll();
          ++changes_;
          sceneUnloaded.Invoke(*old);
        }
      }
      scenes_.push_back(std::move(fresh));
      Scene& s = *scenes_.back();
      // The active scene and the level clock are set before MarkLoaded, since objects waking there
      // may read either.
      if (r.mode == LoadSceneMode::Single || !active_) active_ = &s;
      if (World::HasCurrent()) World::Current().time().timeSinceLevelLoad = 0;
      s.MarkLoaded();
      ++changes_;
      sceneLoaded.Invoke(s, r.mode);
    }
  } else {
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](auto& s) { return s->name() == r.name; });
    if (it == scenes_.end()) {
      Log::Warning("Scene '" + r.name + "' couldn't be unloaded: it is not loaded");
    } else {
      std::unique_ptr<Scene> old = std::move(*it);
      scenes_.erase(it);
      if (active_ == old.get()) active_ = scenes_.empty() ? nullptr : scenes_.front().get();
      old->DestroyAll();
      ++changes_;
      sceneUnloaded.Invoke(*old);
    }
  }
  // A failed request completes too: isDone says it was carried out, while sceneLoadFailed reports
  // a load that failed.
  if (r.op) {
    r.op->progress = 1;
    r.op->isDone = true;
    r.op->completed.Invoke();
  }
}

}  // namespace engine
