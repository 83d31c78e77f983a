#pragma once
// Guarding abilities: effect functions of the ability table, each awaited with the owning battle
// unit. They keep a unit from being hit, or from falling, when an enemy's damaging action comes
// in: by taking another unit's place in the target list, by drawing the attack onto the owner,
// by giving or stripping dodges and blocks, by changing the damage the owner takes, or by lifting
// a falling owner back to 1 HP.
#include "game/battle/battle_scene.h"
#include "game/moves/abilities/ability_rows.h"
#include "runtime/core/ref.h"
#include "runtime/core/task.h"

namespace rt {
class Sprite;
}

namespace game {
class UnitScene;
}

namespace game::abilities {

// Taking a target's place: the owner steps in front of a unit of the current target list and
// takes its hit, while that unit steps back until the battle returns displaced units.
rt::Task<> cover(UnitScene& unit);         // an adjacent target
rt::Task<> wall(UnitScene& unit);          // an adjacent target; the owner hardens
rt::Task<> guardian(UnitScene& unit);      // any target; the owner hardens
rt::Task<> defend_order(UnitScene& unit);  // the hive queen; the owner hardens

// Provocation: the running turn's attacker turns on the owner alone, once per turn.
rt::Task<> taunt(UnitScene& unit);
rt::Task<> prank(UnitScene& unit);  // the owner also gains a dodge

// The current target list becomes the owner alone.
rt::Task<> wide_guard(UnitScene& unit);
// The owner leaves the target list and a decoy takes the hit on screen.
rt::Task<> substitute(UnitScene& unit);
// The decoy's answer to the attacker's hit frame (or to 7 s without one), then it goes.
rt::Task<> substitute_attacked(UnitRef unit, UnitRef attacker, rt::Ref<rt::Sprite> decoy);

// Dodges and blocks for the owner.
rt::Task<> double_team(UnitScene& unit);
rt::Task<> triple_team(UnitScene& unit);
rt::Task<> minimize(UnitScene& unit);
rt::Task<> mind_reader(UnitScene& unit);
rt::Task<> detect(UnitScene& unit);
rt::Task<> barrier(UnitScene& unit);
// A dodge for every current target.
rt::Task<> premonition(UnitScene& unit);
// Strips every dodge and block of the current targets.
rt::Task<> no_guard(UnitScene& unit);

// Damage the owner takes from the running attack.
rt::Task<> wonder_guard(UnitScene& unit);
rt::Task<> impervious(UnitScene& unit);
rt::Task<> kings_shield(UnitScene& unit);
// Filed by kings_shield under "on_turn_start": the owner leaves its shield form.
rt::Task<> kings_shield_end(UnitScene& unit);

// A falling owner stays in play at 1 HP.
rt::Task<> endure(UnitScene& unit);

}  // namespace game::abilities
