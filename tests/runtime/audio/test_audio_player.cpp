/*
 * Follows an AudioPlayer node from its settings down to the sound in the mix. The fixture
 * registers a mixer and a clip library as services on a scene tree and hooks a null device into
 * the advance phase, so stepping the tree also plays audio. Tests then look at three places: the
 * device's log for what was started, level() for what can be heard, and finished_count for the
 * signal.
 */
#include "runtime/audio/audio_player.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>

#include "runtime/audio/audio_device.h"
#include "runtime/audio/audio_fixtures.h"
#include "runtime/audio/clip_library.h"
#include "runtime/core/scene_tree.h"
#include "runtime/core/trace.h"
#include "support/temp_dir.h"

namespace rt {
namespace {

using test::left;
using test::seconds_of;

constexpr const char* kTheme = "Files/BGMs/theme.wav";  // 1 s at 0.5
constexpr const char* kBeep = "Files/SE/beep.wav";      // 0.5 s at 0.25

class AudioPlayerTest : public ::testing::Test {
 protected:
  // The clips are 16-bit files, so 16384 of 32768 plays at 0.5 and 8192 at 0.25. Once the hook is
  // in place, one tree step plays 1/60 s of sound.
  AudioPlayerTest()
      : device(mixer),
        library([this](const std::string& path) { return dir / path; }),
        tree(std::make_unique<SceneTree>()) {
    test::write_constant_wav(dir / kTheme, 16384, 1.0);
    test::write_constant_wav(dir / kBeep, 8192, 0.5);
    tree->set_service(&mixer);
    tree->set_service(&library);
    tree->add_hook(FramePhase::advance, [this](double dt) { device.advance(dt); });
    player = tree->root()->make_child<AudioPlayer>("BGMPlayer");
    player->finished.connect([this] { ++finished_count; });
  }

  // What the mix holds now; moves the voices on by one output frame.
  float level() { return left(mixer.render_offline(seconds_of(1)), 0); }

  void play_theme(double from = 0) {
    player->set_stream(kTheme);
    player->play(from);
  }

