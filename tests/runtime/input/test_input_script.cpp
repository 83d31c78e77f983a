/*
 * Tests input scripts in two halves: text parsed into commands, and commands played into Input
 * frame by frame. The parse tests turn commands back into text, which shows tap and hold expanding
 * into press, wait and release. Playback gives the parsed commands to an InputScript, steps the
 * tree and adds one letter per action after each step, so play() has to come before run(). Checks
 * and screenshots go to callbacks, which note the frame they ran in.
 */
#include "runtime/input/input_script.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/core/scene_tree.h"
#include "runtime/input/input.h"

namespace rt {
namespace {

using Kind = ScriptCommand::Kind;

// A command as text, for comparing parsed scripts at a glance.
std::string show(const ScriptCommand& c) {
  switch (c.kind) {
    case Kind::press:
      return "press " + std::string(action_name(c.action));
    case Kind::release:
      return "release " + std::string(action_name(c.action));
    case Kind::wait:
      return "wait " + std::to_string(c.frames);
    case Kind::check:
      return "check " + c.text;
    case Kind::screenshot:
      return "screenshot " + c.text;
  }
  // Reached only if kind holds a value outside the cases above.
  return "?";
}

std::vector<std::string> parsed(const std::string& text) {
  std::vector<std::string> out;
  for (const ScriptCommand& c : parse_input_script(text)) out.push_back(show(c));
  return out;
}

TEST(InputScriptParse, CommandsAndDurations) {
  struct Case {
    const char* text;
    std::vector<std::string> commands;
  };
  // A bare number or an s suffix means seconds at 60 frames each, and f means frames. Parts of a
  // frame round up: 0.02 seconds is 1.2 frames and becomes 2.
  const Case cases[] = {
      {"press Cancel", {"press Cancel"}},
      {"release Cancel", {"release Cancel"}},
      {"tap Accept", {"press Accept", "wait 1", "release Accept"}},
      {"hold right 0.5", {"press right", "wait 30", "release right"}},
      {"hold up 12f", {"press up", "wait 12", "release up"}},
      {"wait 1.5", {"wait 90"}},
      {"wait 2s", {"wait 120"}},
      {"wait 0.01", {"wait 1"}},  // a part of a frame is a whole frame
      {"wait 0.02", {"wait 2"}},
      {"wait 0", {"wait 0"}},
      {"check /root/Hub/Player position 24 24", {"check /root/Hub/Player position 24 24"}},
      {"check modulate #ffffff00", {"check modulate #ffffff00"}},
      {"screenshot out/title frame.png", {"screenshot out/title frame.png"}},
      {"  tap   Info  \r", {"press Info", "wait 1", "release Info"}},
  };
  for (const Case& c : cases) EXPECT_EQ(parsed(c.text), c.commands) << c.text;
}

TEST(InputScriptParse, SkipsCommentsAndBlankLinesAndKeepsLineNumbers) {
  auto commands = parse_input_script("# opening\n\n  # indented note\npress up\n\nwait 3f\n");
  ASSERT_EQ(commands.size(), 2u);
  EXPECT_EQ(commands[0].line, 4);
  EXPECT_EQ(commands[1].line, 6);
}

TEST(InputScriptParse, ErrorsNameTheSourceAndLine) {
  struct Case {
    const char* text;
    const char* message;
  };
  // Durations take plain digits with an optional point. Signs, exponents and fractions of a frame
  // are refused, not rounded.
  const Case cases[] = {
      {"jump", "walk.txt:1: unknown command \"jump\""},
      {"wait 1\ntap Acept", "walk.txt:2: unknown action \"Acept\""},
      {"press", "walk.txt:1: missing action"},
      {"press up down", "walk.txt:1: unexpected \"down\""},
      {"hold up", "walk.txt:1: missing duration"},
      {"wait -1", "walk.txt:1: bad duration \"-1\""},
      {"wait 1.5f", "walk.txt:1: bad duration \"1.5f\""},
      {"wait soon", "walk.txt:1: bad duration \"soon\""},
      {"wait 1e3", "walk.txt:1: bad duration \"1e3\""},
      {"wait .", "walk.txt:1: bad duration \".\""},
      {"wait 2 3", "walk.txt:1: unexpected \"3\""},
      {"\n\ncheck", "walk.txt:3: check needs an argument"},
      {"screenshot   ", "walk.txt:1: screenshot needs an argument"},
  };
  for (const Case& c : cases) {
    try {
      parse_input_script(c.text, "walk.txt");
      // Records the failure without leaving the loop, so the remaining cases still run.
      ADD_FAILURE() << "no error for " << c.text;
    } catch (const std::runtime_error& e) {
      // rfind with position 0 can only match at the start, so the message may go on after the
      // expected text.
      EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
    }
  }
}

// Plays a script and keeps, per action, one letter per frame: P pressed, p pressed and let go
// in the same frame, H held, R released, . nothing.
struct Playback : ::testing::Test {
  SceneTree tree;
  Input input;
  // Declared after input and so destroyed before it. A script releases what it holds when it is
  // dropped, which needs a living Input.
  std::unique_ptr<InputScript> script;
  std::string timeline[action_count];
  std::vector<std::string> calls;

