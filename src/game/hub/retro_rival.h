#pragma once
// Corvan's retro challenge: he switches on his grandfather's old handheld in the hall and lends
// the player six units to fight the old save's champion. The player's own box and party are
// put away for the fight and given back after it, won or lost; a win pays twice the prize.
#include <span>

#include "game/state/unit_record.h"
#include "runtime/core/task.h"

namespace game {

class CutsceneDirector;

// One unit of the loan, in box order, and the party slot it starts in (-1: only in the box).
struct LoanedUnit {
  const char* species;
  int level;
  UnitParams params;
  int party_slot;
};
std::span<const LoanedUnit> retro_loaned_team();

// The prize of a won challenge is this many times what the battle computes.
inline constexpr double kRetroPrizeFactor = 2;

rt::Task<> run_blue_kqv_event(CutsceneDirector& director);

}  // namespace game
