/*
 * Checks the text form of RandomId and its independence from the seeded Random generator.
 * Generated ids are judged by position, a hand-filled one pins the exact byte order, and reseeding
 * around the draws shows whether ids touch the shared sequence.
 */
#include "engine/core/random_id.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

#include "engine/core/random.h"

namespace {

using engine::RandomId;

// 8-4-4-4-12 lower-case hex digits, version digit 4, variant digit 8, 9, a or b.
bool IsVersionFourText(const std::string& text) {
  if (text.size() != 36) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // Dashes follow groups of 8, 4, 4 and 4 digits: 8, then 8+1+4 = 13, 18 and 23.
    if (i == 8 || i == 13 || i == 18 || i == 23) {
      if (c != '-') return false;
    } else if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
      return false;
    }
  }
  // The first digits of the third and fourth groups; the length check above keeps both indexes in
  // range.
  return text[14] == '4' && std::string_view("89ab").find(text[19]) != std::string_view::npos;
}

TEST(RandomIdTest, WritesTheVersionFourTextForm) {
  for (int i = 0; i < 200; ++i) {
    const std::string text = RandomId::NewText();
    ASSERT_EQ(text.size(), RandomId::kTextLength);
    ASSERT_TRUE(IsVersionFourText(text)) << text;
  }
  RandomId fixed;
  // i * 17 repeats the index in both hex digits, so byte 10 prints as "aa" and a swapped byte
  // would show.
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
