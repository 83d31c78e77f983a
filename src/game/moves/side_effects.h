#pragma once
// What moves do beside their damage: spilled burns, stat changes on the targets or the user,
// defence and block stripping, point drains, recoil, splash damage and heals. Effects after
// deal_damage in a move's list act on the outcome of the hit; nullify_target_defense and
// nullify_protect stand before it and change the hit itself. The burns themselves
// (add_burn_10 ... add_burn_40) are in basic_effects.h.
#include "game/moves/move_record.h"

namespace game::effects {

// Burn 10 on the other-side neighbours of each target; stops at the first target that has none.
rt::Task<> splash_burn_10(UnitScene& unit);

// Target stat drops, when the hit reached a live target: every unprotected target loses the
// stat, then the turn order is re-sorted (speed only).
rt::Task<> lower_speed_10(UnitScene& unit);
rt::Task<> lower_speed_20(UnitScene& unit);
rt::Task<> lower_speed_40(UnitScene& unit);
rt::Task<> lower_def_20(UnitScene& unit);

// User stat changes, whatever became of the targets.
rt::Task<> gain_speed_10(UnitScene& unit);
rt::Task<> user_lose_speed_10(UnitScene& unit);
rt::Task<> user_gains_defense_10(UnitScene& unit);
rt::Task<> user_lose_defense_20(UnitScene& unit);
rt::Task<> user_gains_attack_10(UnitScene& unit);
// Defense +0.2 without a banner of its own (the move's name is already up).
rt::Task<> harden(UnitScene& unit);

// Before the hit: every unprotected target's defense back to 1.0.
rt::Task<> nullify_target_defense(UnitScene& unit);
// Before the hit: every target with blocks left loses them all.
rt::Task<> nullify_protect(UnitScene& unit);

// The first target loses one AP or PP, when the hit reached a live target.
rt::Task<> target_lose_1_ap(UnitScene& unit);
rt::Task<> target_lose_1_pp(UnitScene& unit);

// The user takes a share of its max HP (0.10, 0.18, all of it) as plain damage.
rt::Task<> recoil_15(UnitScene& unit);
rt::Task<> recoil_25(UnitScene& unit);
rt::Task<> recoil_100(UnitScene& unit);

// Power-10 and power-20 damage onto the other-side neighbours of each target.
rt::Task<> splash_25(UnitScene& unit);
rt::Task<> splash_30(UnitScene& unit);

// The unit heals a share of its max HP unless it is at full HP. Abilities and the wish call
// some of them with the unit to heal.
rt::Task<> heal_8pc(UnitScene& unit);
rt::Task<> heal_10pc(UnitScene& unit);
rt::Task<> heal_15pc(UnitScene& unit);
rt::Task<> heal_20pc(UnitScene& unit);
rt::Task<> heal_25pc(UnitScene& unit);
rt::Task<> heal_30pc(UnitScene& unit);
rt::Task<> heal_40pc(UnitScene& unit);
rt::Task<> heal_50pc(UnitScene& unit);
rt::Task<> heal_70pc(UnitScene& unit);
// Only from the front row: 25% and 15% of max HP.
rt::Task<> frontrow_heal_30pc(UnitScene& unit);
rt::Task<> frontrow_heal_20pc(UnitScene& unit);

// Every target heals 40% of its own max HP, full or not.
rt::Task<> target_heal_40pc(UnitScene& unit);

}  // namespace game::effects
