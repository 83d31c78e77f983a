// What the music costs the audio thread: four Vorbis tracks streamed, decoded and mixed at once
// (the most the game plays together, with two music players crossing over and effects beside
// them). Each iteration mixes one second of audio in device-sized buffers, so "core_percent" is
// the share of one core the mixer needs; the goal is under 1 %.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "game/state/music_table.h"
#include "runtime/audio/mixer.h"
#include "runtime/platform/resources.h"

namespace {

constexpr int kBufferFrames = 1024;

// The argument is the pitch in hundredths: 100 plays as recorded, anything else resamples, as a
// pitch glide does.
void BM_MixFourStreams(benchmark::State& state) {
  const float pitch = static_cast<float>(state.range(0)) / 100.0f;
  const rt::Resources resources;
  rt::Mixer mixer;
  for (const game::MusicTrack& track : game::music::battle) {
    mixer.play(rt::AudioClip::load(resources.resolve(track.path), track.path), 0, track.loop_offset,
               0.25f, pitch);
  }
  std::vector<float> buffer(static_cast<size_t>(kBufferFrames) * rt::AudioClip::kChannels);
  std::chrono::duration<double> busy{0};
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    for (int done = 0; done < rt::AudioClip::kRate; done += kBufferFrames) {
      mixer.mix(buffer.data(), kBufferFrames);
      benchmark::DoNotOptimize(buffer.data());
    }
    busy += std::chrono::steady_clock::now() - start;
  }
  // Seconds spent per second of audio, as a percentage of one core.
  state.counters["core_percent"] = 100.0 * busy.count() / static_cast<double>(state.iterations());
}
BENCHMARK(BM_MixFourStreams)->Arg(100)->Arg(73)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
