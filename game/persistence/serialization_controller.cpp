#include "game/persistence/serialization_controller.h"

#include <exception>
#include <unordered_map>

#include "engine/core/find.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/core/log.h"
#include "engine/data/record.h"
#include "engine/prefs/player_prefs.h"
#include "game/persistence/game_progress_field.h"

namespace frostpick::Persistence {
namespace {

engine::Component& ComponentOf(ISerializableState& target) {
  auto* component = dynamic_cast<engine::Component*>(&target);
  if (!component) throw engine::DataError("the state object is not a component");
  return *component;
}

// "Town/Fridge": where a designer finds the object.
std::string ObjectPath(const engine::Component& c) {
  std::string path = c.gameObject().name();
  for (const engine::Transform* t = c.gameObject().transform().parent(); t; t = t->parent())
    path = t->gameObject().name() + "/" + path;
  return path;
}

}  // namespace

void SerializationController::Reflect(engine::Fields<SerializationController>& f) {
  f.Field("findSerializablesOnAwake", &SerializationController::findSerializablesOnAwake);
}

void SerializationController::Awake() {
  if (!findSerializablesOnAwake) return;
  targets.clear();
  idsChecked_ = false;
  for (ISerializableState* state : engine::FindObjectsOfType<ISerializableState>()) targets.emplace_back(state);
}

// One object's failure (its hook throwing) must not cost the other objects their save or load.
template <class Pass>
void SerializationController::ForEachTarget(const char* hookName, Pass pass) {
  // A snapshot: a hook may change the registered list. It may even destroy this controller, and the
  // kept list with it: the pass then ends without touching either.
  const engine::Ref<SerializationController> self(this);
  std::vector<engine::Ref<ISerializableState>> nested;
  const bool outermost = !passing_;
  std::vector<engine::Ref<ISerializableState>>& list = outermost ? passList_ : nested;
  list.assign(targets.begin(), targets.end());
  passing_ = true;
  for (const engine::Ref<ISerializableState>& ref : list) {
    ISerializableState* target = ref.get();
    if (!target) continue;
    try {
      pass(*target);
    } catch (const std::exception& e) {
      engine::Log::Error(std::string(hookName) + " of state object '" + target->SerializedStateId() +
                         "' failed: " + e.what());
    }
    if (!self) return;
  }
  if (outermost) passing_ = false;
}

void SerializationController::SerializeAll() {
  if (!CheckIdsAreUnique()) return;  // nothing of a refused scene may reach the store
  ForEachTarget("OnBeforeSerialize", [this](ISerializableState& t) { Serialize(t); });
}

bool SerializationController::CheckIdsAreUnique() {
  if (refused_) return false;
  if (idsChecked_) return true;  // the list only changes through Awake and SetSerializables
  idsChecked_ = true;
  std::unordered_map<std::string, const engine::Component*> owners;
  for (const engine::Ref<ISerializableState>& ref : targets) {
    ISerializableState* target = ref.get();
    const auto* component = dynamic_cast<const engine::Component*>(target);
    if (!component) continue;
    const auto [at, fresh] = owners.emplace(target->SerializedStateId(), component);
    if (fresh) continue;
    // Both would load one record and the later save would overwrite the other's progress.
    engine::Log::Error("Two state objects share the save id '" + at->first + "': '" + ObjectPath(*at->second) +
                       "' and '" + ObjectPath(*component) + "'; the scene is refused (give each a name of its own)");
    refused_ = true;
    const engine::Scene* scene = gameObject().scene();
    if (engine::World::HasCurrent())
      engine::World::Current().scenes().ReportBrokenScene(scene ? scene->name() : std::string());
    return false;
  }
  return true;
}

void SerializationController::DeserializeAll() {
  if (!CheckIdsAreUnique()) return;
  ForEachTarget("OnAfterDeserialize", [this](ISerializableState& t) { Deserialize(t); });
}

void SerializationController::Serialize(ISerializableState& target) {
  const engine::Ref<SerializationController> self(this);
  target.OnBeforeSerialize();
  if (!self) return;  // the hook destroyed this controller, and the kept key and text with it
  const std::string id = target.SerializedStateId();
  // The kept key and text, unless an outer save (reached again through a log sink) is using them.
  std::string nestedKey, nestedRecord;
  const bool outermost = !saving_;
  std::string& key = outermost ? saveKey_ : nestedKey;
  std::string& record = outermost ? saveRecord_ : nestedRecord;
  key.assign(kStoreIdPrefix).append(id);
  saving_ = true;
  try {
    engine::ToJson(ComponentOf(target), GameProgressField, record);
    engine::Log::Debug(record);
    if (!self) return;  // a log sink destroyed this controller, and the kept text with it
    engine::PlayerPrefs::SetString(key, record);
  } catch (const std::exception& e) {
    engine::Log::Warning("Can't serialize and save object " + id);
    engine::Log::Warning("Record '" + IdToStoreId(id) + "': " + e.what());
  }
  if (outermost && self) saving_ = false;
}

void SerializationController::Deserialize(ISerializableState& target) {
  const std::string id = target.SerializedStateId();
  const std::string key = IdToStoreId(id);
  const std::string record = engine::PlayerPrefs::GetString(key, "");
  if (record.empty()) return;
  std::string why;
  try {
    if (engine::RecordResult r = engine::FromJsonOverwrite(record, ComponentOf(target), GameProgressField); !r)
      why = r.error;
  } catch (const std::exception& e) {
    why = e.what();
  }
  if (!why.empty()) {
    engine::Log::Warning("Can't deserialize state for " + id);
    engine::Log::Warning("Record '" + key + "': " + why);
    return;
  }
  target.OnAfterDeserialize();
}

void SerializationController::ClearSerializedData() {
  for (const engine::Ref<ISerializableState>& ref : targets)
    if (ISerializableState* target = ref.get()) engine::PlayerPrefs::DeleteKey(IdToStoreId(target->SerializedStateId()));
}

std::vector<std::string> SerializationController::GetGameProgressFieldsNames(const ISerializableState& target) {
  const auto* component = dynamic_cast<const engine::Component*>(&target);
  const engine::ReflectedClass* cls = component ? engine::Reflection::Of(*component) : nullptr;
  return cls ? cls->FieldNames(GameProgressField) : std::vector<std::string>{};
}

}  // namespace frostpick::Persistence

