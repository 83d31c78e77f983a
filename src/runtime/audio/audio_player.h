#pragma once

#include <memory>
#include <string>

#include "runtime/audio/mixer.h"
#include "runtime/core/node.h"
#include "runtime/core/signal.h"

namespace rt {

// Plays one sound at a time through the tree's Mixer, loading it through the tree's
// ClipLibrary. The Mixer must outlive the tree: a player stops its sound when it leaves the
// tree or dies.
class AudioPlayer : public Node {
 public:
  // The volume floor of volume_db(), low enough to be silence.
  static constexpr float kSilenceDb = -80.0f;

  explicit AudioPlayer(std::string name = "AudioPlayer");
  // Copies the settings, not the sound that is playing.
  AudioPlayer(const AudioPlayer& other);
  ~AudioPlayer() override;

  // Emitted on the game thread, in the first process step after the sound reached its end by
  // itself. A stopped or replaced sound does not emit it.
  Signal<> finished;

  const std::string& stream() const { return stream_; }
  // Takes a resource path; stops the sound that is playing.
  void set_stream(std::string resource_path);

  // Seconds from which the sound repeats after its end; negative plays it once. Read by play().
  double loop_offset() const { return loop_offset_; }
  void set_loop_offset(double seconds) { loop_offset_ = seconds; }

  float volume_linear() const { return volume_linear_; }
  void set_volume_linear(float volume);
  float volume_db() const;
  void set_volume_db(float db);

  float pitch_scale() const { return pitch_scale_; }
  void set_pitch_scale(float pitch);

  // Starts the stream from `from_seconds`, cutting off the sound this player was playing.
  // Needs the player inside a tree that offers a Mixer and a ClipLibrary.
  void play(double from_seconds = 0);
  void stop();
  bool is_playing() const;
  // Seconds into the stream; 0 when nothing plays.
  double playback_position() const;

  void process(double dt) override;
  // The mixer times the sound across the clock's jumps; the end is reported at the next frame.
  bool needs_every_frame() const override { return false; }
  void exit_tree() override;

 protected:
  std::unique_ptr<Node> clone() const override { return std::make_unique<AudioPlayer>(*this); }

 private:
  void trace_play() const;

  std::string stream_;
  std::shared_ptr<const AudioClip> clip_;
  double loop_offset_ = -1;
  float volume_linear_ = 1;
  float pitch_scale_ = 1;
  Mixer* mixer_ = nullptr;
  int voice_ = 0;
};

}  // namespace rt
