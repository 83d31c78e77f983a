/*
 * Checks the mixer by rendering known signals offline and comparing the samples, or by advancing
 * virtual time and asking each voice for its state. Tests start voices with play(), keep the
 * returned id, and then use render_offline() or advance(), both of which move the voices on, so
 * the order of these calls decides which part of a clip a later check sees. Ramps make the read
 * position visible in the sample value, constants expose gain and summing, and tones expose
 * frequency. The later tests cover how clips are loaded and how Vorbis streams compare with their
 * decoded samples.
 */
#include "runtime/audio/mixer.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "runtime/audio/audio_fixtures.h"
#include "runtime/audio/vorbis_fixtures.h"
#include "support/temp_dir.h"

namespace rt {
namespace {

using test::constant;
using test::kRate;
using test::left;
using test::ramp;
using test::right;
using test::seconds_of;
using test::tone;

constexpr float kTolerance = 1e-5f;

// Counts sign flips in the left channel, two per cycle of a tone. The buffer interleaves left and
// right, so it holds out.size() / 2 frames, and starting at frame 1 gives every comparison a
// predecessor.
int sign_changes(const std::vector<float>& out) {
  int changes = 0;
  for (size_t f = 1; f < out.size() / 2; ++f) {
    if ((left(out, static_cast<int>(f - 1)) < 0) != (left(out, static_cast<int>(f)) < 0)) {
      ++changes;
    }
  }
  return changes;
}

TEST(MixerLoop, PlaysFromTheStartThenRepeatsFromTheLoopOffset) {
  Mixer mixer;
  const int length = 882;  // 0.02 s
  const int loop_frame = 441;
  const int voice = mixer.play(ramp(length), 0, seconds_of(loop_frame), 1, 1);

  const auto out = mixer.render_offline(seconds_of(2 * length));

  for (int f = 0; f < 2 * length; ++f) {
    // The first pass reads the whole clip, later ones only frames 441 to 881. Output frame 882
    // maps to 441 + 0, frame 1322 to 441 + 440 = 881, and frame 1323 wraps to 441 again, so the
    // render covers two full loop passes.
    const int source = f < length ? f : loop_frame + (f - length) % (length - loop_frame);
    const float expected = static_cast<float>(source) / length;
    ASSERT_NEAR(left(out, f), expected, kTolerance) << "frame " << f;
    ASSERT_NEAR(right(out, f), -expected, kTolerance) << "frame " << f;
  }
  EXPECT_TRUE(mixer.is_playing(voice));
  // A looping voice runs past the clip's end without that counting as a finish.
  EXPECT_FALSE(mixer.take_finished(voice));
}

struct PitchCase {
  float pitch;
  // Output frames until the clip is used up, which is 882 / pitch: 882 / 1.5 = 588.
  int frames_to_end;
};

class MixerPitch : public ::testing::TestWithParam<PitchCase> {};

// On a ramp, linear interpolation is exact, so output frame f must read clip position f * pitch.
TEST_P(MixerPitch, ResamplesAndEndsAfterLengthOverPitch) {
  const PitchCase c = GetParam();
  const int length = 882;
  Mixer mixer;
  const int voice = mixer.play(ramp(length), 0, -1, 1, c.pitch);

  // Stops one output frame short of the end. At pitch 0.5 the last frame read is 1762, at clip
  // position 881, the last stored frame, so no check depends on interpolating past the end.
  const auto out = mixer.render_offline(seconds_of(c.frames_to_end - 1));
  for (int f = 0; f < c.frames_to_end - 1; ++f) {
    const double position = f * static_cast<double>(c.pitch);
    ASSERT_NEAR(left(out, f), position / length, kTolerance) << "frame " << f;
  }
  EXPECT_TRUE(mixer.is_playing(voice));

  // This single frame carries the position to the clip's length, which is where the voice must end
  // and report it.
  mixer.render_offline(seconds_of(1));
  EXPECT_FALSE(mixer.is_playing(voice));
  EXPECT_TRUE(mixer.take_finished(voice));
}

INSTANTIATE_TEST_SUITE_P(Pitches, MixerPitch,
                         ::testing::Values(PitchCase{0.5f, 1764}, PitchCase{1.0f, 882},
                                           PitchCase{1.5f, 588}, PitchCase{2.0f, 441}));

TEST(MixerPitchTone, PitchTwoDoublesTheFrequencyAndHalvesTheLength) {
  const auto clip = tone(441, 0.1);
  Mixer mixer;
  mixer.play(clip, 0, -1, 1, 1);
  const int plain = sign_changes(mixer.render_offline(0.05));
  Mixer raised_mixer;
  const int raised = raised_mixer.play(clip, 0, -1, 1, 2);
  const auto out = raised_mixer.render_offline(0.05);

  // 441 Hz for 0.05 s is 22.05 cycles, or about 44 sign changes; at pitch 2 it is about 88. The
  // margin of 1 allows for the part cycle at the end.
  EXPECT_NEAR(plain, 2 * 441 * 0.05, 1);
  EXPECT_NEAR(sign_changes(out), 2 * 882 * 0.05, 1);
  // The 0.1 s clip lasts 0.05 s at pitch 2, exactly the time rendered.
  EXPECT_FALSE(raised_mixer.is_playing(raised));
}

TEST(MixerPitchTone, PitchChangesTakeEffectWhilePlaying) {
  Mixer mixer;
  const int voice = mixer.play(constant(0.5f, 1.0), 0, -1, 1, 1);
  mixer.advance(0.5);
  mixer.set_pitch(voice, 2);
  // Half of the 1 s clip is left when the pitch doubles, and it now takes 0.25 s. Stopping one
  // frame short of that and then adding the frame pins the end to the exact frame.
  mixer.advance(0.25 - seconds_of(1));
  EXPECT_TRUE(mixer.is_playing(voice));
  mixer.advance(seconds_of(1));
  EXPECT_FALSE(mixer.is_playing(voice));
}

struct VolumeCase {
  float volume;
  float expected;
};

class MixerVolume : public ::testing::TestWithParam<VolumeCase> {};

TEST_P(MixerVolume, ScalesLinearlyAndClipsTheSum) {
  const VolumeCase c = GetParam();
  Mixer mixer;
  mixer.play(constant(0.5f, 0.1), 0, -1, c.volume, 1);
  const auto out = mixer.render_offline(0.01);
  for (float sample : out) ASSERT_NEAR(sample, c.expected, kTolerance);
}

// Negative volume is silence rather than an inverted signal, and volume above 1 amplifies until
// the output limit: 3 * 0.5 = 1.5 is clipped to 1.
INSTANTIATE_TEST_SUITE_P(Volumes, MixerVolume,
                         ::testing::Values(VolumeCase{1, 0.5f}, VolumeCase{0.177f, 0.0885f},
                                           VolumeCase{0, 0}, VolumeCase{-1, 0},
                                           VolumeCase{3, 1.0f}));

TEST(MixerVolumeChange, SetVolumeScalesWhatFollows) {
  Mixer mixer;
  const int voice = mixer.play(constant(0.5f, 0.1), 0, -1, 1, 1);
  EXPECT_NEAR(left(mixer.render_offline(0.01), 0), 0.5f, kTolerance);
  mixer.set_volume(voice, 0.25f);
  EXPECT_NEAR(left(mixer.render_offline(0.01), 0), 0.125f, kTolerance);
}

TEST(MixerVoices, SeveralVoicesSumAndEachEndsOnItsOwn) {
  Mixer mixer;
  const int a = mixer.play(constant(0.1f, 0.01), 0, -1, 1, 1);
  const int b = mixer.play(constant(0.2f, 0.02), 0, -1, 1, 1);
  const int c = mixer.play(constant(0.3f, 1.0), 0, -1, 1, 1);

  const auto out = mixer.render_offline(0.03);
  // The clips last 441, 882 and 44100 frames. Frame 441 is the first without a, leaving 0.2 + 0.3,
  // and frame 882 the first without b, leaving 0.3.
  EXPECT_NEAR(left(out, 0), 0.6f, kTolerance);
  EXPECT_NEAR(left(out, 441), 0.5f, kTolerance);
  EXPECT_NEAR(left(out, 882), 0.3f, kTolerance);
  EXPECT_TRUE(mixer.take_finished(a));
  EXPECT_TRUE(mixer.take_finished(b));
  EXPECT_TRUE(mixer.is_playing(c));

  mixer.play(constant(0.9f, 1.0), 0, -1, 1, 1);
  // 0.3 + 0.9 = 1.2 is clipped to 1. Once c stops, the output is the full 0.9, so clipping applies
  // to the sum and leaves the voices' own levels alone.
  EXPECT_NEAR(left(mixer.render_offline(0.01), 0), 1.0f, kTolerance);
  mixer.stop(c);
  EXPECT_NEAR(left(mixer.render_offline(0.01), 0), 0.9f, kTolerance);
}

TEST(MixerVoices, MixOverwritesTheBufferWithSilenceWhenNothingPlays) {
  Mixer mixer;
  // 64 floats are 32 stereo frames. The 7s stand for old buffer content that mix() must overwrite
  // rather than add to.
  std::vector<float> out(64, 7.0f);
  mixer.mix(out.data(), 32);
  for (float sample : out) EXPECT_EQ(sample, 0.0f);
}

TEST(MixerFinished, AnEndedVoiceReportsOnceAndAStoppedOneNever) {
  Mixer mixer;
  const auto clip = constant(0.5f, 0.1);
  const int ended = mixer.play(clip, 0, -1, 1, 1);
  const int stopped = mixer.play(clip, 0, -1, 1, 1);
  const int stopped_after_end = mixer.play(clip, 0, -1, 1, 1);
  mixer.advance(0.05);
  mixer.stop(stopped);
  EXPECT_FALSE(mixer.is_playing(stopped));
  EXPECT_EQ(mixer.position(stopped), 0.0);

  mixer.advance(0.05);
  // This voice reached its end in the advance above, but nobody has taken its finish yet. Stopping
  // it now drops that pending report, as the last check shows.
  mixer.stop(stopped_after_end);
  EXPECT_FALSE(mixer.is_playing(ended));
  EXPECT_TRUE(mixer.take_finished(ended));
  // Taking a finish consumes it, so a second call gives false.
  EXPECT_FALSE(mixer.take_finished(ended));
  EXPECT_FALSE(mixer.take_finished(stopped));
  EXPECT_FALSE(mixer.take_finished(stopped_after_end));
}

TEST(MixerFinished, IdsAreNeverReusedAndUnknownIdsAreHarmless) {
  Mixer mixer;
  const auto clip = constant(0.5f, 0.1);
  const int first = mixer.play(clip, 0, -1, 1, 1);
  mixer.stop(first);
  const int second = mixer.play(clip, 0, -1, 1, 1);
  EXPECT_NE(first, second);
  EXPECT_FALSE(mixer.is_playing(first));
  // An id that was never given out is ignored by the setters and by stop(), whereas a null clip is
  // refused with an exception.
  mixer.stop(12345);
  mixer.set_volume(12345, 1);
  mixer.set_pitch(12345, 1);
  EXPECT_FALSE(mixer.is_playing(12345));
  EXPECT_TRUE(mixer.is_playing(second));
  EXPECT_THROW(mixer.play(nullptr, 0, -1, 1, 1), std::invalid_argument);
}

// One run of a 2 s clip and the state expected after it. A loop_offset of -1 means no looping, and
// position is 0 once the voice has ended.
struct TimingCase {
  const char* name;
  double from;
  double loop_offset;
  float pitch;
  int frames;  // 60 Hz steps of virtual time
  bool playing;
  double position;
};

class MixerTiming : public ::testing::TestWithParam<TimingCase> {};

// A 2 s clip moved on by frames of virtual time, as a headless run does.
TEST_P(MixerTiming, VirtualTimeMovesVoicesAsPlayingWould) {
  const TimingCase c = GetParam();
  Mixer mixer;
  const int voice = mixer.play(constant(0.5f, 2.0), c.from, c.loop_offset, 1, c.pitch);
  for (int i = 0; i < c.frames; ++i) mixer.advance(1.0 / 60.0);

  EXPECT_EQ(mixer.is_playing(voice), c.playing);
  // A voice that is no longer playing must have a finish to report, even start_past_end, which
  // ends without any time passing.
  EXPECT_EQ(mixer.take_finished(voice), !c.playing);
  EXPECT_NEAR(mixer.position(voice), c.position, 1e-9);
}

// With looping, time past the end wraps over the 1.5 s between offset 0.5 and the end. 150 frames
// are 2.5 s, so the position is 0.5 + 0.5 = 1.0; 3720 frames are 62 s, and the 60 s past the end
// are 40 whole loops, giving 0.5. An offset beyond the clip counts as 0: 2.5 s then wraps to 0.5.
INSTANTIATE_TEST_SUITE_P(
    Cases, MixerTiming,
    ::testing::Values(TimingCase{"before_end", 0, -1, 1, 119, true, 119.0 / 60},
                      TimingCase{"at_end", 0, -1, 1, 120, false, 0},
                      TimingCase{"double_pitch_before_end", 0, -1, 2, 59, true, 118.0 / 60},
                      TimingCase{"double_pitch_at_end", 0, -1, 2, 60, false, 0},
                      TimingCase{"late_start_before_end", 1.5, -1, 1, 29, true, 1.5 + 29.0 / 60},
                      TimingCase{"late_start_at_end", 1.5, -1, 1, 30, false, 0},
                      TimingCase{"start_past_end", 3, -1, 1, 0, false, 0},
                      TimingCase{"loop_wraps_to_offset", 0, 0.5, 1, 150, true, 1.0},
                      TimingCase{"loop_at_half_pitch", 0, 0.5, 0.5f, 300, true, 1.0},
                      TimingCase{"loop_many_times", 0, 0.5, 1, 60 * 62, true, 0.5},
                      TimingCase{"start_past_end_loops", 3, 0.5, 1, 0, true, 1.5},
                      TimingCase{"loop_offset_past_end_loops_from_start", 0, 5, 1, 150, true, 0.5}),
    [](const ::testing::TestParamInfo<TimingCase>& info) { return std::string(info.param.name); });

TEST(MixerListener, HearsEveryPlayWithItsSettings) {
  Mixer mixer;
  std::vector<PlayRecord> heard;
  mixer.set_play_listener([&heard](const PlayRecord& r) { heard.push_back(r); });
  // Ten frames are far shorter than 0.25 s, so the record must carry the settings as they were
  // passed, not adjusted to the clip.
  mixer.play(ramp(10), 0.25, 1.5, 0.3f, 0.8f, "/root/Player");

  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].clip, "ramp");
  EXPECT_EQ(heard[0].from_seconds, 0.25);
  EXPECT_EQ(heard[0].loop_offset, 1.5);
  EXPECT_EQ(heard[0].volume, 0.3f);
  EXPECT_EQ(heard[0].pitch, 0.8f);
  EXPECT_EQ(heard[0].source, "/root/Player");
}

