#include "engine/core/random_id.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

#include "engine/core/random.h"

namespace {

using engine::RandomId;

TEST(RandomIdTest, WritesTheVersionFourTextForm) {
  const std::regex form("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
  for (int i = 0; i < 200; ++i) {
    const std::string text = RandomId::NewText();
    ASSERT_EQ(text.size(), RandomId::kTextLength);
    ASSERT_TRUE(std::regex_match(text, form)) << text;
  }
  RandomId fixed;
  for (size_t i = 0; i < fixed.bytes.size(); ++i) fixed.bytes[i] = static_cast<uint8_t>(i * 17);
  EXPECT_EQ(fixed.ToString(), "00112233-4455-6677-8899-aabbccddeeff");
}

TEST(RandomIdTest, IdsDifferAndNeitherFollowNorShiftTheSeededGenerator) {
  engine::Random::InitState(7);
  const float first = engine::Random::value();
  engine::Random::InitState(7);
  const std::string a = RandomId::NewText();
  engine::Random::InitState(7);
  const std::string b = RandomId::NewText();
  EXPECT_NE(a, b);  // a seeded run does not repeat its identifiers
  EXPECT_EQ(engine::Random::value(), first);  // and drawing them left the game's sequence alone

  std::set<std::string> seen;
  for (int i = 0; i < 10000; ++i) seen.insert(RandomId::NewText());
  EXPECT_EQ(seen.size(), 10000u);
}

}  // namespace
