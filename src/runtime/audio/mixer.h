#pragma once

#include <array>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "runtime/audio/vorbis_stream.h"

namespace rt {

// A sound at the mixer's rate in stereo, so mixing never converts: decoded to interleaved floats
// (effects), or kept as Ogg Vorbis bytes that every voice playing it decodes as it goes (music).
class AudioClip {
 public:
  static constexpr int kRate = 44100;
  static constexpr int kChannels = 2;

  // Named by `name`, or by the file path when that is empty. Throws std::runtime_error naming
  // the file when it cannot be read or converted.
  static std::shared_ptr<const AudioClip> load_wav(const std::string& path, std::string name = {});
  // An Ogg Vorbis file at the mixer's rate, mono or stereo; named and failing as load_wav().
  static std::shared_ptr<const AudioClip> load_vorbis(const std::string& path,
                                                      std::string name = {});
  static std::shared_ptr<const AudioClip> from_vorbis(std::vector<unsigned char> bytes,
                                                      std::string name);
  // By the file's extension: ".ogg" streams, anything else is read as WAV.
  static std::shared_ptr<const AudioClip> load(const std::string& path, std::string name = {});
  // Interleaved float samples in any channel count and rate, converted on the way in.
  static std::shared_ptr<const AudioClip> from_samples(std::vector<float> samples, int channels,
                                                       int rate, std::string name);

  // The resource path the clip was loaded by (a file path, or a made-up name for generated sound).
  const std::string& path() const { return path_; }
  // The decoded samples; empty for a streamed clip.
  const std::vector<float>& samples() const { return samples_; }
  bool streamed() const { return !encoded_.empty(); }
  // A new decoder over the clip's Vorbis bytes; the clip must outlive it.
  std::unique_ptr<VorbisStream> open_stream() const;
  int frames() const { return frames_; }
  double length() const { return static_cast<double>(frames()) / kRate; }

 private:
  AudioClip(std::vector<float> samples, std::vector<unsigned char> encoded, int frames,
            std::string path)
      : samples_(std::move(samples)),
        encoded_(std::move(encoded)),
        frames_(frames),
        path_(std::move(path)) {}

  std::vector<float> samples_;
  std::vector<unsigned char> encoded_;
  int frames_ = 0;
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
    std::unique_ptr<VorbisStream> stream;  // a streamed clip's own decoder
    double frame = 0;
    double loop_frame = -1;
    float volume = 1;
    float pitch = 1;
  };

  // Moves the read position on by `frames` clip frames, wrapping a looping voice; false once a
  // voice has ended.
  static bool advance_voice(Voice& voice, double frames);
  static bool mix_voice(Voice& voice, float* out, int frames);
  static std::array<float, 2> read_frame(Voice& voice, int index);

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
