#pragma once
#include <vector>

#include "engine/core/mono_behaviour.h"
#include "engine/data/reflection.h"

namespace frostpick::Persistence {

// Development check of the record serializer on a few field kinds: SerializeState logs (at debug level) this
// component's full record and stores it under "TestJson"; DESerializeState reads it back ("{}" when
// the key is absent). The game never uses it.
class SerializeTest : public engine::MonoBehaviour {
 public:
  struct TestStruct {
    float structFloat = 15;
    static void Reflect(engine::Fields<TestStruct>& f);
  };

  float publicFloat = 1;

  static void Reflect(engine::Fields<SerializeTest>& f);

  void SerializeState();
  void DESerializeState();

  float PrivateFloat() const { return privateFloat_; }
  const std::vector<float>& PrivateFloatArray() const { return privateFloatArray_; }
  const std::vector<TestStruct>& PrivateStructArray() const { return privateStructArray_; }

 private:
  float privateFloat_ = 2;
  std::vector<float> privateFloatArray_{1, 2, 3};
  std::vector<TestStruct> privateStructArray_{TestStruct{}};
};

}  // namespace frostpick::Persistence
