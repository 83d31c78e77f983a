/*
 * Asks for a word on the on-screen keyboard and follows the keys from selector to typed text to
 * the answer handed back. ask() starts a coroutine that waits in ask_for_word and stores its
 * result in a shared Answer, while the test goes on tapping keys as the player would. A question
 * has to be finished before the next ask(), and finish() waits for that. The state tells when
 * input is read: locked before the fade-in has ended, keyboard while open, off once closed.
 */
#include "game/menus/keyboard_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/menus/menus_fixture.h"
#include "runtime/core/wait.h"
#include "runtime/render/color_rect.h"
#include "runtime/render/label.h"

namespace game::test {
namespace {

using rt::Action;

// What the keyboard handed back to the one who asked.
struct Answer {
  // Needed beside the word, because an empty optional also stands for a keyboard that was closed
  // without an answer.
  bool done = false;
  std::optional<std::string> word;
};

// The parameters are taken by value so that the coroutine holds them itself while it is suspended.
// The shared pointer keeps the Answer alive for as long as the coroutine may still write to it.
rt::Task<> ask_and_keep(rt::Ref<MenusNode> menus, std::shared_ptr<Answer> answer) {
  std::optional<std::string> word = co_await ask_for_word(menus, "ENTER KEY:");
  answer->word = std::move(word);
  // Set last, since finish() takes it as the sign that the word can be read.
  answer->done = true;
}

class KeyboardTest : public MenusTest {
 protected:
  void SetUp() override {
    open_scene();
    keyboard = keyboard_screen(*menus);
    ASSERT_NE(keyboard, nullptr);
  }

  // Opens the keyboard for a new question and runs until it takes input.
  void ask() {
    // A fresh Answer for each question, so that finish() cannot be satisfied by the one before.
    answer = std::make_shared<Answer>();
    menus->state = UiState::locked;
    rt::start(menus, ask_and_keep(rt::Ref<MenusNode>(menus), answer));
    ASSERT_EQ(menus->state, UiState::locked) << "the keyboard takes input once it has faded in";
    ASSERT_TRUE(run_until([this] { return menus->state == UiState::keyboard; }, 0.2));
  }
  // Walks the selector to a letter with right and up (down from the bottom row would leave
  // the keys) and types it.
  void type_letter(char letter) {
    for (int row = 0; row < KeyboardScreen::rows; ++row) {
      const auto column = KeyboardScreen::keyb_map[row].find(letter);
      if (column == std::string_view::npos) continue;
      // A copy, because the selector moves with each tap while the loops below need the starting
      // point to count their steps.
      const KeyboardScreen::Key at = keyboard->keyb_selector();
      // Steps to the right, wrapping over nine columns: from column 7 to column 2 it is (2 - 7 +
      // 9) % 9 = 4, by way of 8, 0 and 1.
      for (int i = 0; i < (static_cast<int>(column) - at.column + 9) % 9; ++i) tap(Action::right);
      // Steps up, wrapping over three rows: from row 0 to row 2 it is (0 - 2 + 3) % 3 = 1.
      for (int i = 0; i < (at.row - row + 3) % 3; ++i) tap(Action::up);
      tap(Action::Accept);
      return;
    }
    FAIL() << "no key types " << letter;
  }
  void type(const std::string& word) {
    for (char letter : word) type_letter(letter);
  }
  // Works from whichever row the selector is in: the Enter row lies below the bottom one, so the
  // top row takes three taps.
  void choose_enter() {
    while (!keyboard->enter_row_active()) tap(Action::down);
    tap(Action::Accept);
  }
  bool finish() {
    return run_until([this] { return answer->done; }, 1);
  }
  // Joins the cells from left to right; one without a letter adds nothing, so the result compares
  // directly with the typed word.
  std::string cells() const {
    std::string shown;
    for (std::size_t i = 0; i < KeyboardScreen::max_letters; ++i)
      shown += keyboard->cell_letter(static_cast<int>(i))->text;
    return shown;
  }
  // The cell whose cursor bar sits lower than the others, or -1 when all sit level.
  int marked_cell() const {
    // y grows downward, so the smallest one is the level of the unmarked bars, and a marked bar
    // sits exactly cursor_drop below it.
    double top = keyboard->cell_bar(0)->position.y;
    for (std::size_t i = 1; i < KeyboardScreen::max_letters; ++i)
      top = std::min(top, keyboard->cell_bar(static_cast<int>(i))->position.y);
    int marked = -1;
    for (std::size_t i = 0; i < KeyboardScreen::max_letters; ++i)
      if (keyboard->cell_bar(static_cast<int>(i))->position.y == top + KeyboardScreen::cursor_drop)
        marked = static_cast<int>(i);
    return marked;
  }

