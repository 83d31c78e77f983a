/*
 * Turns float samples into a mono 16-bit WAV image in memory and writes bytes to disk. to_pcm16
 * makes the integers encode_wav takes, and encode_wav puts a 44-byte header before them through
 * LittleEndianWriter, which appends to a vector it only refers to. write_file takes finished bytes
 * of whatever format.
 */
#include "wav.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>
#include <string>

namespace asset_gen {

namespace {

// WAV fields are little-endian whatever the machine.
class LittleEndianWriter {
 public:
  explicit LittleEndianWriter(std::vector<std::uint8_t>& out) : out_(out) {}

  // The array of 5 is four letters and the terminator, which is not written; a literal of another
  // length does not compile.
  void tag(const char (&text)[5]) {
    for (int i = 0; i < 4; ++i) out_.push_back(static_cast<std::uint8_t>(text[i]));
  }
  void u16(std::uint16_t value) {
    out_.push_back(static_cast<std::uint8_t>(value));
    out_.push_back(static_cast<std::uint8_t>(value >> 8));
  }
  void u32(std::uint32_t value) {
    u16(static_cast<std::uint16_t>(value));
    u16(static_cast<std::uint16_t>(value >> 16));
  }

 private:
  std::vector<std::uint8_t>& out_;
};

}  // namespace

std::vector<std::int16_t> to_pcm16(const std::vector<float>& samples) {
  std::vector<std::int16_t> pcm;
  pcm.reserve(samples.size());
  for (const float s : samples) {
    // 1 gives 32767, -1 gives -32767, and 0.5 gives 16383.5, which rounds to 16384.
    pcm.push_back(static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f)));
  }
  return pcm;
}

std::vector<std::uint8_t> encode_wav(const std::vector<std::int16_t>& samples, int sample_rate) {
  constexpr std::uint16_t kChannels = 1;
  constexpr std::uint16_t kBytesPerSample = 2;
  const auto data_bytes = static_cast<std::uint32_t>(samples.size() * kBytesPerSample);
  std::vector<std::uint8_t> out;
  out.reserve(44 + data_bytes);
  LittleEndianWriter w(out);
  w.tag("RIFF");
  // The RIFF size leaves out the 8 bytes up to its own end: 4 for WAVE, 24 for the fmt chunk and 8
  // for the data chunk's header make 36.
  w.u32(36 + data_bytes);
  w.tag("WAVE");
  w.tag("fmt ");
  w.u32(16);
  w.u16(1);  // PCM
  w.u16(kChannels);
  w.u32(static_cast<std::uint32_t>(sample_rate));
  w.u32(static_cast<std::uint32_t>(sample_rate) * kChannels * kBytesPerSample);
  w.u16(kChannels * kBytesPerSample);
  w.u16(16);
  w.tag("data");
  w.u32(data_bytes);
  for (const auto s : samples) w.u16(static_cast<std::uint16_t>(s));
  return out;
}

void write_file(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error(path.string() + ": cannot write");
}

}  // namespace asset_gen
