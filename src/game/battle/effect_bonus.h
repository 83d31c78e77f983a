#pragma once
// What the computer player adds to an option's score for the effects of a move: a rule per
// effect, kept with the effects in the move catalogue (`MoveCatalogue::effect_bonuses`), so the
// battle scores effects it knows nothing about.
#include "game/moves/move_record.h"

namespace game {

class BattleScene;

struct BonusContext {
  BattleScene& battle;
  UnitScene& unit;
  const MoveRecord& move;
  UnitScene& target;
  double damage;  // the move's damage on the target
  double factor;  // the rule's figure from the table
};

// Takes the bonus so far and returns the new one: most rules add, a few replace it.
using BonusRule = double (*)(const BonusContext&, double bonus);

struct EffectBonus {
  Effect effect;
  BonusRule rule;
  double factor = 0;
};

}  // namespace game
