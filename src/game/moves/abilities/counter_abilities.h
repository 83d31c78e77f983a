#pragma once
// Counter-strike abilities: effect functions of the ability table, each awaited with the owning
// battle unit. They strike outside their owner's turn with hidden move records (through the
// battle's execute_action, which fires no trigger phase, so no strike sets off another ability)
// or hurt the attacker with fixed damage. Every one tests and pays the PP of its own record.
#include "game/moves/abilities/ability_rows.h"
#include "runtime/core/task.h"

namespace game {
class UnitScene;
}

namespace game::abilities {

// Before being attacked: strike the acting unit first, from where the owner stands, with the
// owner's animation sped up. Bullet Punch needs a live target in the list.
rt::Task<> mach_punch(UnitScene& unit);
rt::Task<> bullet_punch(UnitScene& unit);
rt::Task<> quick_attack(UnitScene& unit);
rt::Task<> extreme_speed(UnitScene& unit);
rt::Task<> aqua_jet(UnitScene& unit);
rt::Task<> water_shuriken(UnitScene& unit);
rt::Task<> sucker_punch(UnitScene& unit);

// After being attacked (dodged and blocked hits included): strike the acting unit back. Counter
// and Mirror Coat strike with the power of the attacker's move, Metal Burst with 1.5 times it;
// Payback with 40; Self-Destruct, at 20 % HP or less, with 150 and then falls.
rt::Task<> counter(UnitScene& unit);
rt::Task<> mirror_coat(UnitScene& unit);
rt::Task<> metal_burst(UnitScene& unit);
rt::Task<> payback(UnitScene& unit);
rt::Task<> self_destruct(UnitScene& unit);

// After an ally was attacked: run up to the attacker at its home point and strike it.
rt::Task<> retaliate(UnitScene& unit);

// After an ally's attack that reached a live target: run in, strike its targets and run back.
// Beat Up hits every target, Cavalry the first; Attack Order, while a "Hivara" stands on the
// side, hits every target and shows its name over that queen.
rt::Task<> beat_up(UnitScene& unit);
rt::Task<> cavalry(UnitScene& unit);
rt::Task<> attack_order(UnitScene& unit);
// After the owner's own attack: its column partner follows it up on the same targets.
rt::Task<> commander(UnitScene& unit);

// At round end: a full action on a random enemy of the front row (the back row when the front
// row is empty).
rt::Task<> petal_dance(UnitScene& unit);
// At battle start: the rarest enemy not yet skipping flinches and skips its next turn.
rt::Task<> fake_out(UnitScene& unit);

// Fixed damage to the attacker: 15 and 12 before the hit, 12 after a hit that reached a live
// target, and 15 % of the attacker's max HP after any attack.
rt::Task<> stealth_rock(UnitScene& unit);
rt::Task<> iron_barbs(UnitScene& unit);
rt::Task<> rough_skin(UnitScene& unit);
rt::Task<> spiky_shield(UnitScene& unit);

}  // namespace game::abilities
