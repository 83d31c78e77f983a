#pragma once
// The letter keyboard (`Keyboard`, a child of the menus node): a prompt, nine input cells and a
// 3 x 9 grid of capital letters with an Enter row under it, for typing a short key word. The
// keyboard door is its only user:
//   set keyboard_question; await show_keyboard(); wait while the UI state is `keyboard`;
//   read keyboard_confirm (true: Enter was chosen) and current_input; clear keyboard_confirm.
// The UI state stays `keyboard` until the closing fade has ended.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/core/node2d.h"
#include "runtime/core/ref.h"
#include "runtime/core/task.h"

namespace rt {
class ColorRect;
class Label;
}  // namespace rt

namespace game {

class MenusNode;

class KeyboardScreen : public rt::Node2D {
 public:
  static constexpr int columns = 9;
  static constexpr int rows = 3;
  static constexpr std::size_t max_letters = 9;
  // The key rows; the last key types a question mark.
  static constexpr std::array<std::string_view, rows> keyb_map = {"ABCDEFGHI", "JKLMNOPQR",
                                                                  "STUVWXYZ?"};
  // The free cell's cursor bar sits this much lower than the others.
  static constexpr double cursor_drop = 7;

  struct Key {
    int column = 0;
    int row = 0;
  };

  KeyboardScreen();

  // The prompt over the cells; the caller sets it before opening.
  std::string keyboard_question;
  // The letters typed so far.
  std::string current_input;
  // Set when the player chooses Enter; only the keyboard's user clears it.
  bool keyboard_confirm = false;

  // Sets the keyboard up empty on the first key, fades it in, and returns once the UI state is
  // `keyboard`.
  rt::Task<> show_keyboard();
  // Fades it out; the UI state becomes `off` when the fade ends.
  rt::Task<> hide_keyboard();
  // The handler of the UI state `keyboard`.
  void keyboard_input();

  Key keyb_selector() const { return selected_; }
  bool enter_row_active() const;
  rt::Label* prompt() const { return prompt_; }
  rt::Label* cell_letter(int cell) const { return cells_[cell].letter; }
  rt::ColorRect* cell_bar(int cell) const { return cells_[cell].bar; }

 private:
  struct Cell {
    rt::Label* letter = nullptr;
    rt::ColorRect* bar = nullptr;
  };

  void setup_keyboard();
  void select_key();
  void input_key();
  void erase_key();
  void update_cursor();
  void move_selection(int columns_by, int rows_by);
  rt::Task<> enter_row();
  // Fades the tint and this screen to the given colours together, and ends with the fade.
  rt::Task<> fade(const char* tint, const char* keyboard);
  MenusNode& menus() const;

  std::array<Cell, max_letters> cells_{};
  rt::Label* prompt_ = nullptr;
  rt::ColorRect* key_selector_ = nullptr;
  rt::ColorRect* enter_selector_ = nullptr;
  Key selected_;
  // True from the start of the closing fade, so no key is read while it fades.
  bool closing_ = false;
};

// The keyboard of a menus node.
KeyboardScreen* keyboard_screen(const MenusNode& menus);

// Asks `question` on the keyboard of `menus` and completes once it has closed (looking every
// 0.1 s), with the confirmation cleared again: the typed word when the player chose Enter
// (possibly empty), nothing when the player backed out or the menus went away meanwhile.
rt::Task<std::optional<std::string>> ask_for_word(rt::Ref<MenusNode> menus, std::string question);

}  // namespace game
