/*
 * Turns interleaved stereo floats into an Ogg Vorbis stream held in memory. encode_vorbis builds
 * an Encoder, whose constructor already puts out the three header packets, then feeds it the
 * frames in chunks. Each write drains finished blocks into packets, and packets into Ogg pages
 * that gather in one byte buffer. The write of zero frames has to come before take, or the tail of
 * the audio would be missing.
 */
#include "vorbis.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <stdexcept>

namespace asset_gen {

namespace {

constexpr int kChunkFrames = 4096;
// A fixed stream serial number keeps the files the same from one build to the next.
constexpr int kSerial = 0x5645534c;

// libvorbis's encoder state, cleared in reverse order of setting up.
class Encoder {
 public:
  Encoder(int rate, float quality, const VorbisTags& tags) {
    vorbis_info_init(&info_);
    if (vorbis_encode_init_vbr(&info_, 2, rate, quality) != 0) {
      // A constructor that throws never reaches the destructor, so info_ is cleared here by hand.
      vorbis_info_clear(&info_);
      throw std::runtime_error("vorbis: the encoder refuses these settings");
    }
    vorbis_comment_init(&comment_);
    for (const auto& [key, value] : tags)
      vorbis_comment_add_tag(&comment_, key.c_str(), value.c_str());
    vorbis_analysis_init(&dsp_, &info_);
    vorbis_block_init(&dsp_, &block_);
    ogg_stream_init(&stream_, kSerial);
    ogg_packet header, comments, codebooks;
    vorbis_analysis_headerout(&dsp_, &comment_, &header, &comments, &codebooks);
    ogg_stream_packetin(&stream_, &header);
    ogg_stream_packetin(&stream_, &comments);
    ogg_stream_packetin(&stream_, &codebooks);
    // The audio starts on a page of its own, as the format asks.
    while (ogg_stream_flush(&stream_, &page_) != 0) write_page();
  }
  ~Encoder() {
    ogg_stream_clear(&stream_);
    vorbis_block_clear(&block_);
    vorbis_dsp_clear(&dsp_);
    vorbis_comment_clear(&comment_);
    vorbis_info_clear(&info_);
  }
  // The libvorbis states hold pointers to one another, which a copy would leave aimed at the old
  // object.
  Encoder(const Encoder&) = delete;
  Encoder& operator=(const Encoder&) = delete;

  // Hands `frames` frames to the encoder; none marks the end of the stream.
  void write(const float* stereo, int frames) {
    if (frames > 0) {
      float** buffer = vorbis_analysis_buffer(&dsp_, frames);
      for (int i = 0; i < frames; ++i) {
        buffer[0][i] = stereo[2 * i];
        buffer[1][i] = stereo[2 * i + 1];
      }
    }
    vorbis_analysis_wrote(&dsp_, frames);
    drain(frames == 0);
  }

  std::vector<std::uint8_t> take() { return std::move(bytes_); }

 private:
  // The encoder holds samples back until a whole block is ready, so a write may yield no packet.
  // Pages go out as they fill; at the end, the flush forces out a partly filled one.
  void drain(bool end) {
    while (vorbis_analysis_blockout(&dsp_, &block_) == 1) {
      vorbis_analysis(&block_, nullptr);
      vorbis_bitrate_addblock(&block_);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp_, &packet) == 1) {
        ogg_stream_packetin(&stream_, &packet);
        while (ogg_stream_pageout(&stream_, &page_) != 0) write_page();
      }
    }
    while (end && ogg_stream_flush(&stream_, &page_) != 0) write_page();
  }

  void write_page() {
    // The page points into memory that libogg owns and reuses, so its bytes are copied before the
    // next call on the stream.
    bytes_.insert(bytes_.end(), page_.header, page_.header + page_.header_len);
    bytes_.insert(bytes_.end(), page_.body, page_.body + page_.body_len);
  }

  vorbis_info info_;
  vorbis_comment comment_;
  vorbis_dsp_state dsp_;
  vorbis_block block_;
  ogg_stream_state stream_;
  ogg_page page_;
  std::vector<std::uint8_t> bytes_;
};

}  // namespace

std::vector<std::uint8_t> encode_vorbis(const std::vector<float>& stereo, int sample_rate,
                                        float quality, const VorbisTags& tags) {
  Encoder encoder(sample_rate, quality, tags);
  const int frames = static_cast<int>(stereo.size() / 2);
  // 10000 frames go in as 4096, 4096 and 1808; with no frames only the closing write below runs.
  for (int at = 0; at < frames; at += kChunkFrames)
    encoder.write(stereo.data() + 2 * at, std::min(kChunkFrames, frames - at));
  encoder.write(nullptr, 0);
  return encoder.take();
}

}  // namespace asset_gen
