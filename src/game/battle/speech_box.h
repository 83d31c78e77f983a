#pragma once
// The speech box every speaking node of the game carries (`SpeechBox`): a bubble over the
// speaker that types pages of a dialogue script out letter by letter, waits for Accept (or runs
// on while Cancel is held), fires the script's actions and offers its choice lists. One
// interpreter serves the hub's people, the walking player and a battle; the small ways in which
// their boxes differ (size, tail, sounds, close, a page with nobody to read it) are the rows of
// SpeechBoxKind. Whoever carries the box places it: the hub's people wear it over their heads,
// the battle moves it over the unit that speaks.
//
// The box's art, all children of this node: the text label `Dialogue`, the bubble `BG` with its
// panel `BgTexture`, the shading `Border/Left`, `Border/Right`, `Border/SW`, `Border/SE`,
// `Border/Bottom`, the tail `Arrow` that points down to the speaker and `ChoiceList`, the parent
// of the choice rows (each a `ChoiceBox` with its `ChoiceLabel` and `Selector`).
#include <string>
#include <string_view>

#include "game/battle/dialogue_script.h"
#include "runtime/core/node2d.h"
#include "runtime/core/task.h"
#include "runtime/input/action.h"

namespace rt {
class Label;
}

namespace game {

// Who carries the box: an NPC actor, the player or a battle.
enum class SpeechBoxKind { actor, player, battle };

// What the box asks of the node that carries it.
class SpeechBoxOwner {
 public:
  virtual ~SpeechBoxOwner() = default;
  virtual void play_cursor_SE() = 0;
  virtual void play_accept_SE() = 0;
  virtual void play_cancel_SE() = 0;
  // Runs once the box has closed, as the last step of the close.
  virtual rt::Task<> dialogue_closed() = 0;
};

class SpeechBox;
struct SpeechBoxLayout;

// A node with a speech box, as the cutscene kit and the battle make it speak.
class Speaker {
 public:
  virtual ~Speaker() = default;
  virtual SpeechBox& speech_box() = 0;
};

// A page as the box lays it out: a line break before every word that would run a line past
// `kLineLength` characters, and inside a word longer than a whole line where the line is full.
// A space never starts a line.
inline constexpr std::size_t kLineLength = 26;
std::string wrap_page(std::string_view page);

class SpeechBox : public rt::Node2D {
 public:
  // `off` closed, `talking` open (choice lists included); `choosing` is never entered.
  enum class DialogueState { off, talking, choosing };

  SpeechBox(SpeechBoxKind kind, SpeechBoxOwner& owner);

  DialogueState dialogue_state = DialogueState::off;
  DialogueScript current_dialogue;
  int choice_index = 0;

  bool is_off() const { return dialogue_state == DialogueState::off; }
  // What the label shows now.
  const std::string& text() const;
  // The rows of the open choice list (none while no list is open).
  rt::Node* choice_list() const { return choice_list_; }

  // Opens the box for `current_dialogue` (0.3 s). The actor's box opens only for a script that
  // begins with a page; the others always open.
  rt::Task<> show_dialogue_box();
  // The small box for pages of about two lines, the large one for longer pages; the battle's box
  // keeps its one size.
  void set_dialogue_box_size(const std::string& text);
  // Types a page; Cancel held or Accept pressed shows it whole at once.
  rt::Task<> spell_dialogue(std::string text);
  // Plays a script to its end, then closes the box. A chosen branch plays on in a new run of
  // this, which closes the box in its turn.
  rt::Task<> dialogue_input(DialogueScript script);
  // Closes the box, then hands over to the owner's dialogue_closed.
  rt::Task<> hide_dialogue_box();
  void hide_choices();
  // Opens the box for `script`, plays it and returns once the box has closed, checking every
  // `poll_seconds` (a box still open after two minutes is noted on standard error).
  rt::Task<> speak(DialogueScript script, double poll_seconds);

 private:
  void build();
  rt::Task<> play_page(std::string text);
  rt::Task<> play_choices(std::vector<DialogueChoice> choices);
  void highlight_choice();
  void lay_out(const SpeechBoxLayout& layout);
  // The page as the label shows it once it stands whole.
  std::string whole_page(const std::string& text) const;
  bool nobody_reads() const;
  bool held(rt::Action action) const;
  bool just_pressed(rt::Action action) const;

  SpeechBoxKind kind_;
  SpeechBoxOwner* owner_;
  rt::Label* label_ = nullptr;
  rt::Node* choice_list_ = nullptr;
};

}  // namespace game
