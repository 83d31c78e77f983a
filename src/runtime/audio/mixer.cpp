#include "runtime/audio/mixer.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace rt {

namespace {

std::runtime_error sound_error(const std::string& what, const std::string& name) {
  return std::runtime_error(what + " '" + name + "': " + SDL_GetError());
}

std::vector<float> to_mixer_format(const Uint8* data, Uint32 bytes, SDL_AudioFormat format,
                                   int channels, int rate, const std::string& name) {
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, format, static_cast<Uint8>(channels), rate, AUDIO_F32SYS,
                        AudioClip::kChannels, AudioClip::kRate) < 0) {
    throw sound_error("cannot convert sound", name);
  }
  const Uint32 frame_bytes = SDL_AUDIO_BITSIZE(format) / 8 * channels;
  bytes -= bytes % frame_bytes;
  std::vector<Uint8> buffer(static_cast<size_t>(bytes) * cvt.len_mult);
  std::memcpy(buffer.data(), data, bytes);
  cvt.buf = buffer.data();
  cvt.len = static_cast<int>(bytes);
  if (SDL_ConvertAudio(&cvt) < 0) throw sound_error("cannot convert sound", name);
  const size_t frame_count = cvt.len_cvt / (sizeof(float) * AudioClip::kChannels);
  std::vector<float> samples(frame_count * AudioClip::kChannels);
  std::memcpy(samples.data(), buffer.data(), samples.size() * sizeof(float));
  return samples;
}

// A loop offset at or past the end would loop on nothing, so such a voice starts over instead.
double loop_start_frame(const AudioClip& clip, double loop_offset) {
  if (loop_offset < 0) return -1;
  const double frame = loop_offset * AudioClip::kRate;
  return frame < clip.frames() ? frame : 0;
}

constexpr double kEndSlack = 1e-6;

float playable_pitch(float pitch) {
  return std::max(pitch, Mixer::kMinPitch);
}

float playable_volume(float volume) {
  return std::max(volume, 0.0f);
}

}  // namespace

std::shared_ptr<const AudioClip> AudioClip::load_wav(const std::string& path, std::string name) {
  SDL_AudioSpec wav;
  Uint8* data = nullptr;
  Uint32 bytes = 0;
  if (!SDL_LoadWAV(path.c_str(), &wav, &data, &bytes)) throw sound_error("cannot read sound", path);
  const std::unique_ptr<Uint8, decltype(&SDL_FreeWAV)> owned(data, &SDL_FreeWAV);
  auto samples = to_mixer_format(data, bytes, wav.format, wav.channels, wav.freq, path);
  if (name.empty()) name = path;
  return std::shared_ptr<const AudioClip>(new AudioClip(std::move(samples), std::move(name)));
}

std::shared_ptr<const AudioClip> AudioClip::from_samples(std::vector<float> samples, int channels,
                                                         int rate, std::string name) {
  if (channels != kChannels || rate != kRate) {
    samples = to_mixer_format(reinterpret_cast<const Uint8*>(samples.data()),
                              static_cast<Uint32>(samples.size() * sizeof(float)), AUDIO_F32SYS,
                              channels, rate, name);
  }
  samples.resize(samples.size() - samples.size() % kChannels);
  return std::shared_ptr<const AudioClip>(new AudioClip(std::move(samples), std::move(name)));
}

int Mixer::play(std::shared_ptr<const AudioClip> clip, double from_seconds, double loop_offset,
                float volume, float pitch, std::string source) {
  if (!clip) throw std::invalid_argument("Mixer::play needs a clip");
  const PlayRecord record{clip->path(), from_seconds, loop_offset,
                          volume,       pitch,        std::move(source)};
  Voice voice;
  voice.frame = std::max(from_seconds, 0.0) * AudioClip::kRate;
  voice.loop_frame = loop_start_frame(*clip, loop_offset);
  voice.volume = playable_volume(volume);
  voice.pitch = playable_pitch(pitch);
  voice.clip = std::move(clip);
  int id = 0;
  {
    const std::lock_guard lock(mutex_);
    id = next_id_++;
    voice.id = id;
    // A start at or past the end wraps a looping voice and ends any other one at once.
    if (advance_voice(voice, 0)) {
      voices_.push_back(std::move(voice));
    } else {
      finished_.push_back(id);
    }
  }
  if (listener_) listener_(record);
  return id;
}

