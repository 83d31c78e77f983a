#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "oscillator.h"

namespace asset_gen {

// How a channel makes its sound: a plain wave, two-operator FM, a 32-step wavetable in the
// manner of a handheld's wave channel, or a drum kit whose hits are fixed one-shots.
enum class Timbre { kWave, kFm, kTable, kKit };

// The drum kits: a studio kit (tuned sine kick, noise snare and cymbals) and a retro kit made only
// of a sound chip's noise channel.
enum class KitStyle { kStudio, kRetro };

// The pieces of a kit, by the letter a drum channel writes them with: kick, snare, closed and
// open hat, crash, tom, clap.
inline constexpr std::string_view kKitLetters = "kshoctp";

struct Instrument {
  Timbre timbre = Timbre::kWave;
  Wave wave = Wave::kSquare;
  double duty = 0.5;
  double fm_ratio = 1.0;      // modulator frequency over carrier frequency
  double fm_index = 0.0;      // modulation depth at the note's start
  double fm_decay = 0.0;      // time constant of the depth's fall; 0 holds it
  std::vector<double> table;  // wavetable samples in [-1, 1]
  KitStyle kit = KitStyle::kStudio;
  double volume = 0.3;
  double pan = 0.0;  // -1 left .. 1 right
  double attack = 0.005;
  double decay = 0.0;  // time constant of the fall from full level to `sustain`; 0 holds it
  double sustain = 1.0;
  double release = 0.03;  // fade at the end of the note, inside its length
  double gate = 1.0;      // share of the note's length held before the release
  double vibrato = 0.0;   // depth in semitones
  double vibrato_rate = 5.5;
  double vibrato_delay = 0.0;  // seconds before the vibrato sets in
  double arp = 0.0;            // a chord's notes in turn, this many seconds each; 0 stacks them
  int chord_octave = 4;        // octave of a chord's root
  double detune = 0.0;         // cents of a second, slightly sharp voice; 0 for one voice
  int echo_steps = 0;  // a quieter repeat of every note this many steps later, panned across
  double echo_volume = 0.4;
};

struct Channel {
  std::string name;
  Instrument instrument;
};

// One note or hit: MIDI note numbers (several for a chord), or a drum piece's letter.
struct NoteEvent {
  int step = 0;
  int length = 1;
  std::vector<int> notes;
  char drum = 0;
  double velocity = 1.0;
};

struct Pattern {
  std::string name;
  int steps = 0;
  // One list per channel of the song, in the song's channel order; empty for a silent channel.
  std::vector<std::vector<NoteEvent>> events;
};

// A pattern placed in a section, moved by `transpose` semitones (drums are not moved).
struct Placement {
  int pattern = 0;
  int transpose = 0;
};

struct Song {
  double bpm = 120.0;
  int steps_per_beat = 4;
  double volume = 1.0;
  std::vector<Channel> channels;
  std::vector<Pattern> patterns;
  std::vector<Placement> intro;
  // Played after the intro and repeated; a song without one plays its intro once and ends.
  std::vector<Placement> loop;

  double step_seconds() const { return 60.0 / bpm / steps_per_beat; }
  int section_steps(const std::vector<Placement>& section) const;
};

// Reads a song source. Directives, one a line:
//   tempo bpm=132                 or  tempo loop=15.7 beats=32 (the intro lasts exactly 15.7 s)
//   steps 4                       steps per beat
//   volume 0.9
//   channel lead square duty=0.25 vol=0.2 pan=-0.3 attack=0.01 decay=0.2 sustain=0.6 ...
//   pattern A                     then one line per channel: "lead C5 . E5 . G . - ."
//   intro A B                     loop A B A+5 C
// In a channel line each token is one step: a note (C5, F#4, Bb3; a note without an octave takes
// the one before), a chord ([Am], [G7], [Fmaj7]), "." to hold, "-" to rest; a drum channel takes
// kit letters (k s h o c t p, several as k+h). A trailing ! plays a token louder, ' softer. Bars
// may be marked with |; ".N" holds and "-N" rests for N steps; "*N" plays the tokens since the
// last | (or the line's start) N times in all. Faults name the file and line.
Song read_score(const std::filesystem::path& path);

}  // namespace asset_gen
