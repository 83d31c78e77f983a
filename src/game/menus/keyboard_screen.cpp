/*
 * Runs a modal letter keyboard inside the menus node, from the opening fade to the answer handed
 * to a waiting coroutine. ask_for_word opens the screen, polls the UI state until the keyboard has
 * closed, and only then reads the confirm flag and the word. On the keys, keyboard_input moves the
 * selection and edits current_input; on the Enter row the enter_row coroutine reads the input
 * instead, and the visibility of key_selector_ decides which of the two acts. The length of
 * current_input doubles as the index of the next free cell.
 */
#include "game/menus/keyboard_screen.h"

#include <functional>

#include "game/menus/menus_node.h"
#include "runtime/anim/tween.h"
#include "runtime/core/wait.h"
#include "runtime/render/color_rect.h"
#include "runtime/render/label.h"
#include "runtime/render/screen.h"

namespace game {

namespace {

constexpr double kFadeSeconds = 0.1;
// A fade that has not ended by then (its tween killed) lets the keyboard go on anyway.
constexpr double kFadeTimeout = 1;
constexpr const char* kTintClear = "#00000000";
constexpr const char* kTintDim = "#00000096";
constexpr const char* kOpaque = "#ffffff";
constexpr const char* kTransparent = "#ffffff00";
constexpr int kEnterColumn = 4;
constexpr double kAskPollSeconds = 0.1;

constexpr double kCellPitch = 64;
constexpr double kKeyPitch = 72;
constexpr double kPromptY = 200;
constexpr double kCellsY = 280;
constexpr double kBarY = 52;
constexpr double kKeysY = 400;
// The Enter row starts 16 below the last key row: 400 + 3 * 72 + 16 = 632.
constexpr double kEnterY = kKeysY + KeyboardScreen::rows * kKeyPitch + 16;
constexpr double kSelectorSize = 60;
const rt::Color kSelectorColor = rt::Color::hex("#3a4466");

// The box is kSelectorSize high, the same as the selectors, so a label placed at a selector's
// position has its text in the middle of the highlight.
rt::Label* centred_label(rt::Node& parent, std::string name, std::string text, rt::Vec2 at,
                         double width, int font_size) {
  auto* label = parent.make_child<rt::Label>(std::move(name), std::move(text));
  label->font_size = font_size;
  label->outline_size = 3;
  label->position = at;
  label->size = {width, kSelectorSize};
  label->horizontal_alignment = rt::HAlign::center;
  label->vertical_alignment = rt::VAlign::center;
  return label;
}

// The left edge of a centred row of `count` places `pitch` apart.
double row_left(int count, double pitch) {
  return (rt::screen_width - count * pitch) / 2;
}

rt::Vec2 key_position(KeyboardScreen::Key key) {
  return {row_left(KeyboardScreen::columns, kKeyPitch) + key.column * kKeyPitch,
          kKeysY + key.row * kKeyPitch};
}

// One step along a row or column of `size`, wrapping at both ends.
int wrapped(int index, int by, int size) {
  // Adding size first keeps the sum from going negative on a step of -1: in a row of 9, left from
  // 0 gives (0 - 1 + 9) % 9 = 8, and right from 8 gives 0.
  return (index + by + size) % size;
}

}  // namespace

KeyboardScreen::KeyboardScreen() : rt::Node2D("Keyboard") {
  modulate = rt::Color::hex(kTransparent);
  hide();
  prompt_ = centred_label(*this, "Question", "", {0, kPromptY}, rt::screen_width, 36);
  auto* cells = make_child<rt::Node2D>("Cells");
  for (std::size_t i = 0; i < max_letters; ++i) {
    auto* cell = cells->make_child<rt::Node2D>("Cell" + std::to_string(i));
    cell->position = {row_left(max_letters, kCellPitch) + i * kCellPitch, kCellsY};
    cells_[i].letter = centred_label(*cell, "Letter", "", {}, kCellPitch, 36);
    cells_[i].bar = cell->make_child<rt::ColorRect>("Bar");
    cells_[i].bar->size = {kCellPitch - 16, 6};
  }
  // The selectors go first so the letters are drawn over them.
  key_selector_ = make_child<rt::ColorRect>("KeySelector");
  key_selector_->size = {kSelectorSize, kSelectorSize};
  key_selector_->color = kSelectorColor;
  const double enter_width = 3 * kKeyPitch;
  const rt::Vec2 enter_at{(rt::screen_width - enter_width) / 2, kEnterY};
  enter_selector_ = make_child<rt::ColorRect>("EnterSelector");
  enter_selector_->position = enter_at;
  enter_selector_->size = {enter_width, kSelectorSize};
  enter_selector_->color = kSelectorColor;
  enter_selector_->hide();
  auto* keys = make_child<rt::Node2D>("Keys");
  for (int row = 0; row < rows; ++row)
    for (int column = 0; column < columns; ++column) {
      const std::string letter(1, keyb_map[row][column]);
      centred_label(*keys, "Key" + letter, letter, key_position({column, row}), kSelectorSize, 32);
    }
  centred_label(*this, "Enter", "Enter", enter_at, enter_width, 32);
  update_cursor();
}

MenusNode& KeyboardScreen::menus() const {
  // The cast is unchecked, so the keyboard must stay a direct child of a MenusNode.
  return *static_cast<MenusNode*>(parent());
}

KeyboardScreen* keyboard_screen(const MenusNode& menus) {
  return menus.find_as<KeyboardScreen>("Keyboard");
}

rt::Task<std::optional<std::string>> ask_for_word(rt::Ref<MenusNode> menus, std::string question) {
  if (!menus) co_return std::nullopt;
  KeyboardScreen* keyboard = keyboard_screen(*menus.get());
  keyboard->keyboard_question = std::move(question);
  co_await keyboard->show_keyboard();
  // show_keyboard has already set the state to `keyboard` here, so the first look can't mistake an
  // unopened keyboard for a closed one. The lambda holds its own Ref and also ends the wait when
  // the menus node is gone.
  std::function<bool()> closed = [menus] { return !menus || menus->state != UiState::keyboard; };
  [[maybe_unused]] const bool done = co_await rt::poll_until(closed, kAskPollSeconds, -1);
  if (!menus) co_return std::nullopt;
  KeyboardScreen* after = keyboard_screen(*menus.get());
  const bool confirmed = after->keyboard_confirm;
  after->keyboard_confirm = false;
  if (!confirmed) co_return std::nullopt;
  co_return after->current_input;
}

bool KeyboardScreen::enter_row_active() const {
  // The hidden key selector is the only record that the Enter row is active, so showing or hiding
  // it also switches keyboard_input on or off.
  return !key_selector_->is_visible();
}

// ---- opening and closing

void KeyboardScreen::setup_keyboard() {
  prompt_->text = keyboard_question;
  current_input.clear();
  selected_ = {};
  closing_ = false;
  // An answer given through Enter leaves the key selector hidden, so it has to come back here or
  // keyboard_input would ignore every press.
  key_selector_->show();
  enter_selector_->hide();
  for (Cell& cell : cells_) cell.letter->text.clear();
  update_cursor();
  select_key();
}

rt::Task<> KeyboardScreen::fade(const char* tint, const char* keyboard) {
  auto tween = rt::create_tween(this);
  tween->set_parallel();
  tween->tween_property(menus().screen_tint(), &rt::ColorRect::color, rt::Color::hex(tint),
                        kFadeSeconds);
  tween->tween_modulate(this, rt::Color::hex(keyboard), kFadeSeconds);
  std::function<bool()> ended = [tween] { return !tween->is_running(); };
  [[maybe_unused]] const bool faded = co_await rt::poll_until(ended, 0.01, kFadeTimeout);
}

rt::Task<> KeyboardScreen::show_keyboard() {
  setup_keyboard();
  menus().screen_tint()->color = rt::Color::hex(kTintClear);
  modulate = rt::Color::hex(kTransparent);
  show();
  co_await rt::wait(0.01);
  co_await fade(kTintDim, kOpaque);
  menus().state = UiState::keyboard;
}

rt::Task<> KeyboardScreen::hide_keyboard() {
  closing_ = true;
  co_await fade(kTintClear, kTransparent);
  hide();
  menus().state = UiState::off;
}

// ---- input

void KeyboardScreen::keyboard_input() {
  if (closing_ || enter_row_active()) return;
  MenusNode& m = menus();
  if (m.just_pressed(rt::Action::Accept)) {
    m.play_accept_SE();
    input_key();
  } else if (m.just_pressed(rt::Action::Cancel)) {
    m.play_cancel_SE();
    erase_key();
  } else if (m.just_pressed(rt::Action::right)) {
    move_selection(1, 0);
  } else if (m.just_pressed(rt::Action::left)) {
    move_selection(-1, 0);
  } else if (m.just_pressed(rt::Action::up)) {
    move_selection(0, -1);
  } else if (m.just_pressed(rt::Action::down)) {
    // Down on the last row leaves the grid for Enter instead of wrapping; up on the first row does
    // wrap, to the last.
    if (selected_.row == rows - 1) {
      m.play_cursor_SE();
      rt::start(this, enter_row());
    } else {
      move_selection(0, 1);
    }
  }
}

void KeyboardScreen::move_selection(int columns_by, int rows_by) {
  menus().play_cursor_SE();
  selected_.column = wrapped(selected_.column, columns_by, columns);
  selected_.row = wrapped(selected_.row, rows_by, rows);
  select_key();
}

void KeyboardScreen::select_key() {
  key_selector_->position = key_position(selected_);
}

void KeyboardScreen::input_key() {
  // A tenth letter is dropped, which also keeps the index below inside cells_.
  if (current_input.size() >= max_letters) return;
  const char letter = keyb_map[selected_.row][selected_.column];
  cells_[current_input.size()].letter->text = std::string(1, letter);
  current_input += letter;
  update_cursor();
}

void KeyboardScreen::erase_key() {
  // Cancel with nothing typed closes the keyboard. keyboard_confirm is not set on this path, so
  // ask_for_word returns nothing.
  if (current_input.empty()) {
    rt::start(this, hide_keyboard());
    return;
  }
  current_input.pop_back();
  // After pop_back the size is the index of the removed letter: erasing from ABC leaves size 2 and
  // clears cell 2.
  cells_[current_input.size()].letter->text.clear();
  update_cursor();
}

// The bar under the next free cell drops; with every cell filled none does.
void KeyboardScreen::update_cursor() {
  // With AB typed the size is 2, so bar 2 sits at 52 + 7 = 59 and the others at 52; at size 9 no
  // index matches.
  for (std::size_t i = 0; i < max_letters; ++i)
    cells_[i].bar->position = {8, kBarY + (i == current_input.size() ? cursor_drop : 0)};
}

// The Enter row holds the input until up leads back to the keys or Accept confirms.
rt::Task<> KeyboardScreen::enter_row() {
  key_selector_->hide();
  enter_selector_->show();
  std::function<bool()> answered = [this] {
    return menus().just_pressed(rt::Action::up) || menus().just_pressed(rt::Action::Accept);
  };
  [[maybe_unused]] const bool done = co_await rt::poll_until(answered, 0.01, -1);
  if (!menus().just_pressed(rt::Action::up)) {
    menus().play_accept_SE();
    // Set before the closing fade, because ask_for_word reads it once the UI state has left
    // `keyboard`.
    keyboard_confirm = true;
    co_await hide_keyboard();
    co_return;
  }
  enter_selector_->hide();
  // Column 4 is the middle of nine, right above the centred Enter label. The row is still the last
  // one, since the Enter row is reached only from there, so up lands on W.
  selected_.column = kEnterColumn;
  menus().play_cursor_SE();
  key_selector_->show();
  select_key();
}

}  // namespace game