void Mixer::stop(int voice) {
  const std::lock_guard lock(mutex_);
  std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice; });
  std::erase(finished_, voice);
}

bool Mixer::is_playing(int voice) const {
  const std::lock_guard lock(mutex_);
  return find(voice) != nullptr;
}

void Mixer::set_volume(int voice, float volume) {
  const std::lock_guard lock(mutex_);
  if (Voice* v = find(voice)) v->volume = playable_volume(volume);
}

void Mixer::set_pitch(int voice, float pitch) {
  const std::lock_guard lock(mutex_);
  if (Voice* v = find(voice)) v->pitch = playable_pitch(pitch);
}

double Mixer::position(int voice) const {
  const std::lock_guard lock(mutex_);
  const Voice* v = find(voice);
  return v ? v->frame / AudioClip::kRate : 0.0;
}

bool Mixer::take_finished(int voice) {
  const std::lock_guard lock(mutex_);
  return std::erase(finished_, voice) > 0;
}

void Mixer::mix(float* out, int frames) {
  std::fill_n(out, static_cast<size_t>(frames) * AudioClip::kChannels, 0.0f);
  {
    const std::lock_guard lock(mutex_);
    retire_unless([out, frames](Voice& v) { return mix_voice(v, out, frames); });
  }
  for (int i = 0; i < frames * AudioClip::kChannels; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void Mixer::advance(double seconds) {
  const std::lock_guard lock(mutex_);
  retire_unless(
      [seconds](Voice& v) { return advance_voice(v, seconds * AudioClip::kRate * v.pitch); });
}

std::vector<float> Mixer::render_offline(double seconds) {
  const int frames = static_cast<int>(std::lround(seconds * AudioClip::kRate));
  std::vector<float> out(static_cast<size_t>(frames) * AudioClip::kChannels);
  mix(out.data(), frames);
  return out;
}

void Mixer::set_play_listener(PlayListener listener) {
  listener_ = std::move(listener);
}

bool Mixer::advance_voice(Voice& voice, double frames) {
  voice.frame += frames;
  const double end = voice.clip->frames();
  // The slack absorbs rounding in summed frame times, so a sound timed by virtual time ends on
  // the frame its length says.
  if (voice.frame < end - kEndSlack) return true;
  if (voice.loop_frame < 0 || end == 0) return false;
  const double past_end = std::max(voice.frame - end, 0.0);
  voice.frame = voice.loop_frame + std::fmod(past_end, end - voice.loop_frame);
  // Rounding in fmod must never leave the read position on the end itself.
  if (voice.frame >= end) voice.frame = voice.loop_frame;
  return true;
}

// Linear interpolation between neighbouring frames; past the last frame a looping voice reads
// on from its loop point, any other holds the last frame.
bool Mixer::mix_voice(Voice& voice, float* out, int frames) {
  const float* samples = voice.clip->samples().data();
  const int count = voice.clip->frames();
  const int wrap = voice.loop_frame >= 0 ? static_cast<int>(voice.loop_frame) : count - 1;
  for (int f = 0; f < frames; ++f) {
    const int i = static_cast<int>(voice.frame);
    const int next = i + 1 < count ? i + 1 : wrap;
    const float t = static_cast<float>(voice.frame - i);
    for (int c = 0; c < AudioClip::kChannels; ++c) {
      const float a = samples[i * AudioClip::kChannels + c];
      const float b = samples[next * AudioClip::kChannels + c];
      out[f * AudioClip::kChannels + c] += (a + (b - a) * t) * voice.volume;
    }
    if (!advance_voice(voice, voice.pitch)) return false;
  }
  return true;
}

Mixer::Voice* Mixer::find(int voice) {
  const auto it = std::find_if(voices_.begin(), voices_.end(),
                               [voice](const Voice& v) { return v.id == voice; });
  return it == voices_.end() ? nullptr : &*it;
}

const Mixer::Voice* Mixer::find(int voice) const {
  return const_cast<Mixer*>(this)->find(voice);
}

void Mixer::retire_unless(const std::function<bool(Voice&)>& keep) {
  for (size_t i = 0; i < voices_.size();) {
    if (keep(voices_[i])) {
      ++i;
    } else {
      finished_.push_back(voices_[i].id);
      voices_.erase(voices_.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
}

}  // namespace rt
