/*
 * Brings sounds to one format, stereo float at AudioClip::kRate, and mixes the voices that play
 * them. WAV data is converted on loading, while Vorbis data stays compressed and is decoded per
 * voice. Mixer::play() makes a Voice with an id, and mix() or advance() moves it on in fractional
 * frames of its clip. A voice that ends leaves voices_ and its id waits in finished_ for
 * take_finished(). The mutex guards both lists and the next id, as SDL calls mix() from its audio
 * thread while the game uses the other methods.
 */
#include "runtime/audio/mixer.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "runtime/audio/vorbis_stream.h"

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
  // Drops an incomplete last frame: 16-bit stereo has 4 bytes a frame, so 1003 bytes become 1000.
  bytes -= bytes % frame_bytes;
  // SDL converts in place, and len_mult says how many times its input size the data may need on
  // the way.
  std::vector<Uint8> buffer(static_cast<size_t>(bytes) * cvt.len_mult);
  std::memcpy(buffer.data(), data, bytes);
  cvt.buf = buffer.data();
  cvt.len = static_cast<int>(bytes);
  if (SDL_ConvertAudio(&cvt) < 0) throw sound_error("cannot convert sound", name);
  // len_cvt is the converted length in bytes; what lies behind it in the buffer is not sound.
  const size_t frame_count = cvt.len_cvt / (sizeof(float) * AudioClip::kChannels);
  std::vector<float> samples(frame_count * AudioClip::kChannels);
  std::memcpy(samples.data(), buffer.data(), samples.size() * sizeof(float));
  return samples;
}

// A loop offset at or past the end would loop on nothing, so such a voice starts over instead.
// The offset is taken to the nearest whole frame, so a loop lands on the sample it names.
double loop_start_frame(const AudioClip& clip, double loop_offset) {
  // -1 marks a voice that plays once; advance_voice() and mix_voice() test for a negative loop
  // frame.
  if (loop_offset < 0) return -1;
  const double frame = std::round(loop_offset * AudioClip::kRate);
  // 0.5 s is frame 22050; in a clip of 20000 frames that lies past the end and becomes 0.
  return frame < clip.frames() ? frame : 0;
}

// Counted in frames, so a position a millionth of a frame short of the end counts as the end.
constexpr double kEndSlack = 1e-6;

float playable_pitch(float pitch) {
  return std::max(pitch, Mixer::kMinPitch);
}

// A negative factor would turn the wave upside down at full strength instead of making it quieter.
float playable_volume(float volume) {
  return std::max(volume, 0.0f);
}

}  // namespace

std::shared_ptr<const AudioClip> AudioClip::load_wav(const std::string& path, std::string name) {
  SDL_AudioSpec wav;
  Uint8* data = nullptr;
  Uint32 bytes = 0;
  if (!SDL_LoadWAV(path.c_str(), &wav, &data, &bytes)) throw sound_error("cannot read sound", path);
  // Frees SDL's buffer on every way out, including a throw from the conversion.
  const std::unique_ptr<Uint8, decltype(&SDL_FreeWAV)> owned(data, &SDL_FreeWAV);
  auto samples = to_mixer_format(data, bytes, wav.format, wav.channels, wav.freq, path);
  if (name.empty()) name = path;
  const int frames = static_cast<int>(samples.size() / kChannels);
  return std::shared_ptr<const AudioClip>(
      new AudioClip(std::move(samples), {}, frames, std::move(name)));
}

std::shared_ptr<const AudioClip> AudioClip::load_vorbis(const std::string& path, std::string name) {
  SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
  if (!file) throw sound_error("cannot read sound", path);
  const Sint64 size = SDL_RWsize(file);
  // A negative size means SDL could not tell it; the vector then stays empty and fails below like
  // an empty file.
  std::vector<unsigned char> bytes(size > 0 ? static_cast<size_t>(size) : 0);
  const size_t read = bytes.empty() ? 0 : SDL_RWread(file, bytes.data(), 1, bytes.size());
  SDL_RWclose(file);
  if (read != bytes.size() || bytes.empty()) throw sound_error("cannot read sound", path);
  return from_vorbis(std::move(bytes), name.empty() ? path : std::move(name));
}