TEST(AudioClipLoad, ReadsAWavFileIntoStereoAtTheMixerRate) {
  rt::testing::TempDir dir;
  const std::filesystem::path file = dir / "stereo.wav";
  // Six values in two channels make three frames. Samples are scaled by 1 / 32768, so 16384 reads
  // as 0.5 and 32767 falls just short of 1.
  test::write_wav(file, {16384, -16384, 8192, -8192, 0, 32767}, 2, kRate);

  const auto clip = AudioClip::load_wav(file.string(), "Files/SE/stereo.wav");

  EXPECT_EQ(clip->path(), "Files/SE/stereo.wav");
  ASSERT_EQ(clip->frames(), 3);
  const std::vector<float> expected{0.5f, -0.5f, 0.25f, -0.25f, 0, 32767 / 32768.0f};
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(clip->samples()[i], expected[i], 1e-4);
}

TEST(AudioClipLoad, ConvertsMonoAndOtherRates) {
  rt::testing::TempDir dir;
  const std::filesystem::path file = dir / "mono.wav";
  // 2205 mono frames at half the mixer rate last 0.1 s, and loading must keep that length while
  // changing the frame count.
  test::write_wav(file, std::vector<int16_t>(2205, 16384), 1, kRate / 2);
  const auto from_file = AudioClip::load_wav(file.string());
  const auto from_memory =
      AudioClip::from_samples(std::vector<float>(2205, 0.5f), 1, kRate / 2, "generated");

  for (const auto& clip : {from_file, from_memory}) {
    EXPECT_NEAR(clip->length(), 0.1, 0.005);
    // Checked in the middle, away from the edges of the resampled signal. Mono input has to appear
    // equally in both channels.
    const int middle = clip->frames() / 2;
    EXPECT_NEAR(clip->samples()[middle * 2], 0.5f, 5e-3);  // resampler ripple
    EXPECT_EQ(clip->samples()[middle * 2], clip->samples()[middle * 2 + 1]);
  }
  // Without a name of its own, a clip takes the file path as its path.
  EXPECT_EQ(from_file->path(), file.string());
}

