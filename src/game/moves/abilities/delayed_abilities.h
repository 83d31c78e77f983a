#pragma once
// Delayed and turn-control abilities: effect functions of the ability table, each awaited with the
// owning battle unit.
#include "game/moves/abilities/ability_rows.h"
#include "runtime/core/task.h"

namespace game {
class UnitScene;
}

namespace game::abilities {

// At the owner's turn start: mark the enemy with the least HP. The damage is figured now and
// stored on the enemy; the strike lands at that enemy's next turn start.
rt::Task<> future_sight(UnitScene& unit);
rt::Task<> doom_desire(UnitScene& unit);
// The strikes, run with the marked unit at its turn start. Both deal the damage stored last on
// it, whichever mark stored it, and take their own pair out of the registry.
rt::Task<> future_sight_damage(UnitScene& unit);
rt::Task<> doom_desire_damage(UnitScene& unit);

// At the owner's turn end: the unit in its column that has not played yet moves up the turn
// order.
rt::Task<> baton_pass(UnitScene& unit);
// At the owner's turn start: from now on the slowest units act first, for the whole battle.
rt::Task<> trick_room(UnitScene& unit);
// At the owner's turn start: every second turn is skipped.
rt::Task<> truant(UnitScene& unit);
// At the owner's turn start: the first turn of the battle is skipped.
rt::Task<> slow_start(UnitScene& unit);
// At the owner's turn start: a skipped turn of charging, then 40 power at the next one; once per
// battle.
rt::Task<> geomancy(UnitScene& unit);
// At the owner's death: a player unit leaves the run for good.
rt::Task<> permadeath(UnitScene& unit);

}  // namespace game::abilities
