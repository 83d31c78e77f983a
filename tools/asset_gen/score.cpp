/*
 * Turns a score's text into a Song in one pass, line by line. ScoreReader sends each line either
 * to the open pattern, where a ChannelReader per channel turns tokens into events, or to a
 * directive, which first closes that pattern and checks its step counts. Names are looked up as
 * they are met, so channels must come before the patterns that use them, and patterns before the
 * intro or loop that places them. Rules that need the whole song, such as the intro's length, are
 * checked last, and every fault is reported with a path and line.
 */
#include "score.h"

#include <cmath>
#include <functional>
#include <map>
#include <optional>

#include "synth.h"
#include "text_source.h"

namespace asset_gen {

namespace {

// The place a fault is reported at. It only refers to the path, so it must not outlive it. Because
// fail() never returns, callers may end on it without a return value.
struct Where {
  const std::filesystem::path& path;
  int line;

  [[noreturn]] void fail(const std::string& message) const { fail_at(path, line, message); }
  double number(const std::string& text) const { return parse_number(text, path, line); }
};

using KeyValues = std::map<std::string, std::string>;

// Splits at the first '=', so a value may itself contain one. A key given twice keeps its last
// value, and the map hands the settings out in key order, not in the order written.
KeyValues parse_settings(const std::vector<std::string>& words, std::size_t first,
                         const Where& where) {
  KeyValues settings;
  for (std::size_t i = first; i < words.size(); ++i) {
    const auto equals = words[i].find('=');
    if (equals == std::string::npos) where.fail("expected key=value: " + words[i]);
    settings[words[i].substr(0, equals)] = words[i].substr(equals + 1);
  }
  return settings;
}

// Goes through the frequency so that note names are parsed in one place. A4 is 440 Hz and gives
// 69; C4 is nine semitones lower and gives 60. Rounding removes the small error of the logarithm.
int midi_of(const std::string& name, const Where& where) {
  double hz = 0.0;
  if (!note_frequency(name, hz)) where.fail("not a note: " + name);
  return static_cast<int>(std::lround(69.0 + 12.0 * std::log2(hz / 440.0)));
}

// Semitones above the root for each chord quality.
const std::map<std::string, std::vector<int>>& chord_shapes() {
  // The key is what remains of the chord's text after its root, so the empty key is the plain
  // major chord. Intervals may pass 12: the 14 of "add9" is the second an octave up.
  static const std::map<std::string, std::vector<int>> shapes = {
      {"", {0, 4, 7}},           {"m", {0, 3, 7}},    {"7", {0, 4, 7, 10}}, {"m7", {0, 3, 7, 10}},
      {"maj7", {0, 4, 7, 11}},   {"sus2", {0, 2, 7}}, {"sus4", {0, 5, 7}},  {"dim", {0, 3, 6}},
      {"dim7", {0, 3, 6, 9}},    {"aug", {0, 4, 8}},  {"5", {0, 7, 12}},    {"add9", {0, 4, 7, 14}},
      {"m9", {0, 3, 7, 10, 14}}, {"6", {0, 4, 7, 9}}, {"m6", {0, 3, 7, 9}},
  };
  return shapes;
}

// The root takes two characters when a sharp or flat follows the letter, and the rest must match a
// shape exactly. "F#m" at octave 4 splits into "F#" and "m": the root is 66 and the notes are 66,
// 69 and 73.
std::vector<int> parse_chord(const std::string& text, int octave, const Where& where) {
  std::size_t root_length = text.size() > 1 && (text[1] == '#' || text[1] == 'b') ? 2 : 1;
  const auto shape = chord_shapes().find(text.substr(root_length));
  if (shape == chord_shapes().end()) where.fail("unknown chord [" + text + "]");
  const int root = midi_of(text.substr(0, root_length) + std::to_string(octave), where);
  std::vector<int> notes;
  for (int interval : shape->second) notes.push_back(root + interval);
  return notes;
}

// Builds one channel's events from its tokens, one step each.
class ChannelReader {
 public:
  // Keeps references to the instrument and the event list, so neither the song's channels nor its
  // patterns may grow while this reader is in use.
  ChannelReader(const Instrument& instrument, std::vector<NoteEvent>& events)
      : instrument_(instrument), events_(events) {}

