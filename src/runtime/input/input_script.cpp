/*
 * Parses script text into a flat list of commands and plays it into the input service. Parsing
 * breaks tap and hold down into press, wait and release, so playback knows only five simple kinds.
 * The player registers itself as an input source; on each latch it runs commands until one makes
 * it wait, and its presses and releases take effect in that same latch.
 */
#include "runtime/input/input_script.h"

#include <cstdlib>
#include <stdexcept>
#include <utility>

#include "runtime/core/scheduler.h"
#include "runtime/input/input.h"

namespace rt {

namespace {

using Kind = ScriptCommand::Kind;

std::string_view trim(std::string_view s) {
  size_t b = s.find_first_not_of(" \t\r");
  if (b == std::string_view::npos) return {};
  size_t e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

// Splits off the first word; `rest` keeps the remainder, trimmed.
std::string_view next_word(std::string_view& rest) {
  // Expects `rest` without leading blanks; a leading blank would give an empty word.
  size_t end = rest.find_first_of(" \t");
  std::string_view word = rest.substr(0, end);
  rest = end == std::string_view::npos ? std::string_view{} : trim(rest.substr(end));
  return word;
}

class LineParser {
 public:
  LineParser(std::string_view source, int line, std::vector<ScriptCommand>& out)
      : source_(source), line_(line), out_(out) {}

  void parse(std::string_view text) {
    std::string_view rest = text;
    std::string_view command = next_word(rest);
    if (command == "press" || command == "release" || command == "tap") {
      Action a = action(next_word(rest));
      no_more(rest);
      // The three conditions together expand the command: press gives one entry, release one, and
      // tap all three: press, wait 1, release.
      if (command != "release") add(Kind::press, a);
      if (command == "tap") add_wait(1);
      if (command != "press") add(Kind::release, a);
    } else if (command == "hold") {
      Action a = action(next_word(rest));
      int64_t frames = duration(next_word(rest));
      no_more(rest);
      add(Kind::press, a);
      add_wait(frames);
      add(Kind::release, a);
    } else if (command == "wait") {
      int64_t frames = duration(next_word(rest));
      no_more(rest);
      add_wait(frames);
    } else if (command == "check" || command == "screenshot") {
      if (rest.empty()) fail(std::string(command) + " needs an argument");
      add_text(command == "check" ? Kind::check : Kind::screenshot, rest);
    } else {
      fail("unknown command \"" + std::string(command) + "\"");
    }
  }

 private:
  [[noreturn]] void fail(const std::string& what) const {
    throw std::runtime_error(std::string(source_) + ":" + std::to_string(line_) + ": " + what);
  }

  Action action(std::string_view word) const {
    if (word.empty()) fail("missing action");
    std::optional<Action> a = action_from_name(word);
    if (!a)
      fail("unknown action \"" + std::string(word) +
           "\" (Accept, Cancel, Info, up, down, left, right)");
    return *a;
  }

  // "30f" is frames; "1.5" or "1.5s" is seconds, rounded up to whole frames.
  int64_t duration(std::string_view word) const {
    if (word.empty()) fail("missing duration");
    const std::string written(word);
    bool in_frames = word.back() == 'f';
    if (in_frames || word.back() == 's') word.remove_suffix(1);
    std::string number(word);
    const char* allowed = in_frames ? "0123456789" : "0123456789.";
    char* end = nullptr;
    double value = std::strtod(number.c_str(), &end);
    // strtod alone would accept signs, exponents and hex, so the characters are checked too;
    // "1.2.3" passes that check but stops strtod at the second dot and fails on *end.
    if (number.empty() || number.find_first_not_of(allowed) != std::string::npos || *end != '\0')
      fail("bad duration \"" + written + "\"");
    if (in_frames) return static_cast<int64_t>(value);
    // Adding one tick less than a frame before the division rounds up: one tick over two frames
    // makes three.
    return (seconds_to_ticks(value) + ticks_per_frame - 1) / ticks_per_frame;
  }

  void no_more(std::string_view rest) const {
    if (!rest.empty()) fail("unexpected \"" + std::string(rest) + "\"");
  }

  void add(Kind kind, Action a) { out_.push_back({kind, a, 0, {}, line_}); }
  void add_wait(int64_t frames) { out_.push_back({Kind::wait, Action::Accept, frames, {}, line_}); }
  void add_text(Kind kind, std::string_view text) {
    out_.push_back({kind, Action::Accept, 0, std::string(text), line_});
  }

  std::string_view source_;
  int line_;
  std::vector<ScriptCommand>& out_;
};

}  // namespace

std::vector<ScriptCommand> parse_input_script(std::string_view text, std::string_view source) {
  std::vector<ScriptCommand> out;
  int line = 0;
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view raw = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    // Counted before blank and comment lines are skipped, so errors name the line as written.
    ++line;
    std::string_view body = trim(raw);
    if (body.empty() || body.front() == '#') continue;
    LineParser(source, line, out).parse(body);
  }
  return out;
}

InputScript::InputScript(Input& input, std::vector<ScriptCommand> commands)
    : input_(input), commands_(std::move(commands)) {
  source_id_ = input_.add_source([this] { feed(); });
}

// Removes the source first, as its feed captures this object. The releases are only queued and
// take effect at the next latch.
InputScript::~InputScript() {
  input_.remove_source(source_id_);
  for (size_t i = 0; i < action_count; ++i)
    if (held_[i]) input_.release(static_cast<Action>(i));
}

void InputScript::feed() {
  // A wait of 3 set in frame 1 returns early in frames 2 and 3 and plays on in frame 4. A wait of
  // 0 does not end the loop below, so what follows runs in the same frame.
  if (frames_to_wait_ > 0 && --frames_to_wait_ > 0) return;
  while (next_ < commands_.size() && frames_to_wait_ == 0) run(commands_[next_++]);
}

void InputScript::run(const ScriptCommand& c) {
  switch (c.kind) {
    case Kind::press:
      // The script counts as at most one holder per action: a repeated press is dropped, and
      // below, a release without a press cannot undo a key the player holds.
      if (!std::exchange(held_[action_index(c.action)], true)) input_.press(c.action);
      break;
    case Kind::release:
      if (std::exchange(held_[action_index(c.action)], false)) input_.release(c.action);
      break;
    case Kind::wait:
      frames_to_wait_ = c.frames;
      break;
    case Kind::check:
      if (on_check) on_check(c.text);
      break;
    case Kind::screenshot:
      if (on_screenshot) on_screenshot(c.text);
      break;
  }
}

}  // namespace rt
