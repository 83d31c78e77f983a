/*
 * Steps a wave by one sample per call. next() reads the value at the current phase, then advances
 * the phase, and each wrap also clocks the noise register.
 */
#include "oscillator.h"

#include <cmath>

namespace asset_gen {

namespace {

constexpr double kTau = 6.283185307179586;

// Rounds off a jump at the phase wrap: the correction climbs from 0 to 1 in the last dt before it
// and from -1 back to 0 in the first dt after.
double poly_blep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

}  // namespace

double Oscillator::next(double pitch) {
  const double dt = pitch / kSampleRate;
  double value = 0.0;
  switch (wave_) {
    case Wave::kSquare:
      // Subtracting 2 * duty - 1 removes the wave's constant offset, which is -0.5 at duty 0.25.
      value = (phase_ < duty_ ? 1.0 : -1.0) + poly_blep(phase_, dt) -
              poly_blep(std::fmod(phase_ + 1.0 - duty_, 1.0), dt) - (2.0 * duty_ - 1.0);
      break;
    case Wave::kTriangle:
      value = 1.0 - 4.0 * std::abs(phase_ - 0.5);
      break;
    case Wave::kSaw:
      value = 2.0 * phase_ - 1.0 - poly_blep(phase_, dt);
      break;
    case Wave::kSine:
      value = std::sin(kTau * phase_);
      break;
    case Wave::kNoise:
    case Wave::kMetalNoise:
      value = (register_ & 1u) ? 1.0 : -1.0;
      break;
  }
  phase_ += dt;
  while (phase_ >= 1.0) {
    phase_ -= 1.0;
    step_register();
  }
  return value;
}

void Oscillator::step_register() {
  const unsigned feedback = (register_ ^ (register_ >> 1)) & 1u;
  register_ = (register_ >> 1) | (feedback << 14);
  // The short register feeds bit 6 as well, so it repeats every 127 steps: a pitched rattle.
  if (wave_ == Wave::kMetalNoise) register_ = (register_ & ~(1u << 6)) | (feedback << 6);
}

}  // namespace asset_gen