TEST(AudioClipLoad, AMissingFileThrowsNamingIt) {
  try {
    AudioClip::load_wav("/nowhere/missing.wav");
    FAIL() << "no exception";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("/nowhere/missing.wav"), std::string::npos);
  }
}

// A track streamed from its Vorbis bytes: from a start near its end, the mix reads the end, then
// carries on from the loop offset, frame for frame as the decoder reads them in order.
TEST(MixerStream, AVorbisStreamLoopsBackToItsOffsetSampleExactly) {
  const int frames = 30000;
  const int loop_frame = 11025;  // 0.25 s
  const auto bytes = test::encoded_tones(frames);
  const auto reference = test::decoded_in_order(bytes);
  const auto clip = AudioClip::from_vorbis(bytes, "Files/BGMs/tones.ogg");
  ASSERT_TRUE(clip->streamed());
  ASSERT_EQ(clip->frames(), frames);
  Mixer mixer;
  const int before_end = 500;
  mixer.play(clip, seconds_of(frames - before_end), seconds_of(loop_frame), 1, 1);

  const auto out = mixer.render_offline(seconds_of(before_end + 2000));

  for (int f = 0; f < before_end + 2000; ++f) {
    // Output frame 499 reads source frame 29999, the last one, and frame 500 reads 11025. A gap or
    // a repeated frame at the seam would shift everything after it.
    const int source = f < before_end ? frames - before_end + f : loop_frame + f - before_end;
    ASSERT_NEAR(left(out, f), reference[source][0], kTolerance) << "frame " << f;
    ASSERT_NEAR(right(out, f), reference[source][1], kTolerance) << "frame " << f;
  }
}

