#pragma once
// The player's commands (`PlayerCommands`), a part of the battle scene: while a hand-commanded
// unit's turn runs it reads the command input (aim, wait, look at units, switch cards), runs the
// unit search and aims the selected move, then hands the action to the pipeline. Its sequences
// run on the scene node and stop as soon as the turn they serve is over.
#include <string>

#include "game/battle/battle_scene.h"

namespace game {

class PlayerCommands {
 public:
  explicit PlayerCommands(BattleScene& battle) : battle_(battle) {}

  // The command input of the acting unit, until it aims, waits or its turn ends.
  rt::Task<> player_input();

 private:
  rt::Task<> unit_search();
  void update_searchbox();
  rt::Task<> show_searchbox();
  rt::Task<> hide_searchbox();
  // Aims the move by its target kind; Accept confirms, Cancel returns to the move choice.
  rt::Task<> player_select_target(std::string move);
  // The three aiming procedures: pointing at one entry of an offered list, taking a whole row
  // or side, and the actor itself.
  rt::Task<> aim_at_one(UnitRef actor, TargetKind kind);
  rt::Task<> aim_at_all(UnitRef actor, TargetKind kind);
  rt::Task<> aim_at_self(UnitRef actor);
  void confirm_aiming();
  rt::Task<> cancel_aiming();
  void show_targetable_units(const UnitNodes& units);

  BattleScene& battle_;
  int search_index_ = 0;  // the unit the search shows, in the turn list
};

}  // namespace game
