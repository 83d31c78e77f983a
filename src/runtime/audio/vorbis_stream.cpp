/*
 * Serves single frames of an in-memory Vorbis file out of one decoded block. frame() answers from
 * the block or from the one carried frame, and turns to decode_from() when the index lies in
 * neither. Reading moves the decoder and replaces the block, so two readers at different positions
 * would keep making each other seek.
 */
#include "runtime/audio/vorbis_stream.h"

#include <climits>
#include <stdexcept>

#define STB_VORBIS_HEADER_ONLY
#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_NO_PUSHDATA_API
#include <stb_vorbis.h>

namespace rt {

namespace {

// Frames decoded at a time: small enough to stay in cache, large enough that a 1024-frame mix
// call decodes at most twice.
constexpr int kBlockFrames = 2048;

}  // namespace

VorbisStream::VorbisStream(const unsigned char* bytes, std::size_t size, const std::string& name) {
  int error = 0;
  // The decoder takes its length as an int; a larger buffer is not opened and ends in the same
  // throw as unreadable data.
  if (size <= INT_MAX)
    decoder_ = stb_vorbis_open_memory(bytes, static_cast<int>(size), &error, nullptr);
  if (!decoder_) throw std::runtime_error("cannot read Vorbis sound '" + name + "'");
  const stb_vorbis_info info = stb_vorbis_get_info(decoder_);
  channels_ = info.channels;
  rate_ = static_cast<int>(info.sample_rate);
  const unsigned length = stb_vorbis_stream_length_in_samples(decoder_);
  frames_ = length <= INT_MAX ? static_cast<int>(length) : 0;
  block_.resize(static_cast<std::size_t>(kBlockFrames) * channels_);
}

VorbisStream::~VorbisStream() {
  stb_vorbis_close(decoder_);
}

std::string VorbisStream::tag(const std::string& key) const {
  const stb_vorbis_comment comments = stb_vorbis_get_comment(decoder_);
  const std::string prefix = key + "=";
  for (int i = 0; i < comments.comment_list_length; ++i) {
    const std::string comment = comments.comment_list[i];
    // The prefix includes the "=", so key "LOOP" does not match "LOOPSTART=5". Case counts, and
    // the first match wins.
    if (comment.compare(0, prefix.size(), prefix) == 0) return comment.substr(prefix.size());
  }
  return "";
}

std::array<float, 2> VorbisStream::frame(int index) {
  if (index < 0 || index >= frames_) return {0.0f, 0.0f};
  // With frames 0 to 2047 in the block, asking for 2048 replaces them; 2047 is still answered from
  // here.
  if (index == carried_index_) return carried_;
  if (index < block_start_ || index >= block_start_ + block_frames_) decode_from(index);
  if (index >= block_start_ + block_frames_) return {0.0f, 0.0f};
  const float* f = block_.data() + static_cast<std::size_t>(index - block_start_) * channels_;
  // Index channels_ - 1 is 0 for mono, which repeats the one sample, and 1 for stereo.
  return {f[0], f[channels_ - 1]};
}

void VorbisStream::decode_from(int index) {
  // The decoder stands just past the block: reading on needs no seek.
  const bool in_order = index == block_start_ + block_frames_;
  carried_index_ = -1;
  if (in_order && block_frames_ > 0) {
    const float* last = block_.data() + static_cast<std::size_t>(block_frames_ - 1) * channels_;
    carried_ = {last[0], last[channels_ - 1]};
    carried_index_ = index - 1;
  }
  if (!in_order && !stb_vorbis_seek(decoder_, static_cast<unsigned>(index))) {
    block_frames_ = 0;
    return;
  }
  block_start_ = index;
  // The last argument counts floats, not frames; the result is in frames and can be below
  // kBlockFrames near the end.
  block_frames_ = stb_vorbis_get_samples_float_interleaved(decoder_, channels_, block_.data(),
                                                           static_cast<int>(block_.size()));
}

}  // namespace rt
