#pragma once
// The action pipeline (`ActionPipeline`), a part of the battle scene: one action of a unit from
// its name banner and payment to the run home, by the status path or, for damaging moves and
// actions the unit cannot afford, the attack path with its trigger phases. The scene's
// unit_action hands every action here; the sequences run on the scene node.
#include "game/battle/battle_scene.h"

namespace game {

class ActionPipeline {
 public:
  explicit ActionPipeline(BattleScene& battle) : battle_(battle) {}

  // Performs the unit's selected move on `targets`. A free action pays no AP; an extra turn
  // does not end the unit's turn.
  rt::Task<> unit_action(UnitRef unit, TargetList targets, bool free_action, bool extra_turn);

 private:
  rt::Task<> status_action(UnitRef unit, bool free_action, bool extra_turn, TurnToken turn);
  rt::Task<> damaging_action(UnitRef unit, TargetList targets, bool free_action, bool extra_turn,
                             TurnToken turn);
  // The banner with the move's name and the AP it costs: paid, or 0.8 s of a free action, or the
  // pips shown for a second at cost 0. A shortfall turns the action into "struggle" here.
  rt::Task<> pay_action_cost(UnitRef unit, bool free_action);
  rt::Task<> show_points_for(UnitRef unit, double seconds);

  BattleScene& battle_;
};

}  // namespace game
