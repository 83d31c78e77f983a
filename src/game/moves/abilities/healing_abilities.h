#pragma once
// Healing and burn abilities: effect functions of the ability table, each awaited with the owning
// battle unit. Each tests its own conditions and PP first and does nothing at all when one
// fails; burn itself (the tick, the popups) is the battle's, these only give, fix, cure or shut
// it out through the unit flags the battle's burn code reads.
#include "game/moves/abilities/ability_rows.h"
#include "runtime/core/task.h"

namespace game {
class UnitScene;
}

namespace game::abilities {

// ---------------------------------------------------------------- self heals
// Turn start, below full HP: heals 10% of max HP.
rt::Task<> regenerator(UnitScene& unit);
// Turn end, below full HP: heals 10 HP. Ice Body fires through it too.
rt::Task<> leftovers(UnitScene& unit);
// Turn start, below full HP with a blue ally in an adjacent slot: heals 10% of max HP.
rt::Task<> rain_dish(UnitScene& unit);
// After being attacked, at half HP or less: heals 40% of max HP.
rt::Task<> recover(UnitScene& unit);
// Turn end, at 70% HP or less: heals 30% of max HP.
rt::Task<> roost(UnitScene& unit);
// Turn end, at 60% HP or less: heals 50% of max HP.
rt::Task<> moonlight(UnitScene& unit);
// Turn start, at half HP or less: back to full HP, and the turn is lost.
rt::Task<> rest(UnitScene& unit);
// An enemy died during the owner's own action against a rarity 3+ target: heals 30% of max HP.
rt::Task<> triumph(UnitScene& unit);
// After attacking: every unit of the other side loses 5 HP, the owner heals 5 HP for each, even
// past its max HP.
rt::Task<> leech_seed(UnitScene& unit);

// ---------------------------------------------------------------- heals of one chosen unit
// Turn end: the lowest-HP unit of the owner's side heals 30% of its max HP (rel pays 1 PP).
rt::Task<> morning_sun(UnitScene& unit);
rt::Task<> rel(UnitScene& unit);
// Turn end: the lowest-HP unit among the owner and its neighbours heals 30% of its max HP.
rt::Task<> milk_drink(UnitScene& unit);
// Turn end: a neighbour no healthier than the owner (by share of max HP) heals 25 HP.
rt::Task<> healing_touch(UnitScene& unit);

// ---------------------------------------------------------------- group heals
// Turn end: the wounded units of the owner's slot and its neighbours of two colours heal 20% of
// their max HP (aqua ring blue or white, warmth red or green, synthesis white or green).
rt::Task<> aqua_ring(UnitScene& unit);
rt::Task<> warmth(UnitScene& unit);
rt::Task<> synthesis(UnitScene& unit);
// Turn end: every wounded neighbour heals 20 HP.
rt::Task<> life_dew(UnitScene& unit);
// Turn end, when a unit of the side is below 75%: the whole side heals 30% of max HP.
rt::Task<> mendra(UnitScene& unit);
// Turn end: the whole side is cured of burn and heals 15% of max HP.
rt::Task<> lunar_blessing(UnitScene& unit);

// ---------------------------------------------------------------- burn
// After attacking: 15 burn on the other side's front row, or its back row when the front is
// empty.
rt::Task<> poison_powder(UnitScene& unit);
// After attacking: 15 burn on the first target.
rt::Task<> will_o_wisp(UnitScene& unit);
// After being attacked in the attacker's own turn: 15 burn on the attacker.
rt::Task<> poison_point(UnitScene& unit);
// Round end: 10 burn on the whole other side.
rt::Task<> toxic_spikes(UnitScene& unit);
// After attacking: burned targets stay burned after their ticks, until a cure.
rt::Task<> eternal_punishment(UnitScene& unit);
// After an ally's side was attacked: every burned unit of the owner's side is cured.
rt::Task<> aromatherapy(UnitScene& unit);

// ---------------------------------------------------------------- battle-start flags
// Silently, for the whole battle: burn no longer lands on the owner.
rt::Task<> water_veil(UnitScene& unit);
rt::Task<> magic_guard(UnitScene& unit);
rt::Task<> leaf_guard(UnitScene& unit);
// Silently, for the whole battle: the owner's burn ticks heal it instead of hurting.
rt::Task<> flame_body(UnitScene& unit);

}  // namespace game::abilities
