/*
 * Feeds presses, raw SDL events and polled sources into Input, steps a SceneTree, and checks what
 * readers see in each frame. Events are only queued when they arrive; the latch at the start of
 * tree.step() turns them into held, just-pressed and just-released states that stand until the
 * next latch. A test therefore queues events first, steps, and then reads. Reader nodes record one
 * letter per frame, so an expected string such as "PHHR." is a timeline with one character per
 * step.
 */
#include "runtime/input/input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/core/scene_tree.h"
#include "runtime/core/task.h"
#include "runtime/core/wait.h"

namespace rt {
namespace {

// One letter per frame for an action: P just pressed (held), p pressed and let go in the same
// frame, H held, R just released, . nothing.
char letter(const Input& in, Action a) {
  bool held = in.is_action_pressed(a), down = in.is_action_just_pressed(a),
       up = in.is_action_just_released(a);
  // The press is tested before the release, so a frame holding both edges shows as P or p, never
  // R; the held state then tells which of the two it is.
  if (down) return held ? 'P' : 'p';
  if (up) return 'R';
  return held ? 'H' : '.';
}

// Reads an action in both per-frame walks, so a test sees what early and late readers get.
class Reader : public Node {
 public:
  Reader(Action a) : Node("Reader"), action(a) { set_frame_callbacks(true); }
  Action action;
  std::string in_fixed, in_process;
  // Looks Input up through the tree on every call, so the service must be installed before the
  // first step.
  void fixed_update(double) override { in_fixed += letter(*tree()->service<Input>(), action); }
  void process(double) override { in_process += letter(*tree()->service<Input>(), action); }
};

// Members are destroyed in reverse order, so input goes before the tree it was installed in. The
// tree owns the nodes that reader() makes, and tests only borrow the pointers.
struct InputTest : ::testing::Test {
  SceneTree tree;
  Input input;
  InputTest() { input.install(tree); }
  Reader* reader(Action a) { return tree.root()->make_child<Reader>(a); }
};

TEST_F(InputTest, InstallRegistersTheService) {
  EXPECT_EQ(tree.service<Input>(), &input);
}

TEST_F(InputTest, JustPressedLastsOneFrameForEveryReaderAndHeldLastsUntilRelease) {
  Reader* first = reader(Action::Accept);
  Reader* second = reader(Action::Accept);
  input.press(Action::Accept);
  tree.step_frames(3);
  // Queued after the third step, so the fourth frame is the first to show it: P, H, H, then R,
  // then nothing.
  input.release(Action::Accept);
  tree.step_frames(2);
  for (Reader* r : {first, second}) {
    EXPECT_EQ(r->in_fixed, "PHHR.");
    EXPECT_EQ(r->in_process, "PHHR.");
  }
}

// Never returns by itself: it wakes, looks once and waits again. The wait of 0.01 seconds is
// shorter than a frame, so a single step is enough to wake it. Both pointers are kept across waits
// and must stay valid while the tree is stepped.
Task<> count_presses(Input* input, int* seen) {
  for (;;) {
    co_await wait(0.01);
    if (input->is_action_just_pressed(Action::Cancel)) ++*seen;
  }
}

TEST_F(InputTest, ReadingConsumesNothing) {
  Reader* r = reader(Action::Cancel);
  int seen_by_task = 0;
  start(r, count_presses(&input, &seen_by_task));
  input.press(Action::Cancel);
  tree.step();
  // The task and both walks have already read this press, yet it still reads as new, because only
  // the next latch clears it.
  EXPECT_TRUE(input.is_action_just_pressed(Action::Cancel));
  EXPECT_EQ(seen_by_task, 1);
  EXPECT_EQ(r->in_process, "P");
}

TEST_F(InputTest, PressAndReleaseInOneFrameShowAsJustPressed) {
  Reader* r = reader(Action::left);
  // Both events reach the same latch. The final state is not held, but the press edge must
  // survive, or a quick tap between two frames would be lost.
  input.press(Action::left);
  input.release(Action::left);
  tree.step();
  EXPECT_TRUE(input.is_action_just_pressed(Action::left));
  EXPECT_TRUE(input.is_action_just_released(Action::left));
  EXPECT_FALSE(input.is_action_pressed(Action::left));
  tree.step();
  EXPECT_EQ(r->in_process, "p.");
}

TEST_F(InputTest, ReleaseAndPressAgainInOneFrameStaysHeld) {
  Reader* r = reader(Action::up);
  input.press(Action::up);
  tree.step();
  // The action is held before and after this latch, so comparing only the two held states would
  // miss the new press. The second P shows that edges are recorded as events arrive.
  input.release(Action::up);
  input.press(Action::up);
  tree.step_frames(2);
  EXPECT_EQ(r->in_process, "PPH");
  EXPECT_TRUE(input.is_action_pressed(Action::up));
}

TEST_F(InputTest, EventsDuringAFrameWaitForTheNextLatch) {
  Reader* r = reader(Action::Info);
  // The deferred call runs inside the step, after that frame's latch, so its press waits for the
  // second frame. Readers within one frame thus agree on the state.
  tree.defer([&] { input.press(Action::Info); });
  tree.step();
  EXPECT_FALSE(input.is_action_pressed(Action::Info));
  tree.step();
  EXPECT_EQ(r->in_process, ".P");
}

TEST_F(InputTest, ActionIsHeldWhileAnySourceHoldsIt) {
  Reader* r = reader(Action::right);
  input.press(Action::right);
  tree.step();
  input.press(Action::right);  // a second source joins: no new press
  tree.step();
  // Two holders become one, so the action stays held and this frame reads H.
  input.release(Action::right);
  tree.step();
  input.release(Action::right);
  input.release(Action::right);  // unmatched: ignored
  tree.step();
  // If the unmatched release had taken the count below zero, this press would only bring it back
  // to zero and the last letter would not be P.
  input.press(Action::right);
  tree.step();
  EXPECT_EQ(r->in_process, "PHHRP");
}

TEST_F(InputTest, SourcesFeedBeforeTheLatchOfTheSameFrame) {
  Reader* r = reader(Action::down);
  int frames = 0;
  // The source runs once per step, ahead of the latch, so a press made in its second call is
  // already visible in frame two.
  uint64_t id = input.add_source([&] {
    if (++frames == 2) input.press(Action::down);
  });
  tree.step_frames(2);
  // Removal stops the calls, so frames stays at 2, but it does not undo the press the source made:
  // the third frame reads H.
  input.remove_source(id);
  tree.step();
  EXPECT_EQ(r->in_process, ".PH");
  EXPECT_EQ(frames, 2);
}

// The braces zero the whole event, so fields not set here are 0. The keycode chooses the action on
// key-down, while the scancode identifies the physical key for the matching key-up.
SDL_Event key_event(Uint32 type, SDL_Keycode sym, SDL_Scancode scancode, int repeat = 0) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = sym;
  e.key.keysym.scancode = scancode;
  e.key.repeat = static_cast<Uint8>(repeat);
  return e;
}

struct KeyCase {
  SDL_Keycode sym;
  SDL_Scancode scancode;
  Action action;
};

TEST_F(InputTest, KeyboardMapsEveryKeyToItsAction) {
  const KeyCase cases[] = {
      {SDLK_z, SDL_SCANCODE_Z, Action::Accept},
      {SDLK_RETURN, SDL_SCANCODE_RETURN, Action::Accept},
      {SDLK_SPACE, SDL_SCANCODE_SPACE, Action::Accept},
      {SDLK_x, SDL_SCANCODE_X, Action::Cancel},
      {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, Action::Cancel},
      {SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, Action::Cancel},
      {SDLK_c, SDL_SCANCODE_C, Action::Info},
      {SDLK_UP, SDL_SCANCODE_UP, Action::up},
      {SDLK_DOWN, SDL_SCANCODE_DOWN, Action::down},
      {SDLK_LEFT, SDL_SCANCODE_LEFT, Action::left},
      {SDLK_RIGHT, SDL_SCANCODE_RIGHT, Action::right},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(std::string(action_name(c.action)) + " from key " + std::to_string(c.sym));
    EXPECT_TRUE(input.handle_sdl_event(key_event(SDL_KEYDOWN, c.sym, c.scancode)));
    tree.step();
    // Walks all the actions, not just the expected one, so a key that also pressed a second action
    // would fail.
    for (size_t i = 0; i < action_count; ++i)
      EXPECT_EQ(input.is_action_just_pressed(static_cast<Action>(i)),
                static_cast<Action>(i) == c.action);
    // Each key is let go before the next case. Otherwise RETURN would join Z on Accept as a second
    // holder and give no new press.
    input.handle_sdl_event(key_event(SDL_KEYUP, c.sym, c.scancode));
    tree.step();
    EXPECT_TRUE(input.is_action_just_released(c.action));
  }
}

TEST_F(InputTest, KeyRepeatsAndUnknownKeysPressNothing) {
  Reader* r = reader(Action::Accept);
  input.handle_sdl_event(key_event(SDL_KEYDOWN, SDLK_z, SDL_SCANCODE_Z));
  input.handle_sdl_event(key_event(SDL_KEYDOWN, SDLK_q, SDL_SCANCODE_Q));
  tree.step();
  // The last argument marks an auto-repeat. It gives no new edge, so the second frame reads H and
  // not P.
  input.handle_sdl_event(key_event(SDL_KEYDOWN, SDLK_z, SDL_SCANCODE_Z, 1));
  input.handle_sdl_event(key_event(SDL_KEYUP, SDLK_q, SDL_SCANCODE_Q));
  tree.step();
  EXPECT_EQ(r->in_process, "PH");
  for (Action a : {Action::Cancel, Action::Info, Action::up})
    EXPECT_FALSE(input.is_action_pressed(a));
}

TEST_F(InputTest, TwoKeysOnOneActionKeepItHeldUntilBothAreUp) {
  Reader* r = reader(Action::Accept);
  input.handle_sdl_event(key_event(SDL_KEYDOWN, SDLK_z, SDL_SCANCODE_Z));
  tree.step();
  // Return goes down before Z comes up, so the holders go from one to two and back to one within a
  // frame, and no release shows.
  input.handle_sdl_event(key_event(SDL_KEYDOWN, SDLK_RETURN, SDL_SCANCODE_RETURN));
  input.handle_sdl_event(key_event(SDL_KEYUP, SDLK_z, SDL_SCANCODE_Z));
  tree.step();
  input.handle_sdl_event(key_event(SDL_KEYUP, SDLK_RETURN, SDL_SCANCODE_RETURN));
  tree.step();
  EXPECT_EQ(r->in_process, "PHR");
}

// The key-up carries Z's scancode but the keycode of y, which presses no action. Matching it by
// keycode would leave Accept held for good.
TEST_F(InputTest, KeyUpReleasesTheActionItsKeyPressedAfterALayoutChange) {
  input.handle_sdl_event(key_event(SDL_KEYDOWN, SDLK_z, SDL_SCANCODE_Z));
  tree.step();
  // Same physical key, now reading as another letter.
  input.handle_sdl_event(key_event(SDL_KEYUP, SDLK_y, SDL_SCANCODE_Z));
  tree.step();
  EXPECT_TRUE(input.is_action_just_released(Action::Accept));
}

TEST_F(InputTest, LosingFocusLetsGoOfHeldKeys) {
  input.handle_sdl_event(key_event(SDL_KEYDOWN, SDLK_LEFT, SDL_SCANCODE_LEFT));
  input.handle_sdl_event(key_event(SDL_KEYDOWN, SDLK_c, SDL_SCANCODE_C));
  tree.step();
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  // Once focus is gone the key-ups may go to another window, so every key still down is released
  // here. Two keys are held to show that it is not just the latest.
  EXPECT_TRUE(input.handle_sdl_event(focus));
  tree.step();
  EXPECT_TRUE(input.is_action_just_released(Action::left));
  EXPECT_TRUE(input.is_action_just_released(Action::Info));
  // The key-up that follows on return finds nothing to release.
  input.handle_sdl_event(key_event(SDL_KEYUP, SDLK_LEFT, SDL_SCANCODE_LEFT));
  // One press is enough to hold left again, so the late key-up was not counted against it.
  input.press(Action::left);
  tree.step();
  EXPECT_TRUE(input.is_action_pressed(Action::left));
}

TEST_F(InputTest, FingerEventsGoToTheTouchSignalAndOthersAreNotInput) {
  std::vector<Uint32> forwarded;
  input.touch_event.connect([&](const SDL_Event& e) { forwarded.push_back(e.type); });
  for (Uint32 type : {SDL_FINGERDOWN, SDL_FINGERMOTION, SDL_FINGERUP}) {
    SDL_Event e{};
    e.type = type;
    EXPECT_TRUE(input.handle_sdl_event(e));
  }
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  // False tells the caller that Input did not use the event, and the signal must not carry it
  // either.
  EXPECT_FALSE(input.handle_sdl_event(quit));
  EXPECT_EQ(forwarded, (std::vector<Uint32>{SDL_FINGERDOWN, SDL_FINGERMOTION, SDL_FINGERUP}));
}

TEST(ActionNames, EveryActionRoundTripsAndNamesAreExact) {
  for (size_t i = 0; i < action_count; ++i) {
    Action a = static_cast<Action>(i);
    EXPECT_EQ(action_from_name(action_name(a)), a);
  }
  EXPECT_EQ(action_from_name("Accept"), Action::Accept);
  EXPECT_EQ(action_from_name("right"), Action::right);
  // Lookup is by exact match: wrong case, an empty name and a trailing space all give nullopt,
  // with no trimming.
  for (const char* bad : {"accept", "Up", "", "Accept ", "jump"})
    EXPECT_EQ(action_from_name(bad), std::nullopt) << bad;
}

}  // namespace
}  // namespace rt
