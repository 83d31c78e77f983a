#pragma once
// The effects that make a move hurt, beside the ordinary hit itself (basic_effects.h): the
// modifiers that run before deal_damage and change the numbers of the hit through the
// battle's damage_mod and damage_flat or the user's temp_power (all three last until the turn
// ends), the follow-up that reads the hit's outcome, and the three moves that stage their
// whole attack themselves.
#include "game/moves/move_record.h"

namespace game::effects {

// Modifiers (before deal_damage; none waits).
// damage_flat += 100 x the user's cur_hp / max_hp.
rt::Task<> bonus_damage_user_low_hp(UnitScene& unit);
// damage_flat += half the first target's cur_hp, rounded.
rt::Task<> bonus_dmg_cur_hp_50(UnitScene& unit);
// damage_mod += 0.4 x (the first target's rarity - 1).
rt::Task<> night_shade(UnitScene& unit);
// damage_flat -= 120 x (the user's speed / 100, whole-number division toward zero).
rt::Task<> gyro_ball(UnitScene& unit);
// With some target burned: damage_mod += 1 and the "mod_atk" flash.
rt::Task<> hex(UnitScene& unit);
// With some target at least 32 speed slower than the user: temp_power += power, and a flash.
rt::Task<> double_dmg_less_30_speed(UnitScene& unit);
// With some target at half its max_hp or less: temp_power += power, and a flash.
rt::Task<> double_dmg_less_50pc_hp(UnitScene& unit);
// With a blue first target: temp_power += power, and a flash.
rt::Task<> double_damage_to_blue(UnitScene& unit);

// After deal_damage: when some target fell, the user acts once more in this round.
rt::Task<> extra_turn_on_kill(UnitScene& unit);

// Status records that run their own approach, trigger phases, hit and retreat.
rt::Task<> seismic_toss(UnitScene& unit);
rt::Task<> sky_drop(UnitScene& unit);
rt::Task<> bounce(UnitScene& unit);

}  // namespace game::effects
