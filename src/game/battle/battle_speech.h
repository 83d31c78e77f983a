#pragma once
// The battle's speech box (`BattleSpeech`), a part of the battle scene: it lets a unit on the
// field talk (boss scenes, two abilities). It builds the box under the scene's `SpeechBox` node,
// types a script's pages, offers its choice lists and closes again; its state is its own.
#include <string>
#include <vector>

#include "game/battle/battle_scene.h"

namespace game {

// The battle speech box's state.
enum class DialogueState { talking, choosing, dialogue_off };

class BattleSpeech {
 public:
  explicit BattleSpeech(BattleScene& battle) : battle_(battle) {}

  // Fills the placeholder `SpeechBox`; the scene runs it once it has built its nodes.
  void build_speech_box();
  // Opens the box over the node's sprite, plays the script and returns once it has closed.
  rt::Task<> speak(UnitRef node, DialogueScript dialogue);
  // Types a page; Cancel held or Accept pressed shows it whole at once.
  rt::Task<> spell_dialogue(std::string text);
  DialogueState dialogue_state() const { return dialogue_state_; }

 private:
  rt::Task<> show_dialogue_box();
  rt::Task<> hide_dialogue_box();
  void hide_choices();
  rt::Task<> dialogue_input(DialogueScript dialogue);
  // Types a page, then holds it until Accept, or moves on while Cancel is held.
  rt::Task<> play_page(std::string text);
  // Offers the choice rows and starts the chosen branch.
  rt::Task<> play_choices(std::vector<DialogueChoice> choices);

  BattleScene& battle_;
  DialogueScript current_dialogue_;
  DialogueState dialogue_state_ = DialogueState::dialogue_off;
  int choice_index_ = 0;
};

}  // namespace game
