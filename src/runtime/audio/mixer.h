#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace rt {

// Decoded sound, always interleaved stereo float at the mixer's rate so mixing never converts.
class AudioClip {
 public:
  static constexpr int kRate = 44100;
  static constexpr int kChannels = 2;

  // Named by `name`, or by the file path when that is empty. Throws std::runtime_error naming
  // the file when it cannot be read or converted.
  static std::shared_ptr<const AudioClip> load_wav(const std::string& path, std::string name = {});
  // Interleaved float samples in any channel count and rate, converted on the way in.
  static std::shared_ptr<const AudioClip> from_samples(std::vector<float> samples, int channels,
                                                       int rate, std::string name);

  // The resource path the clip was loaded by (a file path, or a made-up name for generated sound).
  const std::string& path() const { return path_; }
  const std::vector<float>& samples() const { return samples_; }
  int frames() const { return static_cast<int>(samples_.size() / kChannels); }
  double length() const { return static_cast<double>(frames()) / kRate; }

 private:
  AudioClip(std::vector<float> samples, std::string path)
      : samples_(std::move(samples)), path_(std::move(path)) {}

  std::vector<float> samples_;
  std::string path_;
};

// What a voice was started with, as handed to the play listener.
struct PlayRecord {
  std::string clip;
  double from_seconds = 0;
  double loop_offset = -1;
  float volume = 1;
  float pitch = 1;
  std::string source;
};

// Sums any number of voices into a stereo float buffer. Every call locks one mutex, so the
// audio thread's mix() and the game thread's control calls can interleave safely.
class Mixer {
 public:
  static constexpr float kMinPitch = 0.01f;

  using PlayListener = std::function<void(const PlayRecord&)>;

  // Starts a voice at from_seconds. With loop_offset >= 0 the voice jumps back there each time
  // it reaches the end; negative means it ends once. `source` only labels the play for listeners.
  // The returned id is never reused.
  int play(std::shared_ptr<const AudioClip> clip, double from_seconds, double loop_offset,
           float volume, float pitch, std::string source = {});
  void stop(int voice);
  bool is_playing(int voice) const;
  void set_volume(int voice, float volume);
  void set_pitch(int voice, float pitch);
  // Seconds into the clip; 0 for a voice that is not playing.
  double position(int voice) const;
  // True once for a voice that reached its end by itself (a stopped voice never reports).
  bool take_finished(int voice);

  // Overwrites `frames` stereo frames of `out`.
  void mix(float* out, int frames);
  // Moves every voice on by `seconds` without producing sound, for outputs that play nothing.
  void advance(double seconds);
  std::vector<float> render_offline(double seconds);

  // Called on the game thread for every play, after the voice has started.
  void set_play_listener(PlayListener listener);

 private:
  struct Voice {
    int id = 0;
    std::shared_ptr<const AudioClip> clip;
    double frame = 0;
    double loop_frame = -1;
    float volume = 1;
    float pitch = 1;
  };

  // Moves the read position on by `frames` clip frames, wrapping a looping voice; false once a
  // voice has ended.
  static bool advance_voice(Voice& voice, double frames);
  static bool mix_voice(Voice& voice, float* out, int frames);

  Voice* find(int voice);
  const Voice* find(int voice) const;
  // Drops the voices for which `keep` returns false and notes them as finished. Lock held.
  void retire_unless(const std::function<bool(Voice&)>& keep);

  mutable std::mutex mutex_;
  std::vector<Voice> voices_;
  std::vector<int> finished_;
  int next_id_ = 1;
  PlayListener listener_;
};

}  // namespace rt
