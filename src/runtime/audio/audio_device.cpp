/*
 * Drives a Mixer in one of two ways: SDL's callback pulls samples through mix(), or advance()
 * moves the voices on by game time without sound. SdlAudioDevice falls back to the second when no
 * device opened, so its voices are never moved by both.
 */
#include "runtime/audio/audio_device.h"

#include <cstdio>

namespace rt {

namespace {

// Short enough that music changes are heard within a frame or two.
constexpr Uint16 kBufferFrames = 1024;

}  // namespace

SdlAudioDevice::SdlAudioDevice(Mixer& mixer) : AudioDevice(mixer) {
  subsystem_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  if (subsystem_) {
    SDL_AudioSpec want{};
    want.freq = AudioClip::kRate;
    want.format = AUDIO_F32SYS;
    want.channels = AudioClip::kChannels;
    want.samples = kBufferFrames;
    want.callback = &SdlAudioDevice::fill;
    want.userdata = this;
    // No changes allowed: SDL converts to whatever the hardware takes.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
  }
  if (device_ == 0) {
    std::fprintf(stderr, "audio: no sound device (%s), running silent\n", SDL_GetError());
    return;
  }
  // SDL opens a device paused; fill() is called only from here on.
  SDL_PauseAudioDevice(device_, 0);
}

SdlAudioDevice::~SdlAudioDevice() {
  // Once this returns SDL no longer calls fill() with this object.
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::advance(double seconds) {
  if (!has_output()) mixer_.advance(seconds);
}

void SdlAudioDevice::fill(void* self, Uint8* stream, int bytes) {
  // 1024 stereo float frames arrive as 8192 bytes, 8 to a frame.
  const int frames = bytes / static_cast<int>(sizeof(float) * AudioClip::kChannels);
  static_cast<SdlAudioDevice*>(self)->mixer_.mix(reinterpret_cast<float*>(stream), frames);
}

NullAudioDevice::NullAudioDevice(Mixer& mixer) : AudioDevice(mixer) {
  mixer_.set_play_listener([this](const PlayRecord& record) {
    if (log_.size() == log_limit) log_.pop_front();
    log_.push_back(record);
  });
}

NullAudioDevice::~NullAudioDevice() {
  // The listener holds `this` and writes to log_, so it must go before they do.
  mixer_.set_play_listener(nullptr);
}

void NullAudioDevice::advance(double seconds) {
  mixer_.advance(seconds);
}

}  // namespace rt
