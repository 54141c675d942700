#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/mono_behaviour.h"
#include "engine/core/object.h"
#include "engine/data/reflection.h"
#include "game/persistence/serializable_state.h"

namespace frostpick::Persistence {

// Writes and reads the saved records of a scene's state objects, one JSON line per object in the
// preferences store under "SerializedState-" + its SerializedStateId.
//
// A record carries the object's progress fields only (those registered as GameProgressField): designer
// settings always come from the scene, so a scene changed by the designers after a save keeps its new
// settings. Reading ignores members that are not progress fields of the class, so older records that
// carry other fields still load. A state object must be a component registered with the data layer.
//
// Every record written is logged at debug level (--log-level debug shows what a save wrote).
// Failures are logged and never end a pass: a record that can't be written logs the warning
// "Can't serialize and save object <id>"; one that can't be read logs the warning
// "Can't deserialize state for <id>" and its OnAfterDeserialize is not called; an exception from an
// object's OnBeforeSerialize / OnAfterDeserialize is logged as an error naming the id. In every case
// the objects after it are still handled. A missing or empty record is not an error: the object keeps
// its scene state, nothing is logged.
class SerializationController : public engine::MonoBehaviour {
 public:
  // Designer setting, default true: collect every ISerializableState component of the loaded scenes
  // (active objects) when this component is created. Otherwise SetSerializables provides the list.
  bool findSerializablesOnAwake = true;

  // The registered state objects in registration order. Held weakly: destroyed ones are skipped.
  std::vector<engine::Ref<ISerializableState>> targets;

  static void Reflect(engine::Fields<SerializationController>& f);

  // Collects the targets (see findSerializablesOnAwake). Objects created or activated later are not
  // added.
  void Awake() override;

  void SetSerializables(std::vector<engine::Ref<ISerializableState>> list) {
    targets = std::move(list);
    idsChecked_ = false;
  }
  // Checks the ids as DeserializeAll does first.
  void SerializeAll();
  // First checks that no two registered objects share a SerializedStateId: if two do, logs an error
  // naming both objects, reports the scene as broken to the scene manager and from then on neither
  // loads nor saves anything (a shared record would lose one object's progress).
  void DeserializeAll();
  bool Refused() const { return refused_; }
  void Serialize(ISerializableState& target);
  void Deserialize(ISerializableState& target);
  // Deletes the record key of every registered object; the objects themselves are not changed.
  void ClearSerializedData();

  static constexpr std::string_view kStoreIdPrefix = "SerializedState-";
  static std::string IdToStoreId(std::string_view id) { return std::string(kStoreIdPrefix).append(id); }
  // The names of the target's progress fields, base class fields first.
  static std::vector<std::string> GetGameProgressFieldsNames(const ISerializableState& target);

  // An untyped slot kept for tools; nothing in the game reads or writes it.
  void* JsonConvert() const { return jsonConvert_; }
  void SetJsonConvert(void* converter) { jsonConvert_ = converter; }

 private:
  bool CheckIdsAreUnique();
  template <class Pass>
  void ForEachTarget(const char* hookName, Pass pass);

  // Kept from save to save, so a save of unchanged shape builds no fresh list, key or record text. A
  // nested pass or save (a hook or a log sink calling back in) uses its own instead.
  std::vector<engine::Ref<ISerializableState>> passList_;  // the running pass's snapshot of targets
  bool passing_ = false;
  std::string saveKey_;
  std::string saveRecord_;
  bool saving_ = false;
  bool refused_ = false;
  bool idsChecked_ = false;
  void* jsonConvert_ = nullptr;
};

}  // namespace frostpick::Persistence
