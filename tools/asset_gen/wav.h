#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace asset_gen {

// Clips to [-1, 1] and rounds to 16-bit.
std::vector<std::int16_t> to_pcm16(const std::vector<float>& samples);

// A complete mono 16-bit PCM WAV file.
std::vector<std::uint8_t> encode_wav(const std::vector<std::int16_t>& samples, int sample_rate);

// Throws std::runtime_error naming the file when it cannot be written.
void write_file(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);

}  // namespace asset_gen