  // The accent is stripped first, so the rest of the method sees the bare token. A hold then
  // lengthens the last event, while any other token ends the holding before it is read.
  void read(std::string token, int step, const Where& where) {
    double velocity = 1.0;
    if (token.size() > 1 && (token.back() == '!' || token.back() == '\'')) {
      velocity = token.back() == '!' ? 1.4 : 0.55;
      token.pop_back();
    }
    if (token == ".") {
      // With nothing to hold, as at a pattern's start, after a rest or after a drum hit, "." just
      // passes a step in silence. "C5 . . - ." gives one event of length 3.
      if (holding_) events_.back().length++;
      return;
    }
    holding_ = false;
    if (token == "-") return;
    if (instrument_.timbre == Timbre::kKit) {
      read_hits(token, step, velocity, where);
      return;
    }
    NoteEvent event{step, 1, {}, 0, velocity};
    if (token.front() == '[' && token.back() == ']') {
      event.notes = parse_chord(token.substr(1, token.size() - 2), instrument_.chord_octave, where);
    } else {
      // A note without an octave takes the one last written in this channel and pattern, not the
      // nearest: after B4, a bare C is C4. Chords neither use nor change it.
      if (!std::isdigit(static_cast<unsigned char>(token.back()))) {
        if (octave_ < 0) where.fail("the first note of a line needs an octave: " + token);
        token += std::to_string(octave_);
      }
      octave_ = token.back() - '0';
      event.notes = {midi_of(token, where)};
    }
    events_.push_back(std::move(event));
    holding_ = true;
  }

 private:
  // Letters stand at even positions with '+' between them. "k+h" adds two events on the same step,
  // both with the token's velocity. Hits keep length 1, since holding_ stays false here.
  void read_hits(const std::string& token, int step, double velocity, const Where& where) {
    for (std::size_t i = 0; i < token.size(); i += 2) {
      if (kKitLetters.find(token[i]) == std::string_view::npos ||
          (i + 1 < token.size() && token[i + 1] != '+')) {
        where.fail("not a drum hit: " + token + " (k s h o c t p, joined by +)");
      }
      events_.push_back({step, 1, {}, token[i], velocity});
    }
  }

