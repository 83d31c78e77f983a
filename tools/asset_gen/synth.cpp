/*
 * Reads a sound as one voice per line and renders the voices into a single mono buffer. Parsing
 * settles what rendering relies on: each voice has a pitch, a length above 0 and a step above 0.
 * For every sample, the voice's own time gives a pitch for its oscillator and an envelope for its
 * level, and overlapping voices are summed without limiting. The note-name parser is shared with
 * the score reader.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>

#include "text_source.h"

namespace asset_gen {

namespace {

constexpr double kTau = 6.283185307179586;

struct LineContext {
  const std::filesystem::path& path;
  int line;

  [[noreturn]] void fail(const std::string& message) const { fail_at(path, line, message); }
};

// Tries a note name first, then a plain frequency in Hz: "A4" and "440" give the same pitch.
double parse_pitch(const std::string& text, const LineContext& where) {
  double frequency = 0.0;
  if (note_frequency(text, frequency)) return frequency;
  frequency = parse_number(text, where.path, where.line);
  if (frequency <= 0.0) where.fail("pitch must be above 0: " + text);
  return frequency;
}

std::vector<double> parse_pitches(const std::string& text, const LineContext& where) {
  std::vector<double> pitches;
  std::size_t start = 0;
  // The last piece ends at text.size(), which puts start one past it and stops the loop. With <=,
  // a trailing comma still yields an empty piece for parse_pitch() instead of being dropped.
  while (start <= text.size()) {
    const auto end = std::min(text.find(',', start), text.size());
    pitches.push_back(parse_pitch(text.substr(start, end - start), where));
    start = end + 1;
  }
  return pitches;
}

Wave parse_wave(const std::string& word, const LineContext& where) {
  if (word == "square") return Wave::kSquare;
  if (word == "triangle") return Wave::kTriangle;
  if (word == "saw") return Wave::kSaw;
  if (word == "sine") return Wave::kSine;
  if (word == "noise") return Wave::kNoise;
  if (word == "metal") return Wave::kMetalNoise;
  where.fail("unknown wave " + word + " (square, triangle, saw, sine, noise or metal)");
}

using Setter = std::function<void(Voice&, const std::string&, const LineContext&)>;

// The member pointer lets one setter serve every plain number field, with the same refusal of
// negatives.
Setter number_field(double Voice::*field) {
  return [field](Voice& v, const std::string& text, const LineContext& where) {
    v.*field = parse_number(text, where.path, where.line);
    if (v.*field < 0.0) where.fail("negative value: " + text);
  };
}

const std::map<std::string, Setter>& setters() {
  static const std::map<std::string, Setter> table = {
      {"note", [](Voice& v, const std::string& t,
                  const LineContext& w) { v.pitches = {parse_pitch(t, w)}; }},
      {"notes", [](Voice& v, const std::string& t,
                   const LineContext& w) { v.pitches = parse_pitches(t, w); }},
      {"to", [](Voice& v, const std::string& t,
                const LineContext& w) { v.sweep_to = parse_pitch(t, w); }},
      {"step", number_field(&Voice::step)},
      {"at", number_field(&Voice::at)},
      {"len", number_field(&Voice::length)},
      {"vol", number_field(&Voice::volume)},
      {"duty", number_field(&Voice::duty)},
      {"attack", number_field(&Voice::attack)},
      {"decay", number_field(&Voice::decay)},
      {"release", number_field(&Voice::release)},
      {"vibrato", number_field(&Voice::vibrato)},
      {"rate", number_field(&Voice::rate)},
  };
  return table;
}

Voice parse_voice(const std::string& text, const LineContext& where) {
  const auto words = split_words(text);
  Voice voice;
  voice.wave = parse_wave(words[0], where);
  for (std::size_t i = 1; i < words.size(); ++i) {
    const auto equals = words[i].find('=');
    const auto key = words[i].substr(0, equals);
    const auto setter = setters().find(key);
    if (equals == std::string::npos || setter == setters().end())
      where.fail("unknown setting " + words[i]);
    setter->second(voice, words[i].substr(equals + 1), where);
  }
  if (voice.pitches.empty()) where.fail("a voice needs note= or notes=");
  if (voice.length <= 0.0) where.fail("a voice needs len= above 0");
  if (voice.duty <= 0.0 || voice.duty >= 1.0) where.fail("duty must lie between 0 and 1");
  // Without step=, the notes share the length evenly: three notes in 0.6 s get 0.2 s each. This
  // follows the check for pitches, and voice_pitch() divides by the result.
  if (voice.step <= 0.0) voice.step = voice.length / voice.pitches.size();
  return voice;
}

double voice_pitch(const Voice& v, double t) {
  // Once the notes run out the last one holds: with three notes of 0.1 s, t = 0.45 gives index 4,
  // cut to 2.
  const auto note = std::min(static_cast<std::size_t>(t / v.step), v.pitches.size() - 1);
  double pitch = v.pitches[note];
  // The glide is even in musical intervals and measured from the first note: 440 to 880 passes
  // about 622 halfway. Later notes are scaled by the same ratio.
  if (v.sweep_to > 0.0) pitch *= std::pow(v.sweep_to / v.pitches[0], t / v.length);
  if (v.vibrato > 0.0) pitch *= std::pow(2.0, v.vibrato * std::sin(kTau * v.rate * t) / 12.0);
  return pitch;
}

// Three factors multiplied: a linear rise, an exponential fall that starts when the attack ends,
// and a linear fade inside the length. With length 0.5 and release 0.1, the fade is 0.5 at t =
// 0.45. A time of 0 turns its factor off.
double envelope(const Voice& v, double t) {
  const double rise = v.attack > 0.0 ? std::min(1.0, t / v.attack) : 1.0;
  const double fall = v.decay > 0.0 ? std::exp(-std::max(0.0, t - v.attack) / v.decay) : 1.0;
  const double fade = v.release > 0.0 ? std::clamp((v.length - t) / v.release, 0.0, 1.0) : 1.0;
  return rise * fall * fade;
}

int to_samples(double seconds) {
  return static_cast<int>(std::lround(seconds * kSampleRate));
}

}  // namespace

bool note_frequency(const std::string& name, double& frequency) {
  // Semitones above C, because octave numbers change at C while the letters start at A.
  static constexpr int kSemitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return false;
  int semitone = kSemitones[name[0] - 'A'];
  std::size_t pos = 1;
  if (name[pos] == '#' || name[pos] == 'b') semitone += name[pos++] == '#' ? 1 : -1;
  // Exactly one digit must remain, so "C#" and "C10" are refused and `frequency` is left
  // untouched.
  if (pos + 1 != name.size() || name[pos] < '0' || name[pos] > '8') return false;
  const int octave = name[pos] - '0';
  // A4 is 4 * 12 + 9 = 57, the zero point. Cb4 comes to 47, the same pitch as B3.
  frequency = 440.0 * std::pow(2.0, (octave * 12 + semitone - 57) / 12.0);
  return true;
}

Sound read_sound(const std::filesystem::path& path) {
  Sound sound;
  for (const auto& line : read_source(path))
    sound.voices.push_back(parse_voice(line.text, {path, line.number}));
  if (sound.voices.empty()) fail_at(path, 1, "a sound needs at least one voice");
  return sound;
}

std::vector<float> render_sound(const Sound& sound) {
  int total = 0;
  for (const auto& v : sound.voices) total = std::max(total, to_samples(v.at + v.length));
  std::vector<double> mix(total, 0.0);
  for (const auto& v : sound.voices) {
    Oscillator oscillator(v.wave, v.duty);
    const int start = to_samples(v.at);
    // The difference of two rounded ends, so no voice writes past the buffer. Rounding the length
    // alone could: 10.5 + 10.5 samples would become 11 + 11 = 22, while the end is 21.
    const int count = to_samples(v.at + v.length) - start;
    for (int i = 0; i < count; ++i) {
      const double t = static_cast<double>(i) / kSampleRate;
      mix[start + i] += v.volume * envelope(v, t) * oscillator.next(voice_pitch(v, t));
    }
  }
  return std::vector<float>(mix.begin(), mix.end());
}

}  // namespace asset_gen
