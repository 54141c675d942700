#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/core/event.h"

namespace engine {

class Scene;
class GameObject;

enum class LoadSceneMode { Single, Additive };
// Content files may write "Single" or "Additive" as well as 0 or 1.
inline constexpr EnumValueName kLoadSceneModeNames[] = {{0, "Single"}, {1, "Additive"}};
constexpr std::span<const EnumValueName> EnumValueNames(LoadSceneMode) { return kLoadSceneModeNames; }

// Progress of a scene load or unload; done at the end of the frame that carries it out.
struct AsyncOperation {
  bool isDone = false;
  float progress = 0;
  Event<> completed;
};

enum class SceneFill {
  Unknown,  // this source does not know the name
  Filled,   // the scene holds its objects
  Refused,  // the source knows the name but refused the content (and logged why)
};

// Fills a new scene by name. The data layer adds one that reads content/scenes; tests and tools add
// scenes built in code with RegisterScene.
using SceneSource = std::function<SceneFill(std::string_view name, Scene& scene)>;

class SceneManager {
 public:
  SceneManager();
  ~SceneManager();

  // Inside a frame the load happens at its end; outside a frame, at once.
  void LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
  std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string_view name);

  // A scene built in code under this name.
  void RegisterScene(std::string name, std::function<void(Scene&)> build);
  void AddSceneSource(SceneSource source);

  Scene& activeScene();
  bool SetActiveScene(Scene& scene);
  Scene* GetSceneByName(std::string_view name) const;
  // Whether a scene of this name will be open once the requests of this frame are carried out: it is
  // loaded now or a load of it is waiting, and no later request (an unload of it, a single-mode load of
  // another scene) closes it again. Lets "load unless open" stay true to itself within a frame.
  bool IsSceneOpen(std::string_view name) const;
  int sceneCount() const;  // loaded scenes, the keep-alive one not counted
  Scene* GetSceneAt(int index) const;
  // Every loaded scene, the keep-alive scene last.
  std::vector<Scene*> loadedScenes() const;
  // The same without building a list: per-frame lookups use this.
  template <class F>
  void ForEachLoadedScene(F&& fn) const {
    for (const auto& s : scenes_)
      if (SceneIsLoaded(*s)) fn(*s);
    if (keepAlive_) fn(*keepAlive_);
  }
  // Grows whenever a scene is loaded or unloaded: what was found in the scenes by name or type may be
  // elsewhere now. Code that keeps such a lookup compares this instead of looking again.
  uint64_t changes() const { return changes_; }
  // Moves a root object into the scene that survives single-mode loads.
  void DontDestroyOnLoad(GameObject& root);

  // Called by the world at the end of each frame.
  void ProcessPending();
  void SetInFrame(bool inFrame) { inFrame_ = inFrame; }
  void UnloadAll();

  Event<Scene&, LoadSceneMode> sceneLoaded;
  Event<Scene&> sceneUnloaded;
  // A scene could not be loaded (no source knows the name, or its content was refused; the reason is
  // logged as an error first), or code of a loaded scene found it unusable (ReportBrokenScene). The
  // program decides what that means; the game treats it as fatal.
  Event<std::string_view> sceneLoadFailed;
  // For a scene's own code that finds it can't work (after logging why as an error).
  void ReportBrokenScene(std::string_view name) { sceneLoadFailed.Invoke(name); }

 private:
  struct Request {
    bool load;
    std::string name;
    LoadSceneMode mode;
    std::shared_ptr<AsyncOperation> op;
  };
  static bool SceneIsLoaded(const Scene& s);
  void Carry(Request& r);
  SceneFill Fill(std::string_view name, Scene& scene);
  Scene& CreateScene(std::string name);

  std::vector<std::unique_ptr<Scene>> scenes_;
  std::unique_ptr<Scene> keepAlive_;
  Scene* active_ = nullptr;
  std::vector<Request> pending_;
  std::vector<std::pair<std::string, std::function<void(Scene&)>>> builders_;
  std::vector<SceneSource> sources_;
  int nextHandle_ = 1;
  uint64_t changes_ = 0;
  bool inFrame_ = false;
};

}  // namespace engine