  rt::testing::TempDir dir;
  // Order matters here. The device is built on the mixer, so the mixer comes first. The tree comes
  // after the services it points to and is destroyed before them, so a player leaving the dying
  // tree can still reach the mixer.
  Mixer mixer;
  NullAudioDevice device;
  ClipLibrary library;
  std::unique_ptr<SceneTree> tree;
  AudioPlayer* player = nullptr;
  int finished_count = 0;
};

TEST_F(AudioPlayerTest, PlaysItsStreamWithItsSettingsAndNamesItselfInTheLog) {
  player->set_stream(kTheme);
  player->set_loop_offset(0.25);
  player->set_volume_linear(0.177f);
  player->set_pitch_scale(0.9f);
  player->play(0.5);

  ASSERT_EQ(device.log().size(), 1u);
  const PlayRecord& record = device.log()[0];
  EXPECT_EQ(record.clip, kTheme);
  EXPECT_EQ(record.from_seconds, 0.5);
  EXPECT_EQ(record.loop_offset, 0.25);
  EXPECT_EQ(record.volume, 0.177f);
  EXPECT_EQ(record.pitch, 0.9f);
  EXPECT_EQ(record.source, "/root/BGMPlayer");
  EXPECT_TRUE(player->is_playing());
  EXPECT_NEAR(player->playback_position(), 0.5, 1e-9);
}

TEST_F(AudioPlayerTest, EmitsFinishedOnceOnTheFrameTheSoundEnds) {
  play_theme();
  // The theme lasts 60 frames: still playing after 59, finished on the next one. The further 60
  // frames show that the signal is not repeated.
  tree->step_frames(59);
  EXPECT_TRUE(player->is_playing());
  EXPECT_EQ(finished_count, 0);

  tree->step();
  EXPECT_FALSE(player->is_playing());
  EXPECT_EQ(finished_count, 1);
  tree->step_frames(60);
  EXPECT_EQ(finished_count, 1);
}

TEST_F(AudioPlayerTest, ALoopingSoundRepeatsFromItsOffsetAndNeverFinishes) {
  player->set_loop_offset(0.5);
  play_theme();
  // 140 frames are 2.333 s. The first second reaches the end and the other 1.333 s go round the
  // 0.5 s loop, leaving 0.333 s after the loop point.
  tree->step_frames(140);
  EXPECT_TRUE(player->is_playing());
  // 1 s to the end, then 4/3 s more around the 0.5 s loop: a third of a second into it.
  EXPECT_NEAR(player->playback_position(), 0.5 + 1.0 / 3, 1e-9);
  EXPECT_EQ(finished_count, 0);
}

TEST_F(AudioPlayerTest, ItsPlaysReachTheTraceAsMusicOrSound) {
  std::ostringstream out;
  Trace trace(*tree, out);
  tree->set_service(&trace);
  player->set_loop_offset(0.25);
  play_theme();
  player->set_stream(kBeep);
  player->set_loop_offset(-1);
  player->play();
  // A clip that can't be found leaves no line in the trace, so the output holds two lines for
  // three plays. A loop offset of 0 or more marks a play as music, and -1 as a sound.
  player->set_stream("Files/BGMs/missing.wav");
  player->play();
  EXPECT_EQ(out.str(),
            "0.000 music /root/BGMPlayer Files/BGMs/theme.wav loop=0.25\n"
            "0.000 sound /root/BGMPlayer Files/SE/beep.wav\n");
  // The trace is a local and dies before the tree, so it is taken off the tree's services first.
  tree->set_service<Trace>(nullptr);
}

TEST_F(AudioPlayerTest, PlayingAgainCutsOffTheOldSoundWithoutFinished) {
  play_theme();
  tree->step_frames(30);
  player->play();
  EXPECT_NEAR(level(), 0.5f, 1e-4);  // one voice, not two
  // The first play would have ended 30 frames after the restart. Nothing is reported by frame 58,
  // and the one signal comes when the second play has run its own 60 frames.
  tree->step_frames(58);
  EXPECT_EQ(finished_count, 0);
  tree->step_frames(2);
  EXPECT_EQ(finished_count, 1);
}

TEST_F(AudioPlayerTest, ANewStreamStopsTheSoundPlaying) {
  play_theme();
  player->set_stream(kBeep);
  EXPECT_FALSE(player->is_playing());
  player->play();
  EXPECT_NEAR(level(), 0.25f, 1e-4);
  // Long enough for both clips to have ended, yet the count is 1: the beep reports its end, while
  // the theme cut off by set_stream does not.
  tree->step_frames(120);
  EXPECT_EQ(finished_count, 1);
}

TEST_F(AudioPlayerTest, StopSilencesAndNeverReportsFinished) {
  play_theme();
  tree->step_frames(10);
  player->stop();
  EXPECT_FALSE(player->is_playing());
  EXPECT_EQ(player->playback_position(), 0.0);
  EXPECT_EQ(level(), 0.0f);
  // Goes well past the point where the theme would have ended, so a late signal would show up.
  tree->step_frames(100);
  EXPECT_EQ(finished_count, 0);
}

TEST_F(AudioPlayerTest, VolumeChangesApplyWhilePlaying) {
  play_theme();
  EXPECT_NEAR(level(), 0.5f, 1e-4);
  player->set_volume_linear(0.2f);
  EXPECT_NEAR(level(), 0.1f, 1e-4);
  // Decibels convert as 10^(dB / 20), so -20 dB is 0.1 and the 0.5 clip is heard at 0.05.
  player->set_volume_db(-20);
  EXPECT_NEAR(player->volume_linear(), 0.1f, 1e-6);
  EXPECT_NEAR(level(), 0.05f, 1e-4);
}

TEST_F(AudioPlayerTest, VolumeInDecibelsHasASilenceFloor) {
  player->set_volume_db(0);
  EXPECT_NEAR(player->volume_linear(), 1.0f, 1e-6);
  player->set_volume_linear(0.5f);
  EXPECT_NEAR(player->volume_db(), -6.0206f, 1e-3);
  player->set_volume_linear(0);
  // The logarithm of 0 is minus infinity, so a volume of zero reports a fixed floor instead.
  EXPECT_EQ(player->volume_db(), AudioPlayer::kSilenceDb);
}

TEST_F(AudioPlayerTest, RaisingThePitchWhilePlayingEndsTheSoundSooner) {
  play_theme();
  tree->step_frames(30);
  // Half a second is left after 30 frames. At double speed it takes 0.25 s, or 15 frames: still
  // playing after 14, done on the next.
  player->set_pitch_scale(2);
  tree->step_frames(14);
  EXPECT_TRUE(player->is_playing());
  tree->step();
  EXPECT_EQ(finished_count, 1);
}

TEST_F(AudioPlayerTest, EmptyStreamPlaysNothing) {
  player->play();
  EXPECT_FALSE(player->is_playing());
  EXPECT_TRUE(device.log().empty());
}

TEST_F(AudioPlayerTest, PlayNeedsATreeWithAMixerAndAClipLibrary) {
  AudioPlayer loose;
  // A stream is set in both cases because an empty one plays nothing and raises no error, which
  // would hide what is being checked.
  loose.set_stream(kTheme);
  EXPECT_THROW(loose.play(), std::logic_error);

  SceneTree bare;
  auto* unserved = bare.root()->make_child<AudioPlayer>();
  unserved->set_stream(kTheme);
  EXPECT_THROW(unserved->play(), std::logic_error);
}

enum class Leave { freed, removed, tree_destroyed };

// Runs one test for three ways a playing node can leave the tree: freed, detached but still alive,
// or destroyed along with the tree.
class AudioPlayerLeaving : public AudioPlayerTest, public ::testing::WithParamInterface<Leave> {
 protected:
  void leave() {
    switch (GetParam()) {
      case Leave::freed:
        player->queue_free();
        // queue_free only marks the node, and it takes a step for it to be freed.
        tree->step();
        break;
      case Leave::removed:
        removed = tree->root()->remove_child(player);
        break;
      case Leave::tree_destroyed:
        // The player pointer dangles after this, so the test may use only the mixer, which
        // outlives the tree.
        tree.reset();
        break;
    }
  }

