/*
 * Turns one 64-bit state into a repeatable stream: every draw goes through next() once, so the
 * order of calls decides the results.
 */
#include "rng.h"

namespace asset_gen {

std::uint64_t mix64(std::uint64_t value) {
  value ^= value >> 30;
  value *= 0xbf58476d1ce4e5b9ULL;
  value ^= value >> 27;
  value *= 0x94d049bb133111ebULL;
  return value ^ (value >> 31);
}

std::uint64_t Rng::next() {
  state_ += 0x9e3779b97f4a7c15ULL;
  return mix64(state_);
}

int Rng::range(int lo, int hi) {
  const auto span = static_cast<std::uint64_t>(hi - lo + 1);
  return lo + static_cast<int>(next() % span);
}

double Rng::uniform(double lo, double hi) {
  // The top 53 bits fit a double exactly, keeping unit below 1.
  const double unit = static_cast<double>(next() >> 11) * 0x1.0p-53;
  return lo + (hi - lo) * unit;
}

bool Rng::chance(double probability) {
  return uniform(0.0, 1.0) < probability;
}

}  // namespace asset_gen
