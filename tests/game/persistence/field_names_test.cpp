#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/data/reflection.h"

namespace frostpick {

namespace {

// A record holds one member per field name, and the record writer writes every field it is given: two
// fields of one name along a class and its bases would write the key twice and read back as one. Every
// registered type, engine and game, keeps its names unique.
TEST(FieldNamesTest, NoRegisteredTypeRepeatsAFieldNameAlongItsBases) {
  const auto all = engine::Reflection::All();
  ASSERT_GT(all.size(), 20u) << "the game's types should be registered by linking the game library";
  for (const engine::ReflectedClass* type : all) {
    std::set<std::string> seen;
    for (const std::string& name : type->FieldNames(0))
      EXPECT_TRUE(seen.insert(name).second) << type->name << " has two fields named '" << name << "'";
  }
}

}  // namespace

}  // namespace frostpick