  const Instrument& instrument_;
  std::vector<NoteEvent>& events_;
  bool holding_ = false;
  int octave_ = -1;
};

// Maps the 16 levels evenly onto -1 to 1: 0 gives -1, f gives 15 / 7.5 - 1 = 1. No digit gives
// exactly 0; 7 and 8 lie just either side of it.
std::vector<double> parse_table(const std::string& hex, const Where& where) {
  std::vector<double> table;
  for (char c : hex) {
    if (!std::isxdigit(static_cast<unsigned char>(c))) where.fail("table= takes hex digits");
    const int level = std::stoi(std::string(1, c), nullptr, 16);
    table.push_back(level / 7.5 - 1.0);
  }
  if (table.size() != 32) where.fail("table= takes 32 hex digits");
  return table;
}

// Needs at least three words, which the caller checks: "channel", the name and the kind. A wave
// name leaves the timbre at its default; the other kinds leave the wave at its default.
Instrument parse_instrument(const std::vector<std::string>& words, const Where& where) {
  Instrument in;
  const std::string& kind = words[2];
  static const std::map<std::string, Wave> waves = {
      {"square", Wave::kSquare}, {"triangle", Wave::kTriangle}, {"saw", Wave::kSaw},
      {"sine", Wave::kSine},     {"noise", Wave::kNoise},       {"metal", Wave::kMetalNoise}};
  if (const auto wave = waves.find(kind); wave != waves.end()) {
    in.wave = wave->second;
  } else if (kind == "fm") {
    in.timbre = Timbre::kFm;
  } else if (kind == "table") {
    in.timbre = Timbre::kTable;
  } else if (kind == "kit") {
    in.timbre = Timbre::kKit;
  } else {
    where.fail("unknown instrument " + kind + " (a wave, fm, table or kit)");
  }
  using Setter = std::function<void(const std::string&)>;
  // Times, levels and counts are never negative; only the pan runs from -1 to 1.
  auto amount = [&where](const std::string& text) {
    const double value = where.number(text);
    if (value < 0.0) where.fail("negative value: " + text);
    return value;
  };
  // The inner lambda refers to the field of `in` itself, not to this parameter, so it still works
  // after number() has returned. The setters are used only while `in` is alive.
  auto number = [amount](double& field) {
    return [&field, amount](const std::string& text) { field = amount(text); };
  };
  // Fractions are cut off, not rounded: 2.9 becomes 2.
  auto whole = [amount](int& field) {
    return [&field, amount](const std::string& text) { field = static_cast<int>(amount(text)); };
  };
  const std::map<std::string, Setter> setters = {
      {"duty", number(in.duty)},
      {"ratio", number(in.fm_ratio)},
      {"index", number(in.fm_index)},
      {"idecay", number(in.fm_decay)},
      {"vol", number(in.volume)},
      {"pan", [&in, &where](const std::string& t) { in.pan = where.number(t); }},
      {"attack", number(in.attack)},
      {"decay", number(in.decay)},
      {"sustain", number(in.sustain)},
      {"release", number(in.release)},
      {"gate", number(in.gate)},
      {"vibrato", number(in.vibrato)},
      {"vrate", number(in.vibrato_rate)},
      {"vdelay", number(in.vibrato_delay)},
      {"arp", number(in.arp)},
      {"octave", whole(in.chord_octave)},
      {"detune", number(in.detune)},
      {"echo", whole(in.echo_steps)},
      {"echovol", number(in.echo_volume)},
      {"table", [&in, &where](const std::string& t) { in.table = parse_table(t, where); }},
      {"style",
       [&in, &where](const std::string& t) {
         if (t != "studio" && t != "retro") where.fail("style= is studio or retro");
         in.kit = t == "retro" ? KitStyle::kRetro : KitStyle::kStudio;
       }},
  };
  for (const auto& [key, value] : parse_settings(words, 3, where)) {
    const auto setter = setters.find(key);
    if (setter == setters.end()) where.fail("unknown setting " + key);
    setter->second(value);
  }
  // Ranges are checked after all settings are in, so they cover the defaults too and don't depend
  // on the order of the keys. A gate of 1 is allowed, but a duty of 0 or 1 is not, as the wave
  // would never switch level.
  if (in.duty <= 0.0 || in.duty >= 1.0) where.fail("duty must lie between 0 and 1");
  if (in.gate <= 0.0 || in.gate > 1.0) where.fail("gate must lie in (0, 1]");
  if (in.pan < -1.0 || in.pan > 1.0) where.fail("pan must lie in [-1, 1]");
  if (in.timbre == Timbre::kTable && in.table.empty())
    where.fail("a table instrument needs table=");
  return in;
}

// Reads one song and is then spent, because read() moves the song out. The path is held by
// reference and must outlive the reader.
class ScoreReader {
 public:
  explicit ScoreReader(const std::filesystem::path& path) : path_(path) {}

  Song read() {
    for (const auto& line : read_source(path_)) read_line(line);
    // The last pattern has no directive after it to close it, so it is closed here, before check()
    // adds up pattern lengths.
    finish_pattern();
    check();
    return std::move(song_);
  }

