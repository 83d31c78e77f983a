/*
 * Renders a song into interleaved stereo floats. For the intro and then the loop, render_section
 * walks the placed patterns and hands every event of each channel to render_event, which works out
 * its span, volume and pan. Pitched events go on to render_note and drum events to render_hit, and
 * both add into the section's shared Stereo buffer, so overlapping sounds mix by summing.
 * render_song joins the two sections and applies one gain at the end, when the loudness of the
 * whole is known.
 */
#include "music_synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "synth.h"

namespace asset_gen {

namespace {

constexpr double kTau = 6.283185307179586;
// The loudness every song is brought to before its own volume, and the ceiling of its peaks.
constexpr double kTargetRms = 0.16;
constexpr double kPeakCeiling = 0.95;
// A hit cut short by the end of its section fades over this many samples.
constexpr int kCutFade = 220;

// Note 69 is 440 Hz and 12 semitones double it, so 81 gives 880 Hz. The note is a double so that
// detuned layers can fall between semitones.
double midi_hz(double note) {
  return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

int to_frame(double seconds) {
  return static_cast<int>(std::lround(seconds * kSampleRate));
}

struct Stereo {
  std::vector<double> left, right;

  explicit Stereo(int frames) : left(frames, 0.0), right(frames, 0.0) {}
  int frames() const { return static_cast<int>(left.size()); }
};

// Equal-power gains for a pan in [-1, 1].
std::array<double, 2> pan_gains(double pan) {
  // The angle runs from 0 to a quarter turn: pan -1 gives gains 1 and 0, pan 0 gives about 0.707
  // on both sides. The squares add up to 1, which keeps the power even across the field.
  const double angle = (pan + 1.0) * kTau / 8.0;
  return {std::cos(angle), std::sin(angle)};
}

// One sounding pitch of an instrument: a wave, an FM pair or a wavetable, with its own phases.
class Tone {
 public:
  explicit Tone(const Instrument& in) : in_(in), oscillator_(in.wave, in.duty) {}

  double next(double hz, double t) {
    switch (in_.timbre) {
      case Timbre::kFm: {
        // With fm_decay set, the modulation depth dies away exponentially, so the tone moves
        // towards a plain sine as the note goes on.
        const double index =
            in_.fm_decay > 0.0 ? in_.fm_index * std::exp(-t / in_.fm_decay) : in_.fm_index;
        const double value = std::sin(kTau * carrier_ + index * std::sin(kTau * modulator_));
        // Phases are kept in cycles and advanced by the current pitch, so vibrato or an arpeggio
        // can change hz between samples without a jump in the wave.
        carrier_ = std::fmod(carrier_ + hz / kSampleRate, 1.0);
        modulator_ = std::fmod(modulator_ + hz * in_.fm_ratio / kSampleRate, 1.0);
        return value;
      }
      case Timbre::kTable: {
        // The phase stays below 1, which keeps the index inside the table: phase 0.5 in a table of
        // 32 reads entry 16. The table must have at least one entry.
        const double value = in_.table[static_cast<std::size_t>(carrier_ * in_.table.size())];
        carrier_ = std::fmod(carrier_ + hz / kSampleRate, 1.0);
        return value;
      }
      default:
        return oscillator_.next(hz);
    }
  }

 private:
  // Held by reference, so the instrument must outlive the tone.
  const Instrument& in_;
  Oscillator oscillator_;
  double carrier_ = 0.0;
  double modulator_ = 0.0;
};

// Attack, decay to the sustain level, and a release that ends with the note.
class Envelope {
 public:
  Envelope(const Instrument& in, double length) : in_(in) {
    // Attack and release last at least 2 ms, so that a note does not click on or off.
    attack_ = std::max(in.attack, 0.002);
    const double release = std::min(std::max(in.release, 0.002), length);
    // The release starts at the gate point, or earlier if it would otherwise run past the end.
    // With length 0.5, gate 0.8 and release 0.2, the gate point is 0.4 but the release begins at
    // 0.3.
    release_at_ = std::max(0.0, std::min(length * in.gate, length - release));
    // The tiny floor keeps the division in at() defined when the note has no length.
    release_ = std::max(std::min(release, length - release_at_), 1e-6);
  }

  double at(double t) const {
    if (t < release_at_) return held(t);
    // Fades from the level reached at release_at_, not from the sustain level, so a note let go
    // during its attack or decay does not jump.
    return held(release_at_) * std::max(0.0, 1.0 - (t - release_at_) / release_);
  }

 private:
  double held(double t) const {
    const double rise = std::min(1.0, t / attack_);
    // Without a decay the note stays at full level after the attack, and the sustain level is not
    // used.
    if (in_.decay <= 0.0) return rise;
    const double fall = std::exp(-std::max(0.0, t - attack_) / in_.decay);
    // The decay is a time constant: with sustain 0.5 the level is about 0.68 one decay time after
    // the attack.
    return rise * (in_.sustain + (1.0 - in_.sustain) * fall);
  }

  const Instrument& in_;
  double attack_ = 0.002;
  double release_at_ = 0.0;
  double release_ = 1e-6;
};

double vibrato_semitones(const Instrument& in, double t) {
  if (in.vibrato <= 0.0 || t < in.vibrato_delay) return 0.0;
  // The depth grows over a quarter of a second and the sine starts from zero at the delay, so the
  // pitch does not jump when the vibrato sets in.
  const double fade_in = std::min(1.0, (t - in.vibrato_delay) / 0.25);
  return in.vibrato * fade_in * std::sin(kTau * in.vibrato_rate * (t - in.vibrato_delay));
}

// Where a note or hit sounds, in frames of its section, and how loud and where across.
struct Placed {
  int start = 0;
  int frames = 0;
  double volume = 1.0;
  double pan = 0.0;
};

void render_note(Stereo& out, const Placed& at, const Instrument& in, std::vector<int> notes) {
  const double length = static_cast<double>(at.frames) / kSampleRate;
  const Envelope envelope(in, length);
  const bool arpeggio = in.arp > 0.0 && notes.size() > 1;
  // One tone per sounding pitch: the arpeggio's single tone, or each note of a stacked chord,
  // each doubled slightly sharp when the instrument is detuned.
  const std::size_t voices = arpeggio ? 1 : notes.size();
  const int layers = in.detune > 0.0 ? 2 : 1;
  std::vector<Tone> tones;
  for (std::size_t i = 0; i < voices * layers; ++i) tones.emplace_back(in);
  // Dividing by the root of the tone count keeps chords from growing much louder than single
  // notes: three notes in two layers are six tones, each at about 0.41 of the volume.
  const double gain = at.volume / std::sqrt(static_cast<double>(voices * layers));
  const auto [left, right] = pan_gains(at.pan);
  // Pitches change only with the vibrato: the note and layer frequencies are worked out once.
  std::vector<double> base(notes.size() * layers);
  for (std::size_t n = 0; n < notes.size(); ++n) {
    // detune is in hundredths of a semitone, added to layer 1 only: 10 raises it by 0.1 semitone.
    for (int layer = 0; layer < layers; ++layer)
      base[n * layers + layer] = midi_hz(notes[n] + layer * in.detune / 100.0);
  }
  for (int i = 0; i < at.frames && at.start + i < out.frames(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    const double bend = in.vibrato > 0.0 ? std::exp2(vibrato_semitones(in, t) / 12.0) : 1.0;
    // Each arpeggio note lasts in.arp seconds, then the list repeats: with 0.05 and three notes, t
    // = 0.12 plays the third note and t = 0.16 the first again.
    const std::size_t arp_note = arpeggio ? static_cast<std::size_t>(t / in.arp) % notes.size() : 0;
    double value = 0.0;
    for (std::size_t v = 0; v < voices; ++v) {
      const std::size_t note = arpeggio ? arp_note : v;
      for (int layer = 0; layer < layers; ++layer)
        value += tones[v * layers + layer].next(base[note * layers + layer] * bend, t);
    }
    const double sample = value * gain * envelope.at(t);
    out.left[at.start + i] += sample * left;
    out.right[at.start + i] += sample * right;
  }
}

// The drum kits, each piece a one-shot sound in the sound effects' own form.
Sound kit_piece(KitStyle style, char piece) {
  auto voice = [](Wave wave, double pitch, double to, double length, double volume, double decay) {
    Voice v;
    v.wave = wave;
    v.pitches = {pitch};
    v.sweep_to = to;
    v.length = length;
    v.volume = volume;
    v.decay = decay;
    v.attack = 0.001;
    v.release = 0.01;
    v.step = length;
    return v;
  };
  const bool retro = style == KitStyle::kRetro;
  const Wave hiss = Wave::kNoise;
  // The closed form 'h' and the longer 'o' use metallic noise in the retro kit and plain noise in
  // the studio kit.
  const Wave ring = retro ? Wave::kMetalNoise : Wave::kNoise;
  switch (piece) {
    case 'k':
      if (retro) return {{voice(hiss, 900, 120, 0.12, 0.7, 0.04)}};
      return {
          {voice(Wave::kSine, 150, 42, 0.3, 1.0, 0.09), voice(hiss, 6000, 0, 0.012, 0.2, 0.004)}};
    case 's':
      if (retro) return {{voice(hiss, 5000, 2500, 0.16, 0.5, 0.06)}};
      return {{voice(hiss, 8000, 3000, 0.2, 0.45, 0.06),
               voice(Wave::kTriangle, 200, 140, 0.08, 0.4, 0.03)}};
    case 'h':
      return {{voice(ring, retro ? 22000 : 16000, 0, 0.05, 0.22, 0.014)}};
    case 'o':
      return {{voice(ring, retro ? 18000 : 14000, 0, 0.28, 0.2, 0.1)}};
    case 'c':
      return {{voice(hiss, 11000, 7000, 1.1, 0.32, 0.35)}};
    case 't':
      if (retro) return {{voice(hiss, 1400, 400, 0.18, 0.55, 0.07)}};
      return {{voice(Wave::kSine, 120, 70, 0.32, 0.75, 0.11)}};
    default: {  // 'p', a clap: two quick bursts
      Sound clap{{voice(hiss, 5500, 0, 0.14, 0.4, 0.045)}};
      // The short burst is added last but plays first: it starts at 0 with length 0.012, and the
      // longer voice at the front starts at 0.012, just as it ends.
      clap.voices.push_back(voice(hiss, 5000, 0, 0.012, 0.3, 0.006));
      clap.voices.back().at = 0.0;
      clap.voices.front().at = 0.012;
      return clap;
    }
  }
}

// Every piece of both kits, rendered once and then only read, so songs can render at once.
const std::vector<float>& kit_samples(KitStyle style, char piece) {
  // Initialising a local static is thread-safe in C++, so songs rendered on several threads wait
  // for the first one to fill the map and then share it.
  static const auto rendered = [] {
    std::map<std::pair<KitStyle, char>, std::vector<float>> kits;
    for (KitStyle kit : {KitStyle::kStudio, KitStyle::kRetro}) {
      for (char p : kKitLetters) kits[{kit, p}] = render_sound(kit_piece(kit, p));
    }
    return kits;
  }();
  // A letter that is not in kKitLetters makes at() throw std::out_of_range.
  return rendered.at({style, piece});
}

void render_hit(Stereo& out, const Placed& at, KitStyle style, char piece) {
  const auto& samples = kit_samples(style, piece);
  // A hit rings for its full sample length whatever at.frames says; only the end of the section
  // cuts it short.
  const int natural_end = at.start + static_cast<int>(samples.size());
  const int end = std::min(natural_end, out.frames());
  const bool cut = natural_end > out.frames();
  const auto [left, right] = pan_gains(at.pan);
  for (int i = at.start; i < end; ++i) {
    // The fade counts back from the end: 110 frames before it the factor is 0.5, and the last
    // frame gets 1/220. A hit that fits is left as it is.
    const double fade = cut ? std::min(1.0, static_cast<double>(end - i) / kCutFade) : 1.0;
    const double sample = samples[i - at.start] * at.volume * fade;
    out.left[i] += sample * left;
    out.right[i] += sample * right;
  }
}

void render_event(Stereo& out, const Song& song, const Instrument& in, const NoteEvent& event,
                  double start, int transpose, bool echo) {
  const double step = song.step_seconds();
  const double delay = echo ? in.echo_steps * step : 0.0;
  Placed at;
  at.start = to_frame(start + delay);
  // An echo can be delayed past the end of the section; it is dropped, not carried into the next
  // one.
  if (at.start >= out.frames()) return;
  // The end is rounded from its absolute time, not from the length alone, so rounding errors do
  // not build up between notes.
  at.frames = std::min(to_frame(start + delay + event.length * step), out.frames()) - at.start;
  at.volume = in.volume * event.velocity * (echo ? in.echo_volume : 1.0);
  // The echo sounds on the opposite side from its note.
  at.pan = echo ? -in.pan : in.pan;
  // Hits leave before the transposition below, so a transposed placement moves pitched notes but
  // keeps its drums.
  if (in.timbre == Timbre::kKit) {
    render_hit(out, at, in.kit, event.drum);
    return;
  }
  std::vector<int> notes = event.notes;
  for (int& n : notes) n += transpose;
  render_note(out, at, in, std::move(notes));
}

Stereo render_section(const Song& song, const std::vector<Placement>& section) {
  Stereo out(to_frame(song.section_steps(section) * song.step_seconds()));
  int offset = 0;
  for (const auto& placement : section) {
    const Pattern& pattern = song.patterns[placement.pattern];
    for (std::size_t c = 0; c < song.channels.size(); ++c) {
      const Instrument& in = song.channels[c].instrument;
      // Events are stored by channel, so c must index the pattern's events and the song's channels
      // alike.
      for (const NoteEvent& event : pattern.events[c]) {
        // Event steps count from the start of their pattern; offset holds the steps of the
        // placements before it.
        const double start = (offset + event.step) * song.step_seconds();
        render_event(out, song, in, event, start, placement.transpose, false);
        if (in.echo_steps > 0) render_event(out, song, in, event, start, placement.transpose, true);
      }
    }
    offset += pattern.steps;
  }
  return out;
}

}  // namespace

RenderedSong render_song(const Song& song) {
  const Stereo intro = render_section(song, song.intro);
  const Stereo loop = render_section(song, song.loop);
  RenderedSong result;
  // The intro's samples come first, so its length in frames is where the loop begins: two seconds
  // give frame 88200, which is sample 176400 in the interleaved data.
  result.loop_frame = song.loop.empty() ? -1 : intro.frames();
  double peak = 0.0, power = 0.0;
  for (const Stereo* part : {&intro, &loop}) {
    for (int i = 0; i < part->frames(); ++i) {
      for (double s : {part->left[i], part->right[i]}) {
        result.samples.push_back(static_cast<float>(s));
        peak = std::max(peak, std::abs(s));
        power += s * s;
      }
    }
  }
  // A silent or empty song returns here, before its zero level would be used as a divisor.
  if (peak == 0.0) return result;
  const double rms = std::sqrt(power / result.samples.size());
  // The smaller gain wins. At volume 1, an RMS of 0.08 asks for 2, but a peak of 0.5 allows only
  // 1.9, so the song ends up a little quieter with its peak at 0.95.
  const double gain = std::min(song.volume * kTargetRms / rms, kPeakCeiling / peak);
  for (float& s : result.samples) s = static_cast<float>(s * gain);
  return result;
}

}  // namespace asset_gen
