#pragma once
// Scripted input for tests and for --script runs: a list of commands played against the Input
// on virtual time, one frame per latch.
//
// Text form, one command a line; blank lines and lines starting with '#' are skipped:
//   press ACTION | release ACTION    hold or let go of an action
//   tap ACTION                       press this frame, release the next
//   hold ACTION DURATION             press now, release DURATION later
//   wait DURATION                    play nothing for DURATION
//   check TEXT | screenshot FILE     handed to the app's callbacks
// A DURATION is seconds ("1.5", "0.5s") or frames ("30f"); seconds round up to whole frames.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/input/action.h"

namespace rt {

class Input;

struct ScriptCommand {
  enum class Kind { press, release, wait, check, screenshot };
  Kind kind = Kind::wait;
  Action action = Action::Accept;
  int64_t frames = 0;
  std::string text;
  int line = 0;
};

// Throws std::runtime_error naming `source` and the line of the first error.
std::vector<ScriptCommand> parse_input_script(std::string_view text,
                                              std::string_view source = "script");

class InputScript {
 public:
  // Starts playing at the next latch of `input`, which must outlive the script.
  InputScript(Input& input, std::vector<ScriptCommand> commands);
  InputScript(const InputScript&) = delete;
  InputScript& operator=(const InputScript&) = delete;
  // Lets go of whatever the script still holds.
  ~InputScript();

  // Called when the script reaches the line, at the start of a frame, before that frame's latch:
  // what they see is the state the previous frame left.
  std::function<void(const std::string&)> on_check;
  std::function<void(const std::string&)> on_screenshot;

  bool finished() const { return next_ == commands_.size() && frames_to_wait_ == 0; }

 private:
  void feed();
  void run(const ScriptCommand& c);

  Input& input_;
  std::vector<ScriptCommand> commands_;
  size_t next_ = 0;
  int64_t frames_to_wait_ = 0;
  std::array<bool, action_count> held_{};
  uint64_t source_id_ = 0;
};

}  // namespace rt
