#pragma once
// The battle's speech (`BattleSpeech`), a part of the battle scene: it lets a unit on the field
// talk (boss scenes, two abilities) in the scene's `SpeechBox`, the game's one speech box in its
// battle kind, which it places over the unit that speaks.
#include "game/battle/battle_scene.h"
#include "game/battle/speech_box.h"

namespace game {

class BattleSpeech : public SpeechBoxOwner {
 public:
  explicit BattleSpeech(BattleScene& battle) : battle_(battle) {}

  // Adds the scene's `SpeechBox`, among the panels it builds first.
  void build_speech_box();
  SpeechBox& box() { return *box_; }
  // Opens the box over the node's sprite, plays the script and returns once it has closed.
  rt::Task<> speak(UnitRef node, DialogueScript dialogue);

  // The battle's box offers its choices silently and leaves nothing to do after its close.
  void play_cursor_SE() override;
  void play_accept_SE() override;
  void play_cancel_SE() override;
  rt::Task<> dialogue_closed() override;

 private:
  BattleScene& battle_;
  SpeechBox* box_ = nullptr;
};

}  // namespace game
