/*
 * Ties one Mixer voice to a scene node. play() finds the services, starts the voice and turns
 * frame callbacks on; process() then polls for the natural end and emits the signal, while stop()
 * drops the voice silently. mixer_ is set only while the player holds a voice, so the other
 * methods test it before using voice_.
 */
#include "runtime/audio/audio_player.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "runtime/audio/clip_library.h"
#include "runtime/core/scene_tree.h"
#include "runtime/core/trace.h"

namespace rt {

namespace {

template <class T>
T& tree_service(SceneTree* tree, const char* what) {
  if (!tree) throw std::logic_error("AudioPlayer::play outside a scene tree");
  T* service = tree->service<T>();
  if (!service) throw std::logic_error(std::string("AudioPlayer::play: the tree has no ") + what);
  return *service;
}

}  // namespace

AudioPlayer::AudioPlayer(std::string name) : Node(std::move(name)) {}

AudioPlayer::AudioPlayer(const AudioPlayer& other)
    : Node(other),
      stream_(other.stream_),
      clip_(other.clip_),
      loop_offset_(other.loop_offset_),
      volume_linear_(other.volume_linear_),
      pitch_scale_(other.pitch_scale_) {
  // A copy has no voice and so no end to poll for; its own play() turns the callbacks on.
  set_frame_callbacks(false);
}

AudioPlayer::~AudioPlayer() {
  stop();
}

void AudioPlayer::set_stream(std::string resource_path) {
  stop();
  stream_ = std::move(resource_path);
  // play() reuses a clip it already holds, so keeping this one would play the old stream under the
  // new path.
  clip_.reset();
}

void AudioPlayer::set_volume_linear(float volume) {
  volume_linear_ = volume;
  if (mixer_) mixer_->set_volume(voice_, volume);
}

float AudioPlayer::volume_db() const {
  if (volume_linear_ <= 0) return kSilenceDb;
  // A volume of 1 is 0 dB and 0.1 is -20 dB; zero and below have no logarithm and were given the
  // floor above.
  return std::max(20.0f * std::log10(volume_linear_), kSilenceDb);
}

void AudioPlayer::set_volume_db(float db) {
  set_volume_linear(std::pow(10.0f, db / 20.0f));
}

void AudioPlayer::set_pitch_scale(float pitch) {
  pitch_scale_ = pitch;
  if (mixer_) mixer_->set_pitch(voice_, pitch);
}

void AudioPlayer::play(double from_seconds) {
  stop();
  if (stream_.empty()) return;
  Mixer& mixer = tree_service<Mixer>(tree(), "Mixer");
  if (!clip_) clip_ = tree_service<ClipLibrary>(tree(), "ClipLibrary").load(stream_);
  if (!clip_) return;
  voice_ = mixer.play(clip_, from_seconds, loop_offset_, volume_linear_, pitch_scale_, path());
  // Set only once the voice exists: if a step above throws, the player still counts as stopped.
  mixer_ = &mixer;
  if (tracing(tree())) trace_play();
  // Frame callbacks only while a voice plays: they report its end.
  set_frame_callbacks(true);
}

// Music is what loads from the music folder; everything else is a sound.
void AudioPlayer::trace_play() const {
  const bool music = stream_.rfind("Files/BGMs/", 0) == 0;
  std::string detail = path() + " " + stream_;
  if (music) {
    char loop[32];
    std::snprintf(loop, sizeof loop, " loop=%g", loop_offset_);
    detail += loop;
  }
  trace(tree(), music ? "music" : "sound", detail);
}

void AudioPlayer::stop() {
  // The mixer also forgets an end it has noted but not yet reported, so a sound stopped just after
  // its end emits nothing.
  if (mixer_) mixer_->stop(voice_);
  mixer_ = nullptr;
  voice_ = 0;
  set_frame_callbacks(false);
}

bool AudioPlayer::is_playing() const {
  return mixer_ && mixer_->is_playing(voice_);
}

double AudioPlayer::playback_position() const {
  return mixer_ ? mixer_->position(voice_) : 0.0;
}

void AudioPlayer::process(double /*dt*/) {
  if (!mixer_ || !mixer_->take_finished(voice_)) return;
  mixer_ = nullptr;
  voice_ = 0;
  set_frame_callbacks(false);
  // Emitted last: a handler may call play() again, and clearing the state afterwards would lose
  // the new voice.
  finished.emit();
}

void AudioPlayer::exit_tree() {
  stop();
}

}  // namespace rt
