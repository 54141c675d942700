/*
 * Puts the component's state into the player preferences and back as one JSON text, with the
 * Reflect functions naming the fields that take part.
 */
#include "game/persistence/serialize_test.h"

#include <string>

#include "engine/core/log.h"
#include "engine/data/record.h"
#include "engine/prefs/player_prefs.h"

namespace frostpick::Persistence {
namespace {
constexpr const char* kKey = "TestJson";
}

void SerializeTest::TestStruct::Reflect(engine::Fields<TestStruct>& f) { f.Field("structFloat", &TestStruct::structFloat); }

// As a member this function can name the private fields, which code outside the class could not.
void SerializeTest::Reflect(engine::Fields<SerializeTest>& f) {
  f.Field("publicFloat", &SerializeTest::publicFloat)
      .Hidden("privateFloat", &SerializeTest::privateFloat_)
      .Hidden("privateFloatArray", &SerializeTest::privateFloatArray_)
      .Hidden("privateStructArray", &SerializeTest::privateStructArray_);
}

void SerializeTest::SerializeState() {
  const std::string record = engine::ToJson(*this);
  engine::Log::Debug(record);
  engine::PlayerPrefs::SetString(kKey, record);
}

void SerializeTest::DESerializeState() {
  // The fallback is an object with no fields, so a missing key still gives the parser valid JSON.
  const std::string record = engine::PlayerPrefs::GetString(kKey, "{}");
  if (engine::RecordResult r = engine::FromJsonOverwrite(record, *this); !r)
    engine::Log::Warning(std::string("Record '") + kKey + "': " + r.error);
}

}  // namespace frostpick::Persistence

