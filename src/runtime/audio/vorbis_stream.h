#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

struct stb_vorbis;

namespace rt {

// Decodes an Ogg Vorbis file held in memory, a block at a time, for one voice: a track never
// sits decoded in memory. Reading frames in order decodes forward; a jump anywhere else (a loop
// back, a start part-way in) seeks there sample-exactly. The bytes must outlive the stream.
class VorbisStream {
 public:
  // Throws std::runtime_error naming `name` when the bytes hold no Vorbis stream.
  VorbisStream(const unsigned char* bytes, std::size_t size, const std::string& name);
  ~VorbisStream();
  VorbisStream(const VorbisStream&) = delete;
  VorbisStream& operator=(const VorbisStream&) = delete;

  int frames() const { return frames_; }
  int channels() const { return channels_; }
  int rate() const { return rate_; }
  // The value of a "KEY=value" comment of the file, or "" when there is none.
  std::string tag(const std::string& key) const;

  // The left and right samples of frame `index` (a mono stream reads the same on both); silence
  // outside the stream or where the data is damaged.
  std::array<float, 2> frame(int index);

 private:
  void decode_from(int index);

  stb_vorbis* decoder_ = nullptr;
  int frames_ = 0;
  int channels_ = 0;
  int rate_ = 0;
  std::vector<float> block_;
  int block_start_ = 0;
  int block_frames_ = 0;
  // The last frame of the block before, kept when decoding on: a resampling voice reads each
  // frame with the one after it, and must not seek back across a block edge for it.
  std::array<float, 2> carried_{};
  int carried_index_ = -1;
};

}  // namespace rt
