#pragma once
// Sounds made on the spot for the audio tests: clips in memory and small WAV files on disk.
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "runtime/audio/mixer.h"

namespace rt::test {

inline constexpr int kRate = AudioClip::kRate;

inline double seconds_of(int frames) {
  return static_cast<double>(frames) / kRate;
}

// Frame i reads i / frames on the left and the negative on the right, so every output sample
// tells which clip frame it came from.
inline std::shared_ptr<const AudioClip> ramp(int frames) {
  std::vector<float> samples;
  for (int i = 0; i < frames; ++i) {
    const float v = static_cast<float>(i) / static_cast<float>(frames);
    samples.push_back(v);
    samples.push_back(-v);
  }
  return AudioClip::from_samples(std::move(samples), 2, kRate, "ramp");
}

inline std::shared_ptr<const AudioClip> constant(float value, double seconds) {
  const auto frames = static_cast<size_t>(std::lround(seconds * kRate));
  return AudioClip::from_samples(std::vector<float>(frames * 2, value), 2, kRate, "constant");
}

// The phase keeps the sine off exact zeros, so sign changes count cycles cleanly.
inline std::shared_ptr<const AudioClip> tone(double hz, double seconds) {
  std::vector<float> samples;
  const int frames = static_cast<int>(std::lround(seconds * kRate));
  for (int i = 0; i < frames; ++i) {
    const auto v = static_cast<float>(0.5 * std::sin(2 * std::numbers::pi * hz * i / kRate + 0.3));
    samples.push_back(v);
    samples.push_back(v);
  }
  return AudioClip::from_samples(std::move(samples), 2, kRate, "tone");
}

inline float left(const std::vector<float>& out, int frame) {
  return out[frame * 2];
}
inline float right(const std::vector<float>& out, int frame) {
  return out[frame * 2 + 1];
}

// A 16-bit PCM WAV file.
inline void write_wav(const std::filesystem::path& file, const std::vector<int16_t>& samples,
                      int channels, int rate) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  auto u32 = [&out](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&out](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  const auto data_bytes = static_cast<uint32_t>(samples.size() * 2);
  out.write("RIFF", 4);
  u32(36 + data_bytes);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);
  u16(static_cast<uint16_t>(channels));
  u32(static_cast<uint32_t>(rate));
  u32(static_cast<uint32_t>(rate * channels * 2));
  u16(static_cast<uint16_t>(channels * 2));
  u16(16);
  out.write("data", 4);
  u32(data_bytes);
  out.write(reinterpret_cast<const char*>(samples.data()), data_bytes);
}

// A mono WAV of `seconds` holding one value throughout.
inline void write_constant_wav(const std::filesystem::path& file, int16_t value, double seconds) {
  write_wav(file, std::vector<int16_t>(static_cast<size_t>(std::lround(seconds * kRate)), value), 1,
            kRate);
}

}  // namespace rt::test
