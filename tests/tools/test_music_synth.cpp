#include "asset_gen/music_synth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tools/score_fixtures.h"

namespace asset_gen {
namespace {

Song song_of(const std::string& text) {
  return read_score(test::write_score(text));
}

float peak(const std::vector<float>& samples, std::size_t from, std::size_t to) {
  float most = 0;
  for (std::size_t i = from; i < to; ++i) most = std::max(most, std::abs(samples[i]));
  return most;
}

double rms(const std::vector<float>& samples) {
  double power = 0;
  for (float s : samples) power += s * s;
  return std::sqrt(power / static_cast<double>(samples.size()));
}

int sign_changes(const std::vector<float>& samples) {
  int changes = 0;
  for (std::size_t i = 2; i < samples.size(); i += 2)
    changes += (samples[i - 2] < 0) != (samples[i] < 0);
  return changes;
}

// A held chord and a drum hit on the last step of each section, with echoes, so that every
// sound is still going when its section ends.
constexpr const char* kHeldToTheEnd =
    "tempo loop=1 beats=4\n"
    "channel lead square vol=0.3 echo=2\n"
    "channel drums kit\n"
    "pattern I\nlead [C] .15\ndrums -15 c\n"
    "pattern L\nlead [G] .31\ndrums -31 c\n"
    "intro I\nloop L\n";

TEST(MusicSynth, TheLoopStartsAtItsOffsetAndEachSectionEndsInSilence) {
  const RenderedSong song = render_song(song_of(kHeldToTheEnd));
  ASSERT_EQ(song.loop_frame, kSampleRate);               // one second of intro
  ASSERT_EQ(song.samples.size(), 2u * 3 * kSampleRate);  // and two of loop
  const auto loop = static_cast<std::size_t>(2 * song.loop_frame);
  // Sounding right up to the end of each section, fading to nothing on its last frames.
  EXPECT_GT(peak(song.samples, loop - 2000, loop - 200), 0.05f);
  EXPECT_LT(peak(song.samples, loop - 2, loop), 0.01f);
  EXPECT_LT(peak(song.samples, song.samples.size() - 2, song.samples.size()), 0.01f);
  // Nothing rings over from the intro or the loop's end into the loop's start.
  EXPECT_LT(peak(song.samples, loop, loop + 2), 0.01f);
}

TEST(MusicSynth, ASongWithoutALoopPlaysOnce) {
  const RenderedSong song =
      render_song(song_of("tempo bpm=120\nchannel lead square\npattern P\nlead C5 .7\nintro P\n"));
  EXPECT_EQ(song.loop_frame, -1);
  EXPECT_EQ(song.samples.size(), 2u * kSampleRate);
}

TEST(MusicSynth, EverySongComesOutAtOneLoudnessScaledByItsVolume) {
  auto render = [](const char* vol, const char* song_volume) {
    return render_song(song_of(std::string("tempo bpm=120\nvolume ") + song_volume +
                               "\nchannel lead triangle vol=" + vol +
                               "\npattern P\nlead C4 .3 E4 .3\nintro P\n"))
        .samples;
  };
  const auto quiet = render("0.05", "1");
  const auto loud = render("0.5", "1");
  EXPECT_NEAR(rms(quiet), rms(loud), 1e-6);
  EXPECT_NEAR(rms(render("0.5", "0.5")), rms(loud) / 2, 1e-6);
  EXPECT_LE(peak(loud, 0, loud.size()), 0.95f);
}

TEST(MusicSynth, APlacementMovedAnOctaveUpSoundsTwiceTheFrequency) {
  auto render = [](const char* placement) {
    return render_song(song_of(std::string("tempo bpm=60\nchannel lead sine vol=0.3\n"
                                           "pattern P\nlead A3 .3\nintro ") +
                               placement + "\n"))
        .samples;
  };
  // One second of A3 crosses zero about 440 times; an octave up, about 880.
  EXPECT_NEAR(sign_changes(render("P")), 440, 4);
  EXPECT_NEAR(sign_changes(render("P+12")), 880, 4);
}

}  // namespace
}  // namespace asset_gen
