/*
 * Turns key events and script feeds into queued presses and releases, then once per frame folds
 * the queue into per-action state. Key handlers and sources only queue; the state that readers see
 * changes in latch() alone. Finger events bypass the queue and are emitted at once.
 */
#include "runtime/input/input.h"

#include <optional>

#include "runtime/core/scene_tree.h"

namespace rt {

namespace {

std::optional<Action> action_for_key(SDL_Keycode key) {
  switch (key) {
    case SDLK_z:
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
    case SDLK_SPACE:
      return Action::Accept;
    case SDLK_x:
    case SDLK_ESCAPE:
    case SDLK_BACKSPACE:
      return Action::Cancel;
    case SDLK_c:
      return Action::Info;
    case SDLK_UP:
      return Action::up;
    case SDLK_DOWN:
      return Action::down;
    case SDLK_LEFT:
      return Action::left;
    case SDLK_RIGHT:
      return Action::right;
    default:
      return std::nullopt;
  }
}

}  // namespace

void Input::install(SceneTree& tree) {
  tree.set_service<Input>(this);
  tree.add_hook(FramePhase::input, [this](double) { latch(); });
}

void Input::press(Action a) {
  queue_.push_back({a, true});
}

void Input::release(Action a) {
  queue_.push_back({a, false});
}

void Input::latch() {
  // Sources go first so that what they queue counts in this same frame.
  run_sources();
  for (State& s : state_) s.just_pressed = s.just_released = false;
  for (const Event& e : queue_) apply(e);
  queue_.clear();
}

// Counts holders per action: with Z and Space both down the count is 2, letting go of Z leaves 1
// and the action held, and only the second release sets just_released. A release with no holder is
// ignored.
void Input::apply(const Event& e) {
  State& s = state_[action_index(e.action)];
  if (e.down) {
    if (s.holders++ == 0) s.just_pressed = true;
  } else if (s.holders > 0 && --s.holders == 0) {
    s.just_released = true;
  }
  s.held = s.holders > 0;
}

uint64_t Input::add_source(std::function<void()> feed) {
  sources_.push_back({next_source_id_, std::move(feed)});
  return next_source_id_++;
}

// Only blanks the feed, because run_sources() may be in the middle of the list; it erases blanked
// entries after its loop.
void Input::remove_source(uint64_t id) {
  for (Source& s : sources_)
    if (s.id == id) s.feed = nullptr;
}

void Input::run_sources() {
  // By index: a source may add or remove sources while it runs.
  for (size_t i = 0; i < sources_.size(); ++i) {
    if (!sources_[i].feed) continue;
    // A copy, since the feed may remove itself or grow the vector while it runs.
    auto feed = sources_[i].feed;
    feed();
  }
  std::erase_if(sources_, [](const Source& s) { return !s.feed; });
}

bool Input::handle_sdl_event(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
      key_down(event.key);
      return true;
    case SDL_KEYUP:
      key_up(event.key);
      return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
      touch_event.emit(event);
      return true;
    case SDL_WINDOWEVENT:
      // Keys released while another window has focus never report: let go of them all.
      if (event.window.event != SDL_WINDOWEVENT_FOCUS_LOST) return false;
      release_keys();
      return true;
    default:
      return false;
  }
}

void Input::key_down(const SDL_KeyboardEvent& key) {
  // Auto-repeat and a key already down add no holder, as only one release will follow.
  if (key.repeat || keys_down_.count(key.keysym.scancode)) return;
  std::optional<Action> action = action_for_key(key.keysym.sym);
  if (!action) return;
  keys_down_.emplace(key.keysym.scancode, *action);
  press(*action);
}

void Input::key_up(const SDL_KeyboardEvent& key) {
  auto it = keys_down_.find(key.keysym.scancode);
  if (it == keys_down_.end()) return;
  release(it->second);
  keys_down_.erase(it);
}

void Input::release_keys() {
  for (const auto& [scancode, action] : keys_down_) release(action);
  keys_down_.clear();
}

}  // namespace rt