std::shared_ptr<const AudioClip> AudioClip::from_vorbis(std::vector<unsigned char> bytes,
                                                        std::string name) {
  // Opened just to check the format and learn the length. Streamed sound is not resampled, so any
  // other rate would play at the wrong speed and is refused.
  const VorbisStream probe(bytes.data(), bytes.size(), name);
  if (probe.rate() != kRate || probe.channels() < 1 || probe.channels() > kChannels) {
    throw std::runtime_error("cannot stream sound '" + name +
                             "': it is not 44100 Hz mono or stereo");
  }
  const int frames = probe.frames();
  return std::shared_ptr<const AudioClip>(
      new AudioClip({}, std::move(bytes), frames, std::move(name)));
}

std::shared_ptr<const AudioClip> AudioClip::load(const std::string& path, std::string name) {
  // Only a lower-case ".ogg" ending selects Vorbis; every other path goes to the WAV loader.
  const bool vorbis = path.size() >= 4 && path.compare(path.size() - 4, 4, ".ogg") == 0;
  return vorbis ? load_vorbis(path, std::move(name)) : load_wav(path, std::move(name));
}

// Each call makes a decoder with its own read position, so several voices can play one clip at
// different places.
std::unique_ptr<VorbisStream> AudioClip::open_stream() const {
  return std::make_unique<VorbisStream>(encoded_.data(), encoded_.size(), path_);
}

std::shared_ptr<const AudioClip> AudioClip::from_samples(std::vector<float> samples, int channels,
                                                         int rate, std::string name) {
  if (channels != kChannels || rate != kRate) {
    samples = to_mixer_format(reinterpret_cast<const Uint8*>(samples.data()),
                              static_cast<Uint32>(samples.size() * sizeof(float)), AUDIO_F32SYS,
                              channels, rate, name);
  }
  // Samples already in the mixer's format skip the conversion, so a half frame is cut here: 5
  // samples give 2 frames.
  samples.resize(samples.size() - samples.size() % kChannels);
  const int frames = static_cast<int>(samples.size() / kChannels);
  return std::shared_ptr<const AudioClip>(
      new AudioClip(std::move(samples), {}, frames, std::move(name)));
}

int Mixer::play(std::shared_ptr<const AudioClip> clip, double from_seconds, double loop_offset,
                float volume, float pitch, std::string source) {
  if (!clip) throw std::invalid_argument("Mixer::play needs a clip");
  // Keeps the request as the caller gave it, before volume and pitch are limited and before clip
  // and source are moved from.
  const PlayRecord record{clip->path(), from_seconds, loop_offset,
                          volume,       pitch,        std::move(source)};
  Voice voice;
  voice.frame = std::max(from_seconds, 0.0) * AudioClip::kRate;
  voice.loop_frame = loop_start_frame(*clip, loop_offset);
  voice.volume = playable_volume(volume);
  voice.pitch = playable_pitch(pitch);
  // Opened before the lock is taken, so the audio thread does not wait for it.
  if (clip->streamed()) voice.stream = clip->open_stream();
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
  // Called after the lock is released, so a slow listener does not hold up mix().
  if (listener_) listener_(record);
  return id;
}

void Mixer::stop(int voice) {
  const std::lock_guard lock(mutex_);
  std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice; });
  // The voice may have ended already with its id still waiting here; removing it keeps a stopped
  // sound from being reported as finished.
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
  // A place in the clip, not time played: one second at pitch 2 gives 2.0, and a loop moves it
  // back.
  return v ? v->frame / AudioClip::kRate : 0.0;
}

bool Mixer::take_finished(int voice) {
  const std::lock_guard lock(mutex_);
  // Takes the id out as it reports it, so each end is reported once.
  return std::erase(finished_, voice) > 0;
}