 private:
  void read_line(const SourceLine& line) {
    const Where where{path_, line.number};
    const auto words = split_words(line.text);
    // A channel's name starts a line of notes only while a pattern is open. After any directive
    // has closed the pattern, the same line is refused as unknown.
    if (const auto channel = channel_index(words[0]); channel && pattern_) {
      read_channel_line(*channel, words, where);
      return;
    }
    // Must come before the directive runs: adding a channel or pattern can move the vectors that
    // the open pattern's readers refer to.
    finish_pattern();
    const std::string& what = words[0];
    if (what == "tempo") {
      read_tempo(parse_settings(words, 1, where), where);
    } else if (what == "steps" && words.size() == 2) {
      song_.steps_per_beat = static_cast<int>(where.number(words[1]));
      if (song_.steps_per_beat < 1) where.fail("steps must be 1 or more");
    } else if (what == "volume" && words.size() == 2) {
      song_.volume = where.number(words[1]);
    } else if (what == "channel" && words.size() >= 3) {
      // A line is recognised by its first word alone, so a channel may not share its name with
      // another channel or a directive.
      if (channel_index(words[1]) || is_directive(words[1])) where.fail("name taken: " + words[1]);
      song_.channels.push_back({words[1], parse_instrument(words, where)});
    } else if (what == "pattern" && words.size() == 2) {
      start_pattern(words[1], where);
    } else if (what == "intro" || what == "loop") {
      // Entries are appended, so a long section can be spread over several lines.
      auto& section = what == "intro" ? song_.intro : song_.loop;
      for (std::size_t i = 1; i < words.size(); ++i) section.push_back(placement(words[i], where));
    } else {
      where.fail("unknown line: " + line.text);
    }
  }

  static bool is_directive(const std::string& word) {
    for (const char* d : {"tempo", "steps", "volume", "channel", "pattern", "intro", "loop"})
      if (word == d) return true;
    return false;
  }

  std::optional<std::size_t> channel_index(const std::string& name) const {
    for (std::size_t i = 0; i < song_.channels.size(); ++i)
      if (song_.channels[i].name == name) return i;
    return std::nullopt;
  }

  void read_tempo(const KeyValues& settings, const Where& where) {
    if (settings.count("bpm")) {
      song_.bpm = where.number(settings.at("bpm"));
    } else if (settings.count("loop") && settings.count("beats")) {
      // The tempo that makes the intro end exactly at the loop offset the game plays it with.
      intro_seconds_ = where.number(settings.at("loop"));
      intro_beats_ = where.number(settings.at("beats"));
      // 32 beats in 15.7 seconds give 32 * 60 / 15.7, about 122.3 bpm. Both inputs are kept so
      // that check() can compare the stated beats with the finished intro.
      song_.bpm = intro_beats_ * 60.0 / *intro_seconds_;
    } else {
      where.fail("tempo takes bpm= or loop= with beats=");
    }
    // Written as a negation so that a NaN is refused as well.
    if (!(song_.bpm > 0.0)) where.fail("the tempo must be above 0");
    tempo_line_ = where.line;
  }

  void start_pattern(const std::string& name, const Where& where) {
    for (const auto& p : song_.patterns)
      if (p.name == name) where.fail("pattern " + name + " is already defined");
    // The event lists are sized by the channels declared so far, and the step count stays 0 until
    // finish_pattern() knows the longest channel.
    song_.patterns.push_back({name, 0, std::vector<std::vector<NoteEvent>>(song_.channels.size())});
    pattern_ = true;
    pattern_line_ = where.line;
    steps_.assign(song_.channels.size(), 0);
    // Drops the previous pattern's readers, whose references may now be stale. It also makes holds
    // and remembered octaves start afresh in each pattern.
    readers_.clear();
  }

  void read_channel_line(std::size_t channel, const std::vector<std::string>& words,
                         const Where& where) {
    Pattern& pattern = song_.patterns.back();
    // The reader and its step counter last as long as the pattern, so a second line for the same
    // channel carries on where the first stopped, with its hold and octave intact.
    auto& reader = readers_[channel];
    if (!reader)
      reader = std::make_unique<ChannelReader>(song_.channels[channel].instrument,
                                               pattern.events[channel]);
    for (const auto& token : expand_repeats(words, where))
      reader->read(token, steps_[channel]++, where);
  }

