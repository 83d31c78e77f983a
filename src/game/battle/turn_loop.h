#pragma once
// The turn loop (`BattleTurnLoop`), a part of the battle scene: the battle's start once both
// sides stand, each turn's start (the hand or the computer player then chooses) and end, waiting,
// the round end and the battle's end. A turn is named by a token, so a late turn end of a turn
// that is already over does nothing. Its sequences run on the scene node.
#include <cstdint>

#include "game/battle/battle_scene.h"

namespace game {

class BattleTurnLoop {
 public:
  explicit BattleTurnLoop(BattleScene& battle) : battle_(battle) {}

  // Registers every unit, takes the team copies, fires each unit's on_battle_start once, sorts
  // and starts the first turn; an empty side ends the battle at once.
  rt::Task<> battle_start();
  // Started, never awaited: the turn start, then the hand or the computer commands.
  rt::Task<> start_unit_turn(UnitRef unit);
  // The current turn; an action captures it when it begins and ends that turn only.
  TurnToken turn_token() const { return turn_token_; }
  // Closes the turn `turn` names and starts the next one, or ends the battle. A stale token
  // (that turn has already ended) does nothing; with no acting unit it only empties the
  // target list.
  rt::Task<> end_unit_turn(TurnToken turn);
  // The Wait command: defers the unit's turn behind an unplayed teammate, or refuses.
  rt::Task<> unit_wait(UnitRef unit);
  // Ends the turn of a unit that has nothing to act on, without moving it or spending AP.
  void pass_turn(UnitScene& unit);
  // Starts the results' end sequence, once per battle.
  void finish_battle();
  // The battle goes on after an end that a boss scene called off (the clone boss's second
  // phase): the order is sorted again, the next unit plays, and the end may come once more.
  void continue_battle();

 private:
  // The rest of a turn end once the acting unit's own effects and burn are done: the round end
  // when everybody has played, the battle's end, or the next turn.
  rt::Task<> close_turn(UnitRef unit);
  rt::Task<> fire_round_end();
  bool any_unit_has_ap() const;

  BattleScene& battle_;
  TurnToken turn_token_ = 0;
  bool battle_ended_ = false;
};

}  // namespace game