void Mixer::mix(float* out, int frames) {
  std::fill_n(out, static_cast<size_t>(frames) * AudioClip::kChannels, 0.0f);
  {
    const std::lock_guard lock(mutex_);
    retire_unless([out, frames](Voice& v) { return mix_voice(v, out, frames); });
  }
  // Limits the sum, not each voice: 0.8 and 0.6 add up to 1.4 and become 1, while 0.8 and -0.6
  // still give 0.2. The lock is not needed, as only the caller's buffer is touched.
  for (int i = 0; i < frames * AudioClip::kChannels; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void Mixer::advance(double seconds) {
  const std::lock_guard lock(mutex_);
  // Covers the distance mix() would for the same time: a sixtieth of a second at pitch 1 is 735
  // frames.
  retire_unless(
      [seconds](Voice& v) { return advance_voice(v, seconds * AudioClip::kRate * v.pitch); });
}

std::vector<float> Mixer::render_offline(double seconds) {
  const int frames = static_cast<int>(std::lround(seconds * AudioClip::kRate));
  std::vector<float> out(static_cast<size_t>(frames) * AudioClip::kChannels);
  // Uses the live voices, so they move on and end as on a device, and a second call carries on
  // where this one stopped.
  mix(out.data(), frames);
  return out;
}

void Mixer::set_play_listener(PlayListener listener) {
  // Stored without the mutex, and play() reads it without one too, so both belong on the same
  // thread.
  listener_ = std::move(listener);
}

// Returns false when the voice is over. After true, voice.frame is below the clip's length, which
// mix_voice() needs to index the clip.
bool Mixer::advance_voice(Voice& voice, double frames) {
  voice.frame += frames;
  const double end = voice.clip->frames();
  // The slack absorbs rounding in summed frame times, so a sound timed by virtual time ends on
  // the frame its length says.
  if (voice.frame < end - kEndSlack) return true;
  if (voice.loop_frame < 0 || end == 0) return false;
  // Within the slack the position can still be just short of the end, which would make this
  // negative.
  const double past_end = std::max(voice.frame - end, 0.0);
  // A clip of 1000 frames looping from 400 repeats 600 frames: position 1650 is 650 past the end,
  // fmod leaves 50, and the voice goes on at 450.
  voice.frame = voice.loop_frame + std::fmod(past_end, end - voice.loop_frame);
  // Rounding in fmod must never leave the read position on the end itself.
  if (voice.frame >= end) voice.frame = voice.loop_frame;
  return true;
}

// Linear interpolation between neighbouring frames; past the last frame a looping voice reads
// on from its loop point, any other holds the last frame.
bool Mixer::mix_voice(Voice& voice, float* out, int frames) {
  const int count = voice.clip->frames();
  const int wrap = voice.loop_frame >= 0 ? static_cast<int>(voice.loop_frame) : count - 1;
  for (int f = 0; f < frames; ++f) {
    const int i = static_cast<int>(voice.frame);
    const int next = i + 1 < count ? i + 1 : wrap;
    // The fraction between two frames: position 10.25 takes three quarters of frame 10 and one
    // quarter of frame 11.
    const float t = static_cast<float>(voice.frame - i);
    const std::array<float, 2> a = read_frame(voice, i);
    // On a whole frame the next one adds nothing; skipping it keeps a stream reading in order.
    const std::array<float, 2> b = t > 0 ? read_frame(voice, next) : a;
    for (int c = 0; c < AudioClip::kChannels; ++c)
      out[f * AudioClip::kChannels + c] += (a[c] + (b[c] - a[c]) * t) * voice.volume;
    // The pitch is the step per output frame. A voice that ends inside the buffer adds nothing to
    // the rest, which mix() has already filled with silence.
    if (!advance_voice(voice, voice.pitch)) return false;
  }
  return true;
}

std::array<float, 2> Mixer::read_frame(Voice& voice, int index) {
  // A streamed clip has no decoded samples, so its frames must come from the voice's own decoder.
  if (voice.stream) return voice.stream->frame(index);
  const float* frame =
      voice.clip->samples().data() + static_cast<size_t>(index) * AudioClip::kChannels;
  return {frame[0], frame[1]};
}

// Callers hold the mutex, and may use the pointer only until voices_ changes.
Mixer::Voice* Mixer::find(int voice) {
  const auto it = std::find_if(voices_.begin(), voices_.end(),
                               [voice](const Voice& v) { return v.id == voice; });
  return it == voices_.end() ? nullptr : &*it;
}

const Mixer::Voice* Mixer::find(int voice) const {
  return const_cast<Mixer*>(this)->find(voice);
}

void Mixer::retire_unless(const std::function<bool(Voice&)>& keep) {
  // After an erase the next voice has moved into slot i, so i stays put; each voice is passed to
  // keep exactly once, which matters because keep also moves it on.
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
