#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace asset_gen {

using VorbisTags = std::vector<std::pair<std::string, std::string>>;

// Encodes interleaved stereo float samples as an Ogg Vorbis file at `quality` (libvorbis's
// scale, -0.1 to 1). The stream ends on the last sample given, so its length is exact. Throws
// std::runtime_error when the encoder refuses the settings.
std::vector<std::uint8_t> encode_vorbis(const std::vector<float>& stereo, int sample_rate,
                                        float quality, const VorbisTags& tags);

}  // namespace asset_gen
