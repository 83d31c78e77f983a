#pragma once
// On-screen controls for touchscreens: a d-pad and the Accept, Cancel and Info buttons, drawn
// over everything and feeding the same Input as the keyboard. Each finger holds the button it
// is on and slides from one to another.
#include <SDL2/SDL.h>

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <utility>

#include "runtime/core/node2d.h"
#include "runtime/input/action.h"

namespace rt {

class Input;

class TouchControls : public CanvasLayer {
 public:
  struct Button {
    Action action;
    Rect2 rect;  // on the logical screen
    const char* text;
  };
  static const std::array<Button, action_count>& buttons();
  static std::optional<Action> action_at(Vec2 screen_point);

  // Shown, and reacting to fingers, only when the device has a touchscreen.
  explicit TouchControls(bool touchscreen, std::string name = "TouchControls");
  TouchControls(const TouchControls& other);

  // Where the logical screen lies in the window, in the window's 0..1 coordinates (it is
  // smaller than the window when the screen is letterboxed).
  void set_screen_area(Rect2 normalized) { screen_area_ = normalized; }
  Vec2 to_screen(float x, float y) const;

  // SDL_FINGERDOWN, SDL_FINGERMOTION and SDL_FINGERUP; the Input forwards them here once the
  // controls are in a tree with an Input service.
  void handle_finger(const SDL_TouchFingerEvent& finger, Uint32 type);
  bool is_held(Action a) const;

  void enter_tree() override;
  void exit_tree() override;

 protected:
  std::unique_ptr<Node> clone() const override { return std::make_unique<TouchControls>(*this); }

 private:
  using FingerKey = std::pair<SDL_TouchID, SDL_FingerID>;
  void build();
  void hold(FingerKey finger, std::optional<Action> action);
  void release_all();
  void show_held(Action a);

  Rect2 screen_area_{{0, 0}, {1, 1}};
  std::map<FingerKey, Action> fingers_;
  Input* input_ = nullptr;
  uint64_t connection_ = 0;
};

}  // namespace rt
