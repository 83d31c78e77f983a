#pragma once

#include <vector>

#include "score.h"

namespace asset_gen {

struct RenderedSong {
  std::vector<float> samples;  // interleaved stereo at kSampleRate
  int loop_frame = -1;         // the first frame of the loop section; -1 for a song that ends
};

// Renders a song: its intro, then its loop section once. Each section is self-contained: every
// note and hit, echoes too, ends inside the section it starts in, so playing the loop section
// again straight after its end joins without a click. The whole is scaled to a common loudness
// (the song's volume scales that) with headroom below full scale.
RenderedSong render_song(const Song& song);

}  // namespace asset_gen
