/*
 * Slides a menu in from the right edge of the screen and turns button presses into cursor moves
 * and entry actions. Opening locks the player at once, but the menus node's `state` becomes `menu`
 * only after a short wait. Both ways out set that state to `locked` first and end in the same
 * tail, which slides the panel away, sets `off` and frees the player. Screens opened from an entry
 * run as tasks started on the menus node. The selector's two axes are handled apart: its row is y,
 * its bob is x.
 */
#include "game/menus/pause_menu.h"

#include "game/game.h"
#include "game/menus/item_bag.h"
#include "game/menus/menus_node.h"
#include "game/menus/party_screen.h"
#include "game/menus/ui_tweens.h"
#include "game/state/player_data.h"
#include "runtime/anim/tween.h"
#include "runtime/core/wait.h"
#include "runtime/render/color_rect.h"
#include "runtime/render/label.h"
#include "runtime/render/screen.h"

namespace game {

namespace {

// The order must match `Entry`: the constructor draws row i from this array, while `accept`
// switches on the same index as an `Entry`.
constexpr std::array<const char*, PauseMenu::kEntries> kEntryLabels = {
    "Party", "Items", "Collection", "Options", "Suspend", "Quit"};
// The panel is 280 wide, so it rests 20 px inside the right edge and hides 20 px beyond it.
constexpr double kShownX = rt::screen_width - 300;
constexpr double kHiddenX = rt::screen_width + 20;
// Below where notifications come in, so the two never overlap.
constexpr double kTopY = 300;
constexpr double kRowHeight = 56;
constexpr double kSlideSeconds = 0.2;
// The cursor beside the first entry; it bobs 6 px right and back.
constexpr rt::Vec2 kSelectorAt{24, 34};
const rt::Color kDimmed = rt::Color::hex("#ffffff82");
const rt::Color kOpaque = rt::Color::hex("#ffffff");

}  // namespace

PauseMenu::PauseMenu() : rt::Node2D("PauseMenu") {
  position = {kHiddenX, kTopY};
  hide();
  auto* panel = make_child<rt::ColorRect>("Panel");
  panel->size = {280, kRowHeight * kEntries + 32};
  panel->color = rt::Color::hex("#181c28e8");
  entries_ = make_child<rt::Node2D>("Entries");
  for (int i = 0; i < kEntries; ++i) {
    auto* label = entries_->make_child<rt::Label>(kEntryLabels[i], kEntryLabels[i]);
    label->font_size = 32;
    label->outline_size = 3;
    // Rows and selector share `kRowHeight`, so the selector stays 10 px below the top of its
    // label: 24 and 34 in row 0, 136 and 146 in row 2.
    label->position = {56, 24 + i * kRowHeight};
  }
  auto* selector = make_child<rt::ColorRect>("Selector");
  selector->size = {18, 18};
  selector->position = kSelectorAt;
  selector_ = selector;
}

// The cast is unchecked, so this menu has to be a direct child of a `MenusNode` before any method
// that uses this is called.
MenusNode& PauseMenu::menus() const {
  return *static_cast<MenusNode*>(parent());
}

void PauseMenu::open_menu() {
  MenusNode& m = menus();
  m.play_accept_SE();
  regular_menu_ = true;
  show();
  set_player_free(false);
  move_cursor(0);
  // Clears the dimming a screen may have left and starts the bob, which needs the menu to be in
  // the tree.
  set_dimmed(false);
  slide(kShownX);
  rt::start(this, take_input_after(0.05));
  m.setup_party_menu();
}

rt::Task<> PauseMenu::take_input_after(double seconds) {
  co_await rt::wait(seconds);
  menus().state = UiState::menu;
}

rt::Task<> PauseMenu::hide_menu() {
  menus().state = UiState::locked;
  co_await slide_out_then_free_player();
}

rt::Task<> PauseMenu::close_menu() {
  menus().state = UiState::locked;
  // The party screen and the item bag go first, without handing the input back to the menu.
  menus().party_screen()->slide_away();
  menus().item_bag()->slide_away();
  // Gives the two screens time to leave before the panel starts to move.
  co_await rt::wait(0.4);
  co_await slide_out_then_free_player();
}

rt::Task<> PauseMenu::slide_out_then_free_player() {
  regular_menu_ = false;
  slide(kHiddenX);
  // Longer than the 0.2 s slide, so the panel is off screen before the player can walk. The node
  // itself stays visible, merely out of view.
  co_await rt::wait(0.3);
  menus().state = UiState::off;
  set_player_free(true);
}

void PauseMenu::input() {
  MenusNode& m = menus();
  if (m.just_pressed(rt::Action::Accept)) {
    accept();
  } else if (m.just_pressed(rt::Action::Cancel)) {
    m.play_cancel_SE();
    rt::start(this, hide_menu());
  } else if (m.just_pressed(rt::Action::down)) {
    m.play_cursor_SE();
    move_cursor((selector_index_ + 1) % kEntries);
  } else if (m.just_pressed(rt::Action::up)) {
    m.play_cursor_SE();
    // Adding `kEntries - 1` steps back without a negative remainder: from 0 it gives 5 % 6 = 5,
    // from 3 it gives 8 % 6 = 2.
    move_cursor((selector_index_ + kEntries - 1) % kEntries);
  }
}

void PauseMenu::accept() {
  MenusNode& m = menus();
  Globals& globals = Game::of(*this).globals;
  m.play_accept_SE();
  switch (selector_index_) {
    case party: {
      const PlayerData* run = globals.player_data.get();
      // Without a run, or with an empty box, the entry does nothing beyond the accept sound.
      if (run && !run->player_box->empty()) rt::start(&m, m.party_screen()->open_from_pause_menu());
      break;
    }
    case items:
      set_dimmed(true);
      rt::start(&m, m.show_items());
      break;
    case collection:
      set_dimmed(true);
      rt::start(&m, m.show_trainer_menu());
      break;
    case options:
      rt::start(&m, m.show_options());
      break;
    case suspend:
      // A hotel level of 3 or more refuses with the buzzer; level 2 or below, or no hotel, goes on
      // to the event.
      if (globals.hotel && globals.hotel->game_level() > 2) {
        m.play_buzzer_SE();
      } else if (auto* events = dynamic_cast<PauseMenuEvents*>(globals.cutscenes.get())) {
        events->suspend_game_event();
      }
      break;
    case quit:
      if (auto* events = dynamic_cast<PauseMenuEvents*>(globals.cutscenes.get()))
        events->quit_game_event();
      break;
  }
}

void PauseMenu::move_cursor(int to) {
  selector_index_ = to;
  selector_->position.y = kSelectorAt.y + to * kRowHeight;
}

void PauseMenu::slide(double x) {
  auto tween = rt::create_tween(this);
  tween->tween_position(this, {x, kTopY}, kSlideSeconds);
}

void PauseMenu::set_dimmed(bool dimmed) {
  entries_->modulate = dimmed ? kDimmed : kOpaque;
  selector_->modulate = dimmed ? kDimmed : kOpaque;
  animate_cursor(!dimmed);
}

void PauseMenu::set_selector_visible(bool visible) {
  selector_->set_visible(visible);
}

void PauseMenu::animate_cursor(bool on) {
  // The bob moves by relative steps, so the old loop is stopped and x put back first. Otherwise a
  // loop cut off mid-swing would leave the next one off centre.
  if (cursor_bob_) cursor_bob_->kill();
  cursor_bob_.reset();
  selector_->position.x = kSelectorAt.x;
  if (!on || !is_inside_tree()) return;
  cursor_bob_ = rt::create_tween(selector_);
  cursor_bob_->set_loops();
  tween_axis_by(*cursor_bob_, selector_, &rt::Vec2::x, 6, 0.3);
  tween_axis_by(*cursor_bob_, selector_, &rt::Vec2::x, -6, 0.3);
}

void PauseMenu::set_player_free(bool free) {
  if (auto* player = dynamic_cast<PauseMenuPlayer*>(Game::of(*this).globals.player.get()))
    player->set_player_free(free);
}

}  // namespace game
