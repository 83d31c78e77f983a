#include "runtime/random/random.h"

#include <cmath>

namespace rt {
namespace {

constexpr std::uint64_t golden_gamma = 0x9e3779b97f4a7c15ULL;

std::uint64_t mix(std::uint64_t z) {
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

std::uint64_t rotl(std::uint64_t x, int k) {
  return (x << k) | (x >> (64 - k));
}

// All ones from the highest set bit of x down.
std::uint64_t fill_below_top_bit(std::uint64_t x) {
  for (int shift = 1; shift < 64; shift *= 2) x |= x >> shift;
  return x;
}

}  // namespace

Random::Random(std::uint64_t s) {
  seed(s);
}

// Consecutive splitmix64 outputs are never all zero, the one state xoshiro cannot leave.
void Random::seed(std::uint64_t s) {
  for (auto& word : state_) {
    s += golden_gamma;
    word = mix(s);
  }
}

std::uint64_t Random::next_u64() {
  const std::uint64_t result = rotl(state_[1] * 5, 7) * 9;
  const std::uint64_t t = state_[1] << 17;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= t;
  state_[3] = rotl(state_[3], 45);
  return result;
}

std::uint32_t Random::next_u32() {
  return static_cast<std::uint32_t>(next_u64() >> 32);
}

// Masked rejection: draws below the next power of two and retries the overshoot, so every
// value is equally likely (fewer than two draws on average).
std::int64_t Random::range(std::int64_t lo, std::int64_t hi) {
  if (lo > hi) std::swap(lo, hi);
  const std::uint64_t span = static_cast<std::uint64_t>(hi) - static_cast<std::uint64_t>(lo);
  const std::uint64_t mask = fill_below_top_bit(span);
  std::uint64_t offset;
  do {
    offset = next_u64() & mask;
  } while (offset > span);
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(lo) + offset);
}

double Random::real() {
  return static_cast<double>(next_u64() >> 11) * 0x1.0p-53;
}

double Random::real_range(double lo, double hi) {
  if (lo > hi) std::swap(lo, hi);
  const double r = lo + (hi - lo) * real();
  // Rounding can land exactly on hi; keep the upper end open.
  return r < hi ? r : (lo < hi ? std::nextafter(hi, lo) : lo);
}

void RandomService::seed(std::uint64_t s) {
  game.seed(s);
  cosmetic.seed(mix(s ^ golden_gamma));
}

}  // namespace rt
