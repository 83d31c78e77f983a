#pragma once

#include <SDL2/SDL.h>

#include <deque>

#include "runtime/audio/mixer.h"

namespace rt {

// An output for a mixer. The mixer must outlive its device.
class AudioDevice {
 public:
  explicit AudioDevice(Mixer& mixer) : mixer_(mixer) {}
  virtual ~AudioDevice() = default;
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  // Called once per frame with the frame's virtual time. An output that plays nothing moves its
  // voices on here, so sounds still end and report it; a real one is driven by its hardware.
  virtual void advance(double seconds) = 0;

 protected:
  Mixer& mixer_;
};

// The default sound device at 44100 Hz stereo float. When no device can be opened the game runs
// silent, with voices timed by advance() as on the null device.
class SdlAudioDevice : public AudioDevice {
 public:
  explicit SdlAudioDevice(Mixer& mixer);
  ~SdlAudioDevice() override;

  bool has_output() const { return device_ != 0; }
  void advance(double seconds) override;

 private:
  static void fill(void* self, Uint8* stream, int bytes);

  bool subsystem_ = false;
  SDL_AudioDeviceID device_ = 0;
};

// Headless output: plays nothing, keeps a log of the latest sounds started (the oldest go once
// it holds `log_limit`, so a long headless run stays flat), and times voices by the virtual
// time it is given.
class NullAudioDevice : public AudioDevice {
 public:
  explicit NullAudioDevice(Mixer& mixer);
  ~NullAudioDevice() override;

  void advance(double seconds) override;
  static constexpr size_t log_limit = 1024;
  const std::deque<PlayRecord>& log() const { return log_; }

 private:
  std::deque<PlayRecord> log_;
};

}  // namespace rt
