/*
 * Turns finger events into presses and releases on the Input service and lights the matching
 * button faces. An event's window position is mapped to the logical screen, matched against a
 * fixed button table, and passed to hold(), which compares it with what that finger held before.
 * The finger map is the shared state: it decides both which actions to release and which faces
 * look held. Events have an effect only between enter_tree(), which finds the Input, and
 * exit_tree().
 */
#include "runtime/input/touch_controls.h"

#include "runtime/core/scene_tree.h"
#include "runtime/input/input.h"
#include "runtime/render/color_rect.h"
#include "runtime/render/label.h"
#include "runtime/render/screen.h"

namespace rt {

namespace {

constexpr Color idle_color{0.08f, 0.08f, 0.12f, 0.45f};
constexpr Color held_color{0.85f, 0.88f, 1.0f, 0.55f};
constexpr int above_everything = 100;

}  // namespace

const std::array<TouchControls::Button, action_count>& TouchControls::buttons() {
  // The d-pad in the lower left, the three buttons in the lower right, clear of the field.
  static const std::array<Button, action_count> layout = {{
      {Action::up, {{148, 496}, {104, 104}}, "\u2191"},
      {Action::down, {{148, 704}, {104, 104}}, "\u2193"},
      {Action::left, {{44, 600}, {104, 104}}, "\u2190"},
      {Action::right, {{252, 600}, {104, 104}}, "\u2192"},
      {Action::Accept, {{1356, 596}, {132, 132}}, "OK"},
      {Action::Cancel, {{1212, 704}, {112, 112}}, "Back"},
      {Action::Info, {{1212, 520}, {112, 112}}, "Info"},
  }};
  return layout;
}

// The rectangles do not overlap, so table order does not affect the result. The middle of the
// d-pad belongs to no button: (200, 650) lies below up, above down and between left and right, so
// it gives nullopt.
std::optional<Action> TouchControls::action_at(Vec2 screen_point) {
  for (const Button& b : buttons())
    if (b.rect.has_point(screen_point)) return b.action;
  return std::nullopt;
}

TouchControls::TouchControls(bool touchscreen, std::string name)
    : CanvasLayer(std::move(name), above_everything) {
  set_visible(touchscreen);
  build();
}

// The copy's buttons come from duplicate(), which copies the children.
TouchControls::TouchControls(const TouchControls& other)
    : CanvasLayer(other), screen_area_(other.screen_area_) {}

void TouchControls::build() {
  for (const Button& b : buttons()) {
    // The action name is the key show_held() later uses to find this face, so the two must stay
    // the same.
    auto* face = make_child<ColorRect>(std::string(action_name(b.action)), b.rect.size, idle_color);
    face->position = b.rect.position;
    auto* text = face->make_child<Label>("Text", b.text);
    text->size = b.rect.size;
    text->font_size = 36;
    text->outline_size = 2;
    text->horizontal_alignment = HAlign::center;
    text->vertical_alignment = VAlign::center;
  }
}

// With an area at x 0.1 and width 0.8, x = 0.5 gives (0.5 - 0.1) / 0.8 = 0.5, half of
// screen_width. Points in the left or top letterbox bars come out negative and so hit no button.
Vec2 TouchControls::to_screen(float x, float y) const {
  return {(x - screen_area_.position.x) / screen_area_.size.x * screen_width,
          (y - screen_area_.position.y) / screen_area_.size.y * screen_height};
}

void TouchControls::enter_tree() {
  input_ = tree()->service<Input>();
  if (!input_) return;
  // Owned by this node, so a tree torn down without exit_tree leaves no dangling slot.
  connection_ = input_->touch_event.connect(
      this, [this](const SDL_Event& e) { handle_finger(e.tfinger, e.type); });
}

void TouchControls::exit_tree() {
  // Must come before input_ is cleared, or the held actions would never be released on the Input.
  release_all();
  if (input_) input_->touch_event.disconnect(connection_);
  input_ = nullptr;
}

void TouchControls::handle_finger(const SDL_TouchFingerEvent& finger, Uint32 type) {
  if (!is_visible() || !input_) return;
  FingerKey key{finger.touchId, finger.fingerId};
  // Down and motion are treated alike, so a finger that lands on empty space and slides onto a
  // button presses it.
  if (type == SDL_FINGERUP)
    hold(key, std::nullopt);
  else
    hold(key, action_at(to_screen(finger.x, finger.y)));
}

// Moves a finger onto `action` (or off every button), pressing and releasing as it goes.
void TouchControls::hold(FingerKey finger, std::optional<Action> action) {
  auto it = fingers_.find(finger);
  std::optional<Action> before;
  if (it != fingers_.end()) before = it->second;
  // Motion within one button, or outside all of them, ends here, so a press is sent once per
  // arrival.
  if (before == action) return;
  if (before) {
    // Erased before show_held(), which scans the map: the face goes idle unless another finger is
    // still on that button.
    fingers_.erase(it);
    input_->release(*before);
    show_held(*before);
  }
  if (action) {
    fingers_.emplace(finger, *action);
    input_->press(*action);
    show_held(*action);
  }
}

void TouchControls::release_all() {
  // The map is emptied first so that is_held() is already false when each face is redrawn.
  auto held = std::move(fingers_);
  fingers_.clear();
  for (const auto& [finger, action] : held) {
    if (input_) input_->release(action);
    show_held(action);
  }
}

bool TouchControls::is_held(Action a) const {
  for (const auto& [finger, action] : fingers_)
    if (action == a) return true;
  return false;
}

void TouchControls::show_held(Action a) {
  auto* face = find_as<ColorRect>(action_name(a));
  if (face) face->color = is_held(a) ? held_color : idle_color;
}

}  // namespace rt
