#pragma once
// Moves that copy something of another unit (transform, metronome, sketch and the canvas
// ability) or act on the user alone (protect, splash, destiny bond).
#include "game/moves/move_record.h"

namespace game::effects {

// The user becomes a copy of the first target for the rest of the battle, keeping its own
// health, id and unit record.
rt::Task<> move_transform(UnitScene& unit);
// Performs a random damaging move of the catalogue's metronome list as a free extra action.
rt::Task<> metronome(UnitScene& unit);
// The user's "sketch" slot learns the first target's selected move, for good.
rt::Task<> sketch(UnitScene& unit);
// Ability: at the owner's turn end, takes over the ability of the unit it last sketched.
rt::Task<> canvas(UnitScene& unit);
// One more block of the next ordinary hit.
rt::Task<> protect(UnitScene& unit);
// Does nothing.
rt::Task<> splash(UnitScene& unit);
// Until the user's next turn start, the unit that fells the user falls with it.
rt::Task<> destiny_bond(UnitScene& unit);
rt::Task<> destiny_bond_fire(UnitScene& unit);
rt::Task<> destiny_bond_timeout(UnitScene& unit);

}  // namespace game::effects
