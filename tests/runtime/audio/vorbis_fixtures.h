#pragma once
// Ogg Vorbis files made on the spot with the asset generator's encoder, and their frames as the
// decoder reads them in order: the reference a seek or a loop must reproduce exactly.
#include <cmath>
#include <numbers>
#include <vector>

#include "asset_gen/vorbis.h"
#include "runtime/audio/vorbis_stream.h"

namespace rt::test {

// Two sines whose mix drifts over time, so no two stretches of the stream look alike.
inline std::vector<unsigned char> encoded_tones(int frames, int rate = 44100,
                                                asset_gen::VorbisTags tags = {}) {
  std::vector<float> stereo;
  for (int i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / rate;
    const double drift = 0.5 + 0.5 * std::sin(2 * std::numbers::pi * 0.7 * t);
    stereo.push_back(static_cast<float>(0.4 * std::sin(2 * std::numbers::pi * 440 * t) * drift));
    stereo.push_back(static_cast<float>(0.3 * std::sin(2 * std::numbers::pi * 660 * t + 1.0)));
  }
  const auto bytes = asset_gen::encode_vorbis(stereo, rate, 0.3f, tags);
  return {bytes.begin(), bytes.end()};
}

inline std::vector<std::array<float, 2>> decoded_in_order(const std::vector<unsigned char>& bytes) {
  VorbisStream stream(bytes.data(), bytes.size(), "reference");
  std::vector<std::array<float, 2>> frames;
  for (int i = 0; i < stream.frames(); ++i) frames.push_back(stream.frame(i));
  return frames;
}

}  // namespace rt::test
