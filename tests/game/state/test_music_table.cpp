#include "game/state/music_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "runtime/audio/mixer.h"
#include "runtime/platform/resources.h"

namespace game {
namespace {

// Louder than this on average, a sound is not silence. A step between two frames below kClick
// is no click: a cut-off note jumps by tenths, while Vorbis itself moves the frames around a loud
// hit by a few hundredths, the same on the first pass as on every loop.
constexpr double kSilence = 0.01;
constexpr float kClick = 0.1f;

// Every frame of a clip, streamed or not, in order.
std::vector<std::array<float, 2>> frames_of(const rt::AudioClip& clip) {
  std::vector<std::array<float, 2>> frames;
  if (clip.streamed()) {
    auto stream = clip.open_stream();
    for (int i = 0; i < clip.frames(); ++i) frames.push_back(stream->frame(i));
  } else {
    for (int i = 0; i < clip.frames(); ++i)
      frames.push_back({clip.samples()[2 * i], clip.samples()[2 * i + 1]});
  }
  return frames;
}

double rms(const std::vector<std::array<float, 2>>& frames) {
  double power = 0;
  for (const auto& f : frames) power += f[0] * f[0] + f[1] * f[1];
  return std::sqrt(power / (2.0 * static_cast<double>(frames.size())));
}

float step(const std::array<float, 2>& from, const std::array<float, 2>& to) {
  return std::max(std::abs(to[0] - from[0]), std::abs(to[1] - from[1]));
}

std::shared_ptr<const rt::AudioClip> load(const char* path) {
  const rt::Resources resources;
  EXPECT_TRUE(resources.exists(path)) << path;
  return rt::AudioClip::load(resources.resolve(path), path);
}

// Every track and the hum: a file that plays, is not silent and runs past its loop offset. A
// looping track's loop section starts exactly at its offset (the generator notes the frame in
// the file) and its end runs into that frame without a click; a track that plays once fades out.
TEST(MusicTable, EveryTrackPlaysAndLoopsCleanlyFromItsOffset) {
  for (const MusicTrack& track : all_music()) {
    SCOPED_TRACE(track.path);
    const auto clip = load(track.path);
    ASSERT_TRUE(clip);
    const auto frames = frames_of(*clip);
    ASSERT_FALSE(frames.empty());
    EXPECT_GT(rms(frames), kSilence);
    if (track.loop_offset < 0) {
      EXPECT_LT(step(frames.back(), {0.0f, 0.0f}), kClick) << "ends in a click";
      continue;
    }
    const int loop_frame = static_cast<int>(std::lround(track.loop_offset * rt::AudioClip::kRate));
    ASSERT_LT(loop_frame + rt::AudioClip::kRate, clip->frames()) << "no second of loop";
    if (clip->streamed()) {
      EXPECT_EQ(clip->open_stream()->tag("LOOPSTART"), std::to_string(loop_frame));
    }
    EXPECT_LT(step(frames.back(), frames[loop_frame]), kClick) << "clicks at the loop point";
  }
}

// Leaving the retro mode restarts the stage's hub track 12 s in, past its intro.
TEST(MusicTable, EveryHubTrackRunsPastTwelveSeconds) {
  for (const MusicTrack& track : music::hub) {
    const auto clip = load(track.path);
    ASSERT_TRUE(clip) << track.path;
    EXPECT_GT(clip->length(), 12.0 + 1.0) << track.path;
  }
}

TEST(MusicTable, EveryStorySoundPlaysAndIsNotSilent) {
  for (const char* path : all_story_sounds()) {
    SCOPED_TRACE(path);
    const auto clip = load(path);
    ASSERT_TRUE(clip);
    EXPECT_GT(rms(frames_of(*clip)), kSilence);
  }
}

TEST(MusicTable, AllAudioOfTheGameStaysUnderFifteenMegabytes) {
  const rt::Resources resources;
  std::uintmax_t bytes = 0;
  for (const char* folder : {"Files/BGMs", "Files/SoundEffects"}) {
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(resources.resolve(folder))) {
      if (entry.is_regular_file()) bytes += entry.file_size();
    }
  }
  EXPECT_LT(bytes, 15u * 1000 * 1000);
}

}  // namespace
}  // namespace game
