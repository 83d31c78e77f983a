#pragma once
// Field and position abilities: effect functions of the ability table, each awaited with the owning
// battle unit. The round-end damage abilities hurt every enemy by a fixed amount (some scaled by
// the colour chart, whirlpool also turning the enemy side round by one slot); the position
// abilities move units between the slots of a side, which decides who can be aimed at, what a row
// move hits and, through the back-row speed factor, the turn order.
#include "game/moves/abilities/ability_rows.h"
#include "runtime/core/task.h"

namespace game {
class UnitScene;
}

namespace game::abilities {

// ---------------------------------------------------------------- round-end damage
// Each pays its PP, plays its animation and hits every enemy at once, straight off its health.
rt::Task<> spikes(UnitScene& unit);
rt::Task<> sand_stream(UnitScene& unit);
rt::Task<> sandstorm(UnitScene& unit);
rt::Task<> hail(UnitScene& unit);
rt::Task<> vorta_mist(UnitScene& unit);
rt::Task<> nightmare(UnitScene& unit);
// As the others, then every enemy moves on by one slot (6 becoming 1).
rt::Task<> whirlpool(UnitScene& unit);

// ---------------------------------------------------------------- stepping forward
// Before the owner's action: back-row enemies with a free slot in front step forward.
rt::Task<> magnet_pull(UnitScene& unit);
// Before the owner's action: a back-row owner with a free slot in front steps forward.
rt::Task<> step_up(UnitScene& unit);

// ---------------------------------------------------------------- row switches of the owner
// A front-row owner and the unit behind it switch rows (or the owner moves back alone).
rt::Task<> teleport(UnitScene& unit);
rt::Task<> volt_switch(UnitScene& unit);
rt::Task<> u_turn(UnitScene& unit);
rt::Task<> run_away(UnitScene& unit);
// At the end of the owner's turn: the owner and its column partner switch rows, from either row.
rt::Task<> mind_games(UnitScene& unit);

// ---------------------------------------------------------------- moving the others
// After the owner's action: living targets and every target's column partner switch rows.
rt::Task<> spook(UnitScene& unit);
// At the start of the owner's turn: every enemy switches rows.
rt::Task<> trick(UnitScene& unit);
// After the owner's action: front-row targets with room behind are pushed back.
rt::Task<> roar(UnitScene& unit);
// As roar without its conditions, then the owner gains 10 power.
rt::Task<> noble_roar(UnitScene& unit);
// At the end of the owner's turn: every unit of both sides takes a random slot of its side.
rt::Task<> teeter_dance(UnitScene& unit);

}  // namespace game::abilities
