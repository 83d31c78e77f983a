#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "oscillator.h"

namespace asset_gen {

// One line of a sound source: an oscillator with its pitch path and envelope. Times are in
// seconds, pitches in Hz (a noise voice's pitch is the rate its shift register steps at).
struct Voice {
  Wave wave = Wave::kSquare;
  std::vector<double> pitches;  // one pitch, or the notes of an arpeggio
  double step = 0.0;            // how long each arpeggio note lasts
  double sweep_to = 0.0;        // the first pitch glides here over the voice's length; 0 for none
  double at = 0.0;
  double length = 0.0;
  double volume = 0.5;
  double duty = 0.5;  // square only: the high part of each cycle
  double attack = 0.002;
  double decay = 0.0;     // time constant of the fall after the attack; 0 holds the level
  double release = 0.01;  // fade at the end, so that no voice ends in a click
  double vibrato = 0.0;   // depth in semitones
  double rate = 6.0;      // vibrato cycles per second
};

struct Sound {
  std::vector<Voice> voices;
};

// Reads a sound source: one voice a line, "wave key=value ...", e.g.
//   square notes=C5,E5,G5 step=0.06 len=0.3 vol=0.3 duty=0.25 decay=0.1
// Faults name the file and line.
Sound read_sound(const std::filesystem::path& path);

// The frequency of a note name such as "A4" (440 Hz), "C#5" or "Bb3"; false if it is not one.
bool note_frequency(const std::string& name, double& frequency);

// Mixes the voices into mono samples at kSampleRate, as long as the last voice lasts. Samples
// are not clipped: a sound that passes 1 is a fault in its source.
std::vector<float> render_sound(const Sound& sound);

}  // namespace asset_gen
