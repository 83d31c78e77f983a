#pragma once

#include <cstdint>

namespace asset_gen {

// Spreads the bits of a value (the SplitMix64 finaliser): neighbouring frame numbers get
// unrelated seeds.
std::uint64_t mix64(std::uint64_t value);

// A tiny generator of our own, so that every build draws exactly the same art.
class Rng {
 public:
  explicit Rng(std::uint64_t seed) : state_(seed) {}

  std::uint64_t next();
  // A whole number in [lo, hi].
  int range(int lo, int hi);
  // A real number in [lo, hi).
  double uniform(double lo, double hi);
  bool chance(double probability);

 private:
  std::uint64_t state_;
};

}  // namespace asset_gen