// Resampled and looping, a stream sounds exactly as its decoded samples played from memory.
TEST(MixerStream, AStreamMixesAsItsDecodedSamplesWould) {
  const int frames = 9000;
  const auto bytes = test::encoded_tones(frames);
  std::vector<float> decoded;
  for (const auto& frame : test::decoded_in_order(bytes))
    decoded.insert(decoded.end(), {frame[0], frame[1]});
  Mixer streamed, in_memory;
  for (Mixer* mixer : {&streamed, &in_memory}) {
    const auto clip = mixer == &streamed ? AudioClip::from_vorbis(bytes, "tones.ogg")
                                         : AudioClip::from_samples(decoded, 2, kRate, "tones");
    // At pitch 1.37 the 27000 output frames cover about 36990 source frames: the first 9000, then
    // more than four passes over the 6000 frame loop. Both mixers therefore interpolate across the
    // seam several times.
    mixer->play(clip, 0, seconds_of(3000), 0.8f, 1.37f);
  }

  const auto heard = streamed.render_offline(seconds_of(3 * frames));
  const auto expected = in_memory.render_offline(seconds_of(3 * frames));

  for (size_t i = 0; i < expected.size(); ++i) ASSERT_NEAR(heard[i], expected[i], kTolerance) << i;
}

// Unlike the WAV and in-memory samples above, which are converted to the mixer's rate, a stream
// must already have it.
TEST(MixerStream, AStreamAtAnotherRateIsRefused) {
  EXPECT_THROW(AudioClip::from_vorbis(test::encoded_tones(8000, 22050), "slow.ogg"),
               std::runtime_error);
}

}  // namespace
}  // namespace rt