  // The tokens of a channel line without bar marks, with step counts and repeats written out.
  static std::vector<std::string> expand_repeats(const std::vector<std::string>& words,
                                                 const Where& where) {
    std::vector<std::string> tokens;
    std::size_t bar_start = 0;
    for (std::size_t i = 1; i < words.size(); ++i) {
      if (words[i] == "|") {
        bar_start = tokens.size();
        continue;
      }
      const char mark = words[i][0];
      if (words[i].size() >= 2 && (mark == '.' || mark == '-')) {
        // ".7" holds for seven steps, "-7" rests for seven.
        const int count = static_cast<int>(where.number(words[i].substr(1)));
        tokens.insert(tokens.end(), count, std::string(1, mark));
        continue;
      }
      if (words[i].size() < 2 || mark != '*') {
        tokens.push_back(words[i]);
        continue;
      }
      const int times = static_cast<int>(where.number(words[i].substr(1)));
      if (times < 1) where.fail("a repeat needs a count of 1 or more: " + words[i]);
      // Copied first, because a vector can't insert a range of its own elements. bar_start stays
      // put, so a further repeat includes the copies: "k h *2 *2" gives eight tokens.
      const std::vector<std::string> once(tokens.begin() + bar_start, tokens.end());
      for (int t = 1; t < times; ++t) tokens.insert(tokens.end(), once.begin(), once.end());
    }
    return tokens;
  }

  // Does nothing when no pattern is open, so it can be called before every directive. The longest
  // channel sets the pattern's length; others must match it or have no steps at all. With 16 steps
  // in one channel, 15 in another is a fault but 0 is silence.
  void finish_pattern() {
    if (!pattern_) return;
    pattern_ = false;
    Pattern& pattern = song_.patterns.back();
    for (int steps : steps_) pattern.steps = std::max(pattern.steps, steps);
    for (std::size_t c = 0; c < steps_.size(); ++c) {
      if (steps_[c] != 0 && steps_[c] != pattern.steps) {
        fail_at(path_, pattern_line_,
                "pattern " + pattern.name + ": channel " + song_.channels[c].name + " has " +
                    std::to_string(steps_[c]) + " steps, the longest has " +
                    std::to_string(pattern.steps));
      }
    }
    if (pattern.steps == 0) fail_at(path_, pattern_line_, "pattern " + pattern.name + " is empty");
  }

  Placement placement(const std::string& word, const Where& where) const {
    // The sign stays with the number: "B-12" is pattern B moved by -12. A pattern whose own name
    // holds '+' or '-' therefore can't be placed.
    const auto sign = word.find_first_of("+-");
    const std::string name = word.substr(0, sign);
    for (std::size_t i = 0; i < song_.patterns.size(); ++i) {
      if (song_.patterns[i].name != name) continue;
      const int transpose =
          sign == std::string::npos ? 0 : static_cast<int>(where.number(word.substr(sign)));
      return {static_cast<int>(i), transpose};
    }
    where.fail("no pattern named " + name);
  }

  void check() const {
    if (song_.intro.empty() && song_.loop.empty()) fail_at(path_, 1, "a song needs intro or loop");
    if (!intro_seconds_) return;
    // Uses the final steps per beat, wherever that line stood. An intro of 128 steps at 4 per beat
    // is 32 beats and must equal the stated count exactly, or the derived tempo would miss the
    // loop offset.
    const double beats =
        static_cast<double>(song_.section_steps(song_.intro)) / song_.steps_per_beat;
    if (beats != intro_beats_) {
      fail_at(path_, tempo_line_,
              "the intro lasts " + std::to_string(beats) + " beats, the tempo line says " +
                  std::to_string(intro_beats_));
    }
  }

  const std::filesystem::path& path_;
  Song song_;
  bool pattern_ = false;
  int pattern_line_ = 0;
  int tempo_line_ = 1;
  // Steps read so far in the open pattern, by channel index; 0 marks a silent channel.
  std::vector<int> steps_;
  std::map<std::size_t, std::unique_ptr<ChannelReader>> readers_;
  std::optional<double> intro_seconds_;
  double intro_beats_ = 0.0;
};

}  // namespace

// A pattern counts each time it is placed; transposing doesn't change its length, and an empty
// section gives 0.
int Song::section_steps(const std::vector<Placement>& section) const {
  int steps = 0;
  for (const auto& p : section) steps += patterns[p.pattern].steps;
  return steps;
}

Song read_score(const std::filesystem::path& path) {
  return ScoreReader(path).read();
}

}  // namespace asset_gen
