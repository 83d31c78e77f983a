/*
 * Checks the two devices that drive a Mixer. The null device logs plays and moves the mixer on by
 * the time given to advance. The SDL device leaves timing to the audio driver when one opens, and
 * otherwise falls back to silent virtual time.
 */
#include "runtime/audio/audio_device.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "runtime/audio/audio_fixtures.h"

namespace rt {
namespace {

using test::constant;

// Sixty calls add up to one second, like a game running at 60 frames per second.
void advance_frames(AudioDevice& device, int frames) {
  for (int i = 0; i < frames; ++i) device.advance(1.0 / 60.0);
}

TEST(NullAudioDevice, LogsEveryPlayInOrder) {
  Mixer mixer;
  // The device has to exist before the plays, because it learns of them by listening to the mixer.
  NullAudioDevice device(mixer);
  const auto music = AudioClip::from_samples(std::vector<float>(8, 0), 2, 44100, "Files/BGMs/a");
  const auto sound = AudioClip::from_samples(std::vector<float>(8, 0), 2, 44100, "Files/SE/b");
  mixer.play(music, 0, 12.5, 0.177f, 1, "/root/Level/BGMPlayer");
  mixer.play(sound, 0.2, -1, 0.5f, 0.5f, "/root/UI/GUIPlayer");

  ASSERT_EQ(device.log().size(), 2u);
  const PlayRecord& first = device.log()[0];
  EXPECT_EQ(first.clip, "Files/BGMs/a");
  EXPECT_EQ(first.from_seconds, 0);
  EXPECT_EQ(first.loop_offset, 12.5);
  EXPECT_EQ(first.volume, 0.177f);
  EXPECT_EQ(first.pitch, 1);
  EXPECT_EQ(first.source, "/root/Level/BGMPlayer");
  const PlayRecord& second = device.log()[1];
  EXPECT_EQ(second.clip, "Files/SE/b");
  EXPECT_EQ(second.from_seconds, 0.2);
  EXPECT_EQ(second.loop_offset, -1);
  EXPECT_EQ(second.volume, 0.5f);
  EXPECT_EQ(second.pitch, 0.5f);
  EXPECT_EQ(second.source, "/root/UI/GUIPlayer");
}

TEST(NullAudioDevice, KeepsOnlyTheLatestPlays) {
  Mixer mixer;
  NullAudioDevice device(mixer);
  const auto sound = AudioClip::from_samples(std::vector<float>(8, 0), 2, 44100, "Files/SE/b");
  for (size_t i = 0; i < NullAudioDevice::log_limit + 5; ++i)
    mixer.play(sound, static_cast<double>(i), -1, 1, 1, "/root/P");
  ASSERT_EQ(device.log().size(), NullAudioDevice::log_limit);
  // The start time doubles as a serial number. With five plays over the limit, numbers 0 to 4 have
  // been dropped and the oldest one left is 5.
  EXPECT_EQ(device.log().front().from_seconds, 5);
}

TEST(NullAudioDevice, ATwoSecondClipFinishesAfterTwoVirtualSeconds) {
  Mixer mixer;
  NullAudioDevice device(mixer);
  const int voice = mixer.play(constant(0.5f, 2.0), 0, -1, 1, 1);
  // Two seconds are 120 frames, so the voice must survive 119 and end on the last one.
  advance_frames(device, 119);
  EXPECT_TRUE(mixer.is_playing(voice));
  advance_frames(device, 1);
  EXPECT_FALSE(mixer.is_playing(voice));
  EXPECT_TRUE(mixer.take_finished(voice));
}

TEST(NullAudioDevice, StopsListeningWhenDestroyed) {
  Mixer mixer;
  { NullAudioDevice device(mixer); }
  // Would reach the freed device's log if the listener were still set.
  EXPECT_NO_THROW(mixer.play(constant(0.5f, 0.1), 0, -1, 1, 1));
}

// Sets SDL's driver variable for one scope and puts the former state back afterwards. Create it
// before the device, which picks its driver when it opens; being declared first, it is also
// destroyed last.
class ScopedAudioDriver {
 public:
  explicit ScopedAudioDriver(const char* driver) {
    // Copied at once, since the pointer from getenv may not survive the setenv that follows. If
    // the variable was not set, old_ stays empty and the destructor removes the variable.
    if (const char* old = std::getenv("SDL_AUDIODRIVER")) old_ = old;
    setenv("SDL_AUDIODRIVER", driver, 1);
  }
  ~ScopedAudioDriver() {
    if (old_.empty()) {
      unsetenv("SDL_AUDIODRIVER");
    } else {
      setenv("SDL_AUDIODRIVER", old_.c_str(), 1);
    }
  }

 private:
  std::string old_;
};

TEST(SdlAudioDevice, WithoutADeviceRunsSilentOnVirtualTime) {
  const ScopedAudioDriver driver("vesling_no_such_driver");
  Mixer mixer;
  // Capturing starts before the device is built, because the message is written by the
  // constructor.
  testing::internal::CaptureStderr();
  SdlAudioDevice device(mixer);
  const std::string said = testing::internal::GetCapturedStderr();

  EXPECT_FALSE(device.has_output());
  EXPECT_NE(said.find("running silent"), std::string::npos);
  // The first line break is also the last character, so exactly one line was printed.
  EXPECT_EQ(said.find('\n'), said.size() - 1) << said;
  const int voice = mixer.play(constant(0.5f, 1.0), 0, -1, 1, 1);
  advance_frames(device, 60);
  EXPECT_TRUE(mixer.take_finished(voice));
}

// The dummy driver pulls from the mixer on its own thread, as a sound card does.
TEST(SdlAudioDevice, OpensTheDeviceAndLeavesTimingToIt) {
  const ScopedAudioDriver driver("dummy");
  Mixer mixer;
  SdlAudioDevice device(mixer);
  ASSERT_TRUE(device.has_output());

  const int voice = mixer.play(constant(0.5f, 10.0), 0, -1, 1, 1);
  // If advance moved the mixer here, the position would jump to 5 s. The clip lasts 10 s, so the
  // voice would be playing in either case, and the position check is what tells them apart.
  device.advance(5.0);
  EXPECT_TRUE(mixer.is_playing(voice));
  EXPECT_LT(mixer.position(voice), 5.0);
  // These calls come from the test's thread while the driver's thread may be mixing the same
  // voice.
  mixer.set_volume(voice, 0.5f);
  mixer.stop(voice);
  EXPECT_FALSE(mixer.is_playing(voice));
}

}  // namespace
}  // namespace rt
