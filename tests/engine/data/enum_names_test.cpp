/*
 * Checks how enumerations with and without a table of names are looked up, read from records and
 * written back. A small component carries one field of each kind and a list, and the tests
 * overwrite it from JSON text. A named enumeration accepts its names and the numbers in its table,
 * while one without names accepts plain numbers. Refused input must leave the component as it was.
 */
#include "engine/core/enum_names.h"

#include <gtest/gtest.h>

#include <span>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/mono_behaviour.h"
#include "engine/data/record.h"
#include "engine/data/reflection.h"
#include "tests/support/test_world.h"

namespace enum_names_probe {

// The values have gaps, so a number such as 5 fits the underlying type but names nothing.
enum class Weather : int32_t { SUNNY = 0, SNOW = 10, STORM = 20 };
inline constexpr engine::EnumValueName kWeatherNames[] = {{0, "SUNNY"}, {10, "SNOW"}, {20, "STORM"}};
// Found through the namespace of its argument, so it must stay beside the enum. The parameter's
// value is unused; only its type picks the table. Plain has no such function and so counts as
// unnamed.
constexpr std::span<const engine::EnumValueName> EnumValueNames(Weather) { return kWeatherNames; }

enum class Plain : int32_t { A = 0 };

class Forecast : public engine::MonoBehaviour {
 public:
  Weather weather = Weather::SUNNY;
  std::vector<Weather> week;
  Plain plain = Plain::A;
  static void Reflect(engine::Fields<Forecast>& f) {
    f.Field("weather", &Forecast::weather).Field("week", &Forecast::week).Field("plain", &Forecast::plain);
  }
};
ENGINE_COMPONENT(Forecast, engine::MonoBehaviour)

}  // namespace enum_names_probe

namespace {

using enum_names_probe::Forecast;
using enum_names_probe::Weather;

TEST(EnumNamesTest, NamesAndValuesBothWays) {
  EXPECT_EQ(engine::EnumName(Weather::SNOW), "SNOW");
  EXPECT_EQ(engine::EnumName(static_cast<Weather>(5)), "");
  EXPECT_EQ(engine::EnumFromName<Weather>("STORM"), Weather::STORM);
  // Names are matched with case.
  EXPECT_EQ(engine::EnumFromName<Weather>("storm"), std::nullopt);
  EXPECT_TRUE(engine::EnumNames<enum_names_probe::Plain>().empty());
}

class EnumFieldTest : public engine::testing::WorldTest {
 protected:
  Forecast* forecast = nullptr;
  void SetUp() override { forecast = Create("f").AddComponent<Forecast>(); }
};

TEST_F(EnumFieldTest, ANamedEnumTakesItsNamesAndTheNumbersOfNamedValues) {
  // Names and numbers may be mixed within one list; the 0 becomes SUNNY.
  ASSERT_TRUE(engine::FromJsonOverwrite(R"({"weather":"SNOW","week":["STORM",0,"SNOW"]})", *forecast));
  EXPECT_EQ(forecast->weather, Weather::SNOW);
  EXPECT_EQ(forecast->week, (std::vector<Weather>{Weather::STORM, Weather::SUNNY, Weather::SNOW}));
  ASSERT_TRUE(engine::FromJsonOverwrite(R"({"weather":20})", *forecast));
  EXPECT_EQ(forecast->weather, Weather::STORM);
  // Records keep writing the number.
  EXPECT_EQ(engine::ToJson(*forecast), R"({"weather":20,"week":[20,0,10],"plain":0})");
}

TEST_F(EnumFieldTest, AnythingElseIsRefusedWithTheListOfNamesAndNothingChanges) {
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {R"({"weather":"RAIN"})", R"(member 'weather': "RAIN" is not a value of enum )"},
      {R"({"weather":5})", "member 'weather': 5 is not a value of enum "},
      {R"({"weather":true})", "member 'weather': expected a name or number of enum "},
      {R"({"week":[10,"sunny"]})", R"(member 'week[1]': "sunny" is not a value of enum )"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const engine::RecordResult r = engine::FromJsonOverwrite(c.text, *forecast);
    ASSERT_FALSE(r);
    EXPECT_NE(r.error.find(c.message), std::string::npos) << r.error;
    // A wrong type, such as true, gets a shorter message without the list of names, so the list is
    // looked for only in the other cases.
    if (r.error.find("is not a value") != std::string::npos) {
      EXPECT_NE(r.error.find("expected one of SUNNY (0), SNOW (10), STORM (20)"), std::string::npos) << r.error;
    }
    // The last case starts with a valid 10, yet the list stays empty: a failure partway through
    // keeps no part of it. This also lets all cases share one component.
    EXPECT_EQ(forecast->weather, Weather::SUNNY);
    EXPECT_TRUE(forecast->week.empty());
  }
  // An enumeration without names keeps taking any number in range.
  EXPECT_TRUE(engine::FromJsonOverwrite(R"({"plain":7})", *forecast));
}

}  // namespace
