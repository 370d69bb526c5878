/*
 * Pins the random generator's exact output and the contracts of the draws built on it: integer
 * ranges, floats, identifiers and the shuffle. Each draw advances the generator's state, so
 * results depend on the seed and on the number and order of earlier calls; that is why tests start
 * fresh generators for each sequence they compare.
 */
#include "engine/util/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <set>
#include <vector>

namespace engine {
namespace {

TEST(RandomTest, GeneratorMatchesReferenceSequences) {
  Random reference;
  // Setting the state directly checks the generator's step apart from how a seed is turned into a
  // state.
  reference.SetState({1, 2, 3, 4});
  EXPECT_EQ(reference.NextUInt64(), 11520u);
  EXPECT_EQ(reference.NextUInt64(), 0u);
  EXPECT_EQ(reference.NextUInt64(), 1509978240u);
  EXPECT_EQ(reference.NextUInt64(), 1215971899390074240u);

  // Golden draws for seed 42: any change here changes every seeded run of the game.
  Random seeded(42);
  EXPECT_EQ(seeded.NextUInt64(), 0x15780b2e0c2ec716u);
  EXPECT_EQ(seeded.NextUInt64(), 0x6104d9866d113a7eu);
  Random percent(42);
  std::vector<int> draws;
  // Pins the mapping from raw draws to a range as well; a different reduction would change these
  // values even with the raw sequence intact.
  for (int i = 0; i < 12; ++i) draws.push_back(percent.Range(0, 100));
  EXPECT_EQ(draws, (std::vector<int>{8, 37, 68, 92, 99, 76, 71, 85, 76, 58, 68, 29}));
  Random unit(7);
  EXPECT_FLOAT_EQ(unit.Value(), 0.7005764842033386f);
  EXPECT_FLOAT_EQ(unit.Value(), 0.2787511944770813f);
}

TEST(RandomTest, SameSeedSameDrawsAndReseedRestarts) {
  Random a(123), b(123), c(124);
  std::vector<std::uint64_t> first, second, other;
  for (int i = 0; i < 8; ++i)
    first.push_back(a.NextUInt64()), second.push_back(b.NextUInt64()), other.push_back(c.NextUInt64());
  EXPECT_EQ(first, second);
  EXPECT_NE(first, other);
  a.Seed(123);
  EXPECT_EQ(a.NextUInt64(), first[0]);
}

TEST(RandomTest, IntegerRangeExcludesUpperBoundAndCoversAll) {
  Random random(5);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    const int v = random.Range(1, 4);
    ASSERT_GE(v, 1);
    ASSERT_LT(v, 4);
    seen.insert(v);
  }
  EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
  // An empty or reversed integer range yields its first argument: Range(3, 3) is 3 and Range(5, 2)
  // is 5.
  EXPECT_EQ(random.Range(3, 3), 3);
  EXPECT_EQ(random.Range(5, 2), 5);
  // The width here is 4294967295, too large for an int, so computing it in 32-bit signed
  // arithmetic would overflow.
  const int wide = random.Range(INT32_MIN, INT32_MAX);
  EXPECT_LT(wide, INT32_MAX);
}

TEST(RandomTest, FloatDrawsIncludeBothEnds) {
  Random random(9);
  for (int i = 0; i < 10000; ++i) {
    const float v = random.Value();
    ASSERT_GE(v, 0.f);
    ASSERT_LE(v, 1.f);
    // Unlike the integer form, a float range given high end first still draws from between the two
    // ends.
    const float r = random.Range(2.5f, -1.5f);
    ASSERT_GE(r, -1.5f);
    ASSERT_LE(r, 2.5f);
  }
  // Both ends are reachable: seeds whose first draw is exactly 1 and exactly 0 (found by a scan).
  EXPECT_EQ(Random(8280086).Value(), 1.f);
  // A new generator for each check, since the extreme value is that seed's first draw.
  EXPECT_EQ(Random(15115159).Value(), 0.f);
  EXPECT_EQ(Random(8280086).Range(-1.5f, 2.5f), 2.5f);
  EXPECT_EQ(Random(15115159).Range(-1.5f, 2.5f), -1.5f);
}

TEST(RandomTest, ShuffleByGuidIsAPermutationAndReproducible) {
  std::vector<int> items(20);
  std::iota(items.begin(), items.end(), 0);
  std::vector<int> a = items, b = items;
  Random ra(77), rb(77);
  ra.ShuffleByGuid(a);
  rb.ShuffleByGuid(b);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, items);
  std::vector<int> sorted = a;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, items);

  // The shuffle is exactly "sort on fresh identifiers drawn in element order".
  Random rc(77);
  // Pairs compare by Guid first, so sorting them orders the values by their identifiers.
  std::vector<std::pair<Guid, int>> keyed;
  for (int v : items) keyed.emplace_back(rc.NewGuid(), v);
  std::sort(keyed.begin(), keyed.end());
  std::vector<int> expected;
  for (auto& k : keyed) expected.push_back(k.second);
  EXPECT_EQ(a, expected);
}

TEST(RandomTest, GuidsAreFreshAndPrintAsVersionFour) {
  Random random(3);
  const Guid a = random.NewGuid(), b = random.NewGuid();
  EXPECT_NE(a, b);
  EXPECT_TRUE(a < b || b < a);
  const std::string text = a.ToString();
  ASSERT_EQ(text.size(), 36u);
  EXPECT_EQ(text[8], '-');
  EXPECT_EQ(text[14], '4');
  // In the standard UUID layout this digit carries the variant: top bits 10 leave 8, 9, a or b.
  EXPECT_NE(std::string("89ab").find(text[19]), std::string::npos);
}

}  // namespace
}  // namespace engine
