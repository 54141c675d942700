#pragma once
#include <string>

namespace frostpick::Persistence {

// An object that keeps player progress as one record in the preferences store, under the key
// "SerializedState-" + SerializedStateId(). The store calls OnBeforeSerialize just before it writes
// the record and OnAfterDeserialize just after it has read one into the object (never when there is
// no record). The saved fields themselves are registered with the data layer; progress fields carry
// its progress flag (the GameProgressField marker).
class ISerializableState {
 public:
  virtual ~ISerializableState() = default;
  // Unique among the state objects of a scene; by convention the name of the object's scene object.
  virtual std::string SerializedStateId() const = 0;
  virtual void OnAfterDeserialize() = 0;
  virtual void OnBeforeSerialize() = 0;
};

}  // namespace frostpick::Persistence
