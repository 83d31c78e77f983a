#pragma once

namespace asset_gen {

constexpr int kSampleRate = 44100;

enum class Wave { kSquare, kTriangle, kSaw, kSine, kNoise, kMetalNoise };

// One band-limited wave, stepped one sample at a time at a pitch that may change every sample.
// Square and saw edges are smoothed (PolyBLEP) against aliasing; noise steps a shift register at
// the pitch, 15 bits long for hiss, 7 bits for the metallic ring of a small sound chip.
class Oscillator {
 public:
  explicit Oscillator(Wave wave, double duty = 0.5) : wave_(wave), duty_(duty) {}

  double next(double pitch);

 private:
  void step_register();

  Wave wave_;
  double duty_;
  double phase_ = 0.0;
  unsigned register_ = 1;
};

}  // namespace asset_gen