  // Keeps the detached node alive, so the silence must come from leaving the tree and not from the
  // node's destruction.
  std::unique_ptr<Node> removed;
};

TEST_P(AudioPlayerLeaving, FallsSilentWhenItLeavesTheTree) {
  // Loops the whole clip, so it can't fall silent just by reaching its end.
  player->set_loop_offset(0);
  play_theme();
  leave();
  EXPECT_EQ(level(), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Ways, AudioPlayerLeaving,
                         ::testing::Values(Leave::freed, Leave::removed, Leave::tree_destroyed));

TEST_F(AudioPlayerTest, DuplicateCopiesTheSettingsButNotTheSound) {
  player->set_loop_offset(0.25);
  player->set_volume_linear(0.5f);
  player->set_pitch_scale(1.5f);
  play_theme();

  // duplicate hands back an owning pointer to the base type. Releasing it into a typed one passes
  // ownership on to add_child, which returns the copy as an AudioPlayer.
  auto* copy = tree->root()->add_child(
      std::unique_ptr<AudioPlayer>(static_cast<AudioPlayer*>(player->duplicate().release())));
  EXPECT_EQ(copy->stream(), kTheme);
  EXPECT_EQ(copy->loop_offset(), 0.25);
  EXPECT_EQ(copy->volume_linear(), 0.5f);
  EXPECT_EQ(copy->pitch_scale(), 1.5f);
  EXPECT_FALSE(copy->is_playing());
  // Listeners are not copied, so the copy's ending would not raise finished_count.
  EXPECT_FALSE(copy->finished.has_connections());

  copy->play();
  EXPECT_NEAR(level(), 0.5f, 1e-4);  // two voices at half volume
  // Each player controls its own voice, so stopping the copy leaves the first one playing.
  copy->stop();
  EXPECT_TRUE(player->is_playing());
}

}  // namespace
}  // namespace rt