  Playback() { input.install(tree); }

  void play(const std::string& text) {
    // Building the script runs no command; the first comes with the next step. That leaves time to
    // set the callbacks below, which a check on the first line relies on.
    script = std::make_unique<InputScript>(input, parse_input_script(text));
    script->on_check = [this](const std::string& t) { calls.push_back(at() + " check " + t); };
    script->on_screenshot = [this](const std::string& t) { calls.push_back(at() + " shot " + t); };
  }
  std::string at() const { return std::to_string(tree.frame()); }
  void run(int frames) {
    for (int f = 0; f < frames; ++f) {
      tree.step();
      // Read after the step, when this frame's latch is done, so character 0 of a timeline is
      // frame 1.
      for (size_t i = 0; i < action_count; ++i) timeline[i] += letter(static_cast<Action>(i));
    }
  }
  char letter(Action a) const {
    if (input.is_action_just_pressed(a)) return input.is_action_pressed(a) ? 'P' : 'p';
    if (input.is_action_just_released(a)) return 'R';
    return input.is_action_pressed(a) ? 'H' : '.';
  }
  const std::string& of(Action a) const { return timeline[action_index(a)]; }
};

TEST_F(Playback, CommandsLandOnTheirFrames) {
  play(
      "tap Accept\n"
      "wait 2f\n"
      "hold right 3f\n"
      "press Cancel\n"
      "wait 0.05\n"
      "release Cancel\n"
      "hold Info 0\n");
  // Commands run on in the same frame until a wait. Accept is pressed in frame 1 and released in
  // frame 2, where the 2-frame wait starts. Right is then pressed in frame 4 and released in frame
  // 7, the frame that presses Cancel. 0.05 seconds is 3 frames, so Cancel ends in frame 10, and
  // Info goes down and up there.
  run(12);
  EXPECT_EQ(of(Action::Accept), "PR..........");
  EXPECT_EQ(of(Action::right), "...PHHR.....");
  EXPECT_EQ(of(Action::Cancel), "......PHHR..");
  EXPECT_EQ(of(Action::Info), ".........p..");
  EXPECT_EQ(of(Action::up), "............");
}

TEST_F(Playback, BackToBackTapsPressTwice) {
  // The first release and the second press share frame 2, which must read as a fresh press and not
  // as H or R.
  play("tap up\ntap up\n");
  run(3);
  EXPECT_EQ(of(Action::up), "PPR");
}

TEST_F(Playback, WaitInSecondsCountsFrames) {
  play("wait 1.5\ntap down\n");
  run(92);
  // The wait covers frames 1 to 90, so the press falls in frame 91, at index 90.
  EXPECT_EQ(of(Action::down).find('P'), 90u);
}

TEST_F(Playback, ChecksAndScreenshotsRunAtTheStartOfTheirFrame) {
  play("check first\nwait 3f\nscreenshot a.png\ncheck second one\n");
  run(5);
  // The 3-frame wait starts in frame 1, so the later two commands both run in frame 4, in script
  // order.
  EXPECT_EQ(calls,
            (std::vector<std::string>{"1 check first", "4 shot a.png", "4 check second one"}));
}

TEST_F(Playback, FinishesAfterItsLastCommand) {
  play("tap Accept\nwait 2f\n");
  EXPECT_FALSE(script->finished());
  run(3);  // pressed, released, one frame of the wait left
  EXPECT_FALSE(script->finished());
  run(1);
  EXPECT_TRUE(script->finished());
  // With no commands, a script is finished before any step.
  play("");
  EXPECT_TRUE(script->finished());
}

TEST_F(Playback, PressingTwiceHoldsOnceAndStrayReleasesLeaveOtherSourcesAlone) {
  input.press(Action::left);  // held by another source all along
  // A script tracks its own holds. It does not hold left, so that release does nothing, and the
  // second press of Cancel adds no holder, so a single release ends it.
  play("release left\npress Cancel\npress Cancel\nwait 1f\nrelease Cancel\n");
  run(3);
  EXPECT_EQ(of(Action::Cancel), "PR.");
  EXPECT_EQ(of(Action::left), "PHH");
}

TEST_F(Playback, DroppingAScriptLetsGoOfWhatItHolds) {
  play("press Info\npress right\n");
  run(1);
  // The releases are queued like any others and show as R at the next latch.
  script.reset();
  run(2);
  EXPECT_EQ(of(Action::Info), "PR.");
  EXPECT_EQ(of(Action::right), "PR.");
}

}  // namespace
}  // namespace rt
