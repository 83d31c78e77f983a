/*
 * Pins down the game's random numbers: the exact stream for a seed, and the bounds and evenness of
 * what is built on it. The service at the end pairs two generators under one seed, so that visual
 * effects can draw freely without changing game results. The seeds are fixed, so the statistical
 * checks give the same outcome on every run.
 */
#include "runtime/random/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <map>
#include <numeric>
#include <set>
#include <string>
#include <vector>

namespace rt {
namespace {

constexpr std::int64_t int_min = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t int_max = std::numeric_limits<std::int64_t>::max();

// A mixed run of every kind of draw, to compare generators call for call.
std::vector<double> draws(Random& random) {
  std::vector<double> out;
  // The deck stays shuffled from one pass to the next, so a single differing shuffle also shows up
  // in later passes. Every value stored fits a double exactly, which makes comparing with ==
  // valid.
  std::vector<int> deck = {1, 2, 3, 4, 5, 6, 7, 8};
  for (int i = 0; i < 50; ++i) {
    out.push_back(static_cast<double>(random.range(-3, 40)));
    out.push_back(random.real());
    out.push_back(random.next_u32());
    random.shuffle(deck);
    out.insert(out.end(), deck.begin(), deck.end());
    out.push_back(random.pick(deck));
  }
  return out;
}

// Reference outputs of xoshiro256** seeded through splitmix64, computed outside this code base:
// a port to another platform or standard library must produce the very same stream.
TEST(Random, StreamMatchesTheReferenceGenerator) {
  Random zero(0);
  EXPECT_EQ(zero.next_u64(), 0x99ec5f36cb75f2b4ULL);
  EXPECT_EQ(zero.next_u64(), 0xbf6e1f784956452aULL);
  EXPECT_EQ(zero.next_u64(), 0x1a5f849d4933e6e0ULL);
  Random other(12345);
  EXPECT_EQ(other.next_u64(), 0xbe6a36374160d49bULL);
  EXPECT_EQ(other.next_u32(), 0x214aaa06u);
}

TEST(Random, SameSeedSameResultsAndReseedRestarts) {
  Random a(42);
  Random b(42);
  const std::vector<double> first = draws(a);
  EXPECT_EQ(first, draws(b));
  Random c(43);
  EXPECT_NE(first, draws(c));
  // The generator a has already moved on by a whole run; seeding must discard that state
  // completely.
  a.seed(42);
  EXPECT_EQ(draws(a), first);
}

TEST(Random, RangeStaysWithinInclusiveBounds) {
  struct Case {
    std::int64_t lo, hi;
  };
  // Includes reversed bounds, which are treated as if swapped, and a single value. The full 64-bit
  // range holds 2^64 values, so a count of hi - lo + 1 wraps to 0, and -1..int_max has a
  // difference too large for a signed integer.
  const Case cases[] = {{1, 6},
                        {-5, 5},
                        {-10, -3},
                        {7, 7},
                        {6, 1},
                        {0, 1},
                        {int_min, int_max},
                        {int_max - 1, int_max},
                        {int_min, int_min + 2},
                        {-1, int_max}};
  Random random(9);
  for (const auto& c : cases) {
    const std::int64_t lo = std::min(c.lo, c.hi);
    const std::int64_t hi = std::max(c.lo, c.hi);
    std::set<std::int64_t> seen;
    for (int i = 0; i < 2000; ++i) {
      const std::int64_t r = random.range(c.lo, c.hi);
      ASSERT_GE(r, lo) << c.lo << ".." << c.hi;
      ASSERT_LE(r, hi) << c.lo << ".." << c.hi;
      seen.insert(r);
    }
    // Small ranges must reach both ends.
    if (static_cast<std::uint64_t>(hi) - static_cast<std::uint64_t>(lo) < 20) {
      EXPECT_EQ(seen.size(), static_cast<std::size_t>(hi - lo + 1)) << c.lo << ".." << c.hi;
    }
  }
}

// Counts stay even, also for 17 values, where almost half of the masked draws are retried.
TEST(Random, RangeIsUniform) {
  Random random(3);
  for (const std::int64_t top : {5, 16}) {
    std::map<std::int64_t, int> counts;
    const int per_value = 6000;
    for (int i = 0; i < per_value * (top + 1); ++i) ++counts[random.range(0, top)];
    for (const auto& [value, count] : counts) {
      // The tolerance is 360 in 6000. Taking a five-bit draw modulo 17 would fail clearly, since
      // 0..14 would come up twice as often as 15 and 16.
      EXPECT_NEAR(count, per_value, per_value * 0.06) << "value " << value << " of 0.." << top;
    }
  }
}

TEST(Random, RealsStayInHalfOpenRanges) {
  Random random(5);
  double lowest = 1.0;
  double highest = 0.0;
  for (int i = 0; i < 10000; ++i) {
    const double r = random.real();
    ASSERT_GE(r, 0.0);
    ASSERT_LT(r, 1.0);
    lowest = std::min(lowest, r);
    highest = std::max(highest, r);
    const double scaled = random.real_range(-2.5, 4.0);
    ASSERT_GE(scaled, -2.5);
    ASSERT_LT(scaled, 4.0);
    // Reversed bounds are swapped before scaling, so the upper end stays excluded here as well.
    const double reversed = random.real_range(1.0, 0.5);
    ASSERT_GE(reversed, 0.5);
    ASSERT_LT(reversed, 1.0);
  }
  // Staying in range would also hold for a constant; these two show that the draws spread over
  // nearly the whole interval.
  EXPECT_LT(lowest, 0.01);
  EXPECT_GT(highest, 0.99);
  // Equal bounds leave an empty half-open range, so the bound itself is returned.
  EXPECT_EQ(random.real_range(3.0, 3.0), 3.0);
}

TEST(Random, ShuffleIsAPermutationAndReachesEveryOrder) {
  Random random(11);
  std::vector<int> big(100);
  std::iota(big.begin(), big.end(), 0);
  std::vector<int> shuffled = big;
  random.shuffle(shuffled);
  EXPECT_NE(shuffled, big);
  // Sorting back to the original shows that no element was lost or doubled.
  std::sort(shuffled.begin(), shuffled.end());
  EXPECT_EQ(shuffled, big);

  std::map<std::vector<int>, int> orders;
  for (int i = 0; i < 6000; ++i) {
    // Starts from the same order each time, so the counts measure the shuffle alone. A naive
    // shuffle that swaps each place with any of the three has 27 equally likely paths for 6
    // orders, giving about 889 or 1111 each, outside the tolerance of 100.
    std::vector<int> three = {1, 2, 3};
    random.shuffle(three);
    ++orders[three];
  }
  ASSERT_EQ(orders.size(), 6u);
  for (const auto& [order, count] : orders) EXPECT_NEAR(count, 1000, 100);

  std::vector<int> empty;
  // size() - 1 wraps to a huge number on an empty vector, so this case must end before any swap.
  random.shuffle(empty);
  EXPECT_TRUE(empty.empty());
}

TEST(Random, PickReturnsEveryElement) {
  Random random(13);
  const std::vector<std::string> names = {"Garrow", "Ilse", "Brannoc"};
  std::set<std::string> picked;
  for (int i = 0; i < 200; ++i) picked.insert(random.pick(names));
  EXPECT_EQ(picked.size(), names.size());
}

TEST(RandomService, CosmeticDrawsNeverShiftGameResults) {
  RandomService plain(77);
  RandomService busy(77);
  std::vector<std::int64_t> plain_game;
  std::vector<std::int64_t> busy_game;
  for (int i = 0; i < 200; ++i) {
    plain_game.push_back(plain.game.range(0, 1000));
    // Between zero and four extra draws per round, so the cosmetic stream runs ahead by a changing
    // amount.
    for (int j = 0; j < i % 5; ++j) busy.cosmetic.real();
    busy_game.push_back(busy.game.range(0, 1000));
  }
  EXPECT_EQ(plain_game, busy_game);
}

TEST(RandomService, SeedResetsBothStreamsAndKeepsThemApart) {
  RandomService service(5);
  std::vector<std::uint64_t> game, cosmetic;
  for (int i = 0; i < 20; ++i) {
    game.push_back(service.game.next_u64());
    cosmetic.push_back(service.cosmetic.next_u64());
  }
  // One seed feeds both streams, but they must not be copies of each other, or effects would
  // mirror game rolls.
  EXPECT_NE(game, cosmetic);

  service.seed(5);
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(service.game.next_u64(), game[i]);
    EXPECT_EQ(service.cosmetic.next_u64(), cosmetic[i]);
  }
}

}  // namespace
}  // namespace rt
