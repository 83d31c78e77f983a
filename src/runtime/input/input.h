#pragma once
// The input service: raw presses and releases from every source (keyboard, touch, scripts),
// latched once per frame so every reader sees the same state for the whole frame.
#include <SDL2/SDL.h>

#include <array>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "runtime/core/signal.h"
#include "runtime/input/action.h"

namespace rt {

class SceneTree;

class Input {
 public:
  Input() = default;
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  // Registers this as the tree's Input service and latches at the start of every frame. The
  // Input must outlive the tree's stepping.
  void install(SceneTree& tree);

  // Raw events, applied in order at the next latch. An action is held while any source holds
  // it: each press is matched by one release, so two keys on one action do not cut each other.
  void press(Action a);
  void release(Action a);

  // Latched state: true for the whole frame, for every reader; reading consumes nothing.
  bool is_action_pressed(Action a) const { return state_[action_index(a)].held; }
  bool is_action_just_pressed(Action a) const { return state_[action_index(a)].just_pressed; }
  bool is_action_just_released(Action a) const { return state_[action_index(a)].just_released; }

  // Runs the sources, then applies the queued events: a press and a release within one frame
  // show as both just pressed and just released. The input hook calls this.
  void latch();

  // Sources that feed events once per frame, right before the latch (scripted input).
  uint64_t add_source(std::function<void()> feed);
  void remove_source(uint64_t id);

  // The keyboard source, fed by the app's event pump: Z, Enter and Space for Accept; X, Escape
  // and Backspace for Cancel; C for Info; the arrows. Finger events go on to `touch_event`.
  // Returns whether the event was input.
  bool handle_sdl_event(const SDL_Event& event);
  Signal<const SDL_Event&> touch_event;

 private:
  struct Event {
    Action action;
    bool down;
  };
  struct State {
    int holders = 0;
    bool held = false;
    bool just_pressed = false;
    bool just_released = false;
  };
  struct Source {
    uint64_t id;
    std::function<void()> feed;
  };

  void run_sources();
  void apply(const Event& e);
  void key_down(const SDL_KeyboardEvent& key);
  void key_up(const SDL_KeyboardEvent& key);
  void release_keys();

  std::vector<Event> queue_;
  std::array<State, action_count> state_{};
  std::vector<Source> sources_;
  uint64_t next_source_id_ = 1;
  // The action each key down was pressed as, so its release matches even if the layout changes.
  std::unordered_map<int, Action> keys_down_;
};

}  // namespace rt