  KeyboardScreen* keyboard = nullptr;
  std::shared_ptr<Answer> answer;
};

TEST_F(KeyboardTest, AWordTypedAndEnteredIsHandedBack) {
  ask();
  EXPECT_EQ(keyboard->prompt()->text, "ENTER KEY:");
  EXPECT_EQ(menus->screen_tint()->color, rt::Color::hex("#00000096"));
  EXPECT_EQ(marked_cell(), 0);
  type("TALBERN");
  EXPECT_EQ(keyboard->current_input, "TALBERN");
  EXPECT_EQ(cells(), "TALBERN");
  // The mark stands on the cell for the next letter: seven letters fill cells 0 to 6.
  EXPECT_EQ(marked_cell(), 7);
  EXPECT_EQ(last_sound(), kAcceptSound);
  choose_enter();
  EXPECT_EQ(menus->state, UiState::keyboard) << "the state holds until the fade has ended";
  ASSERT_TRUE(finish());
  EXPECT_EQ(answer->word, "TALBERN");
  EXPECT_FALSE(keyboard->keyboard_confirm) << "its user cleared it";
  EXPECT_EQ(menus->state, UiState::off);
  EXPECT_FALSE(keyboard->is_visible());
  EXPECT_EQ(menus->screen_tint()->color, rt::Color::hex("#00000000"));
}

TEST_F(KeyboardTest, TheSelectorWrapsAndComesBackFromEnterOnTheMiddleKey) {
  struct Case {
    std::vector<Action> moves;
    char key;
  };
  // The moves start from A, the top left key. Left then up ends on the bottom right key, while
  // coming up from Enter lands on W whatever column the selector had left.
  const std::vector<Case> cases = {
      {{}, 'A'},
      {{Action::left}, 'I'},
      {{Action::left, Action::right}, 'A'},
      {{Action::up}, 'S'},
      {{Action::up, Action::up, Action::up}, 'A'},
      {{Action::down, Action::down}, 'S'},
      {{Action::down, Action::down, Action::down, Action::up}, 'W'},
      {{Action::left, Action::up, Action::down, Action::down, Action::up}, 'W'},
      {{Action::left, Action::up}, '?'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("types ") + c.key);
    ask();
    for (Action move : c.moves) tap(move);
    EXPECT_FALSE(keyboard->enter_row_active());
    // Without a move there is no cursor sound to expect.
    if (!c.moves.empty()) {
      EXPECT_EQ(last_sound(), kCursorSound);
    }
    tap(Action::Accept);
    EXPECT_EQ(keyboard->current_input, std::string(1, c.key));
    choose_enter();
    ASSERT_TRUE(finish());
  }
}

TEST_F(KeyboardTest, NineLettersFillEveryCellAndATenthChangesNothing) {
  ask();
  // The selector is never moved, so each press types A, and the tenth finds all nine cells full.
  for (int i = 0; i < 10; ++i) tap(Action::Accept);
  EXPECT_EQ(keyboard->current_input, "AAAAAAAAA");
  EXPECT_EQ(cells(), "AAAAAAAAA");
  // No cell is left for a next letter, so no bar is lowered until Cancel frees the last one, cell
  // 8.
  EXPECT_EQ(marked_cell(), -1);
  EXPECT_EQ(last_sound(), kAcceptSound);
  tap(Action::Cancel);
  EXPECT_EQ(keyboard->current_input, "AAAAAAAA");
  EXPECT_EQ(marked_cell(), 8);
}

TEST_F(KeyboardTest, CancelErasesTheLastLetterAndOnNothingClosesWithoutConfirming) {
  ask();
  type("KORV");
  tap(Action::Cancel);
  EXPECT_EQ(last_sound(), kCancelSound);
  EXPECT_EQ(keyboard->current_input, "KOR");
  EXPECT_EQ(cells(), "KOR");
  EXPECT_EQ(marked_cell(), 3);
  // Three more erase R, O and K. Emptying the word does not close the keyboard; it takes one
  // further Cancel with nothing left.
  for (int i = 0; i < 3; ++i) tap(Action::Cancel);
  EXPECT_EQ(menus->state, UiState::keyboard);
  tap(Action::Cancel);
  // Nothing is read while it fades out.
  tap(Action::Accept);
  EXPECT_EQ(keyboard->current_input, "");
  ASSERT_TRUE(finish());
  EXPECT_EQ(answer->word, std::nullopt);
  EXPECT_FALSE(keyboard->keyboard_confirm);
  EXPECT_EQ(menus->state, UiState::off);
}

TEST_F(KeyboardTest, BackingOutLeavesTheConfirmationAsItsUserLeftIt) {
  for (bool left_set : {false, true}) {
    SCOPED_TRACE(left_set);
    keyboard->keyboard_confirm = left_set;
    menus->state = UiState::locked;
    // Started without ask_for_word, so the flag at the end shows what the screen alone does with
    // it.
    rt::start(menus, keyboard->show_keyboard());
    ASSERT_TRUE(run_until([this] { return menus->state == UiState::keyboard; }, 0.2));
    tap(Action::Cancel);
    ASSERT_TRUE(run_until([this] { return menus->state == UiState::off; }, 0.2));
    EXPECT_EQ(keyboard->keyboard_confirm, left_set);
  }
}

TEST_F(KeyboardTest, TheEnterRowAnswersOnlyToAcceptAndUp) {
  ask();
  type("K");
  // K is in the middle row, so the first down reaches the bottom row and the second the Enter row.
  tap(Action::down);
  tap(Action::down);
  ASSERT_TRUE(keyboard->enter_row_active());
  // Cancel is among them: on the Enter row it neither erases the K nor closes the keyboard.
  for (Action ignored : {Action::Cancel, Action::left, Action::right, Action::down}) tap(ignored);
  EXPECT_TRUE(keyboard->enter_row_active());
  EXPECT_EQ(keyboard->current_input, "K");
  EXPECT_EQ(menus->state, UiState::keyboard);
  tap(Action::Accept);
  ASSERT_TRUE(finish());
  EXPECT_EQ(answer->word, "K");
}

TEST_F(KeyboardTest, EnterWithNothingTypedConfirmsAnEmptyWord) {
  ask();
  choose_enter();
  ASSERT_TRUE(finish());
  // This sets it apart from backing out, which hands back no word at all.
  EXPECT_EQ(answer->word, "") << "an empty word is still a word entered";
}

TEST_F(KeyboardTest, EveryOpeningStartsEmptyOnTheFirstKey) {
  ask();
  // Leaves the selector off the first key and letters in the cells, so the second opening has
  // something to reset.
  tap(Action::right);
  type("ZZ");
  choose_enter();
  ASSERT_TRUE(finish());
  ask();
  EXPECT_EQ(keyboard->current_input, "");
  EXPECT_EQ(cells(), "");
  EXPECT_EQ(marked_cell(), 0);
  EXPECT_FALSE(keyboard->enter_row_active());
  EXPECT_EQ(keyboard->keyb_selector().column, 0);
  EXPECT_EQ(keyboard->keyb_selector().row, 0);
  EXPECT_EQ(keyboard->prompt()->text, "ENTER KEY:");
}

}  // namespace
}  // namespace game::test
