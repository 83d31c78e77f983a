#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace rt {

// Seedable generator (xoshiro256**, seeded through splitmix64). Every draw is computed by our
// own code, so one seed gives the same sequence on every platform and standard library.
class Random {
 public:
  explicit Random(std::uint64_t seed = 0);
  void seed(std::uint64_t s);

  // Uniform whole number in [lo, hi], both ends included; lo > hi is read as [hi, lo].
  std::int64_t range(std::int64_t lo, std::int64_t hi);
  // Uniform real in [0, 1).
  double real();
  // Uniform real in [lo, hi) for finite bounds; lo > hi is read as [hi, lo); lo == hi gives lo.
  double real_range(double lo, double hi);
  std::uint32_t next_u32();
  std::uint64_t next_u64();

  // Fisher-Yates: every order equally likely.
  template <class T>
  void shuffle(std::vector<T>& v) {
    for (std::size_t i = v.size(); i > 1; --i) {
      using std::swap;
      swap(v[i - 1], v[index_below(i)]);
    }
  }

  // A uniformly chosen element; v must not be empty.
  template <class T>
  const T& pick(const std::vector<T>& v) {
    assert(!v.empty());
    return v[index_below(v.size())];
  }

 private:
  std::size_t index_below(std::size_t n) {
    return static_cast<std::size_t>(range(0, static_cast<std::int64_t>(n) - 1));
  }

  std::uint64_t state_[4];
};

// The game's random source. Cosmetic effects draw from their own stream so that they never
// shift the results of the game stream; seed(s) makes both reproducible from one number.
struct RandomService {
  explicit RandomService(std::uint64_t s = 0) { seed(s); }
  void seed(std::uint64_t s);

  Random game;
  Random cosmetic;
};

}  // namespace rt
