/*
 * Checks the registry that describes reflected classes: lookup by name and by type, the base
 * class, the execution order and the field names chosen by flag. Components are then added by
 * name, with the Probe journal showing that they wake at once.
 */
#include "engine/data/reflection.h"

#include <gtest/gtest.h>

#include "tests/engine/data/fixtures.h"
#include "tests/support/test_world.h"

namespace engine {
namespace {

using fixtures::Fridge;

class ReflectionTest : public testing::WorldTest {};

TEST_F(ReflectionTest, RegistrationKnowsNameBaseOrderAndFlags) {
  const ReflectedClass* fridge = Reflection::Find("Fridge");
  ASSERT_NE(fridge, nullptr);
  EXPECT_EQ(fridge, Reflection::Find(typeid(Fridge)));
  ASSERT_NE(fridge->Base(), nullptr);
  EXPECT_EQ(fridge->Base()->name, "Building");
  EXPECT_EQ(fridge->executionOrder, -5);
  EXPECT_EQ(fridge->FieldNames(kProgress),
            (std::vector<std::string>{"resourcesAdded", "complete", "resourceStoredInFridge"}));
  // FieldNames also lists fields that a record leaves out, such as next.
  EXPECT_EQ(fridge->FieldNames(kDesigner), (std::vector<std::string>{"resourceCost", "next"}));
  EXPECT_EQ(fridge->FieldNames(kHidden), fridge->FieldNames(kProgress)) << "progress fields are hidden";
  EXPECT_EQ(Reflection::Find("Inner")->fields.size(), 3u) << "plain records are registered by name too";
}

TEST_F(ReflectionTest, AddComponentByNameWakesLikeAddComponent) {
  GameObject& g = Create("g");
  // Starts the journal empty so the comparison sees just the lines of the Probe added next.
  fixtures::Probe::Journal().clear();
  Component* c = AddComponentByName(g, "Probe");
  ASSERT_NE(dynamic_cast<fixtures::Probe*>(c), nullptr);
  EXPECT_EQ(fixtures::Probe::Journal(), (std::vector<std::string>{"g.Awake(0)", "g.OnEnable(0)"}));
  auto* f = dynamic_cast<Fridge*>(AddComponentByName(g, "Fridge"));
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->executionOrder(), -5);
  EXPECT_EQ(AddComponentByName(g, "NoSuchType"), nullptr);
  EXPECT_EQ(AddComponentByName(g, "Inner"), nullptr) << "a record is not a component";
}

}  // namespace
}  // namespace engine
