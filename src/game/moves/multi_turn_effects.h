#pragma once
// Moves spread over more than one moment of a battle: the two-turn moves (a charge on the
// user's turn, a strike filed for the round end), wish, the multi-hit follow-ups, chain and
// the rollout counter.
#include "game/moves/move_record.h"

namespace game::effects {

// Charge halves of the two-turn moves: file the strike under "on_round_end" and remember the
// current targets. The standard six show their own text and pay the AP themselves.
rt::Task<> solar_beam_charge(UnitScene& unit);
rt::Task<> skull_bash_charge(UnitScene& unit);
rt::Task<> sky_attack_charge(UnitScene& unit);
rt::Task<> razor_wind_charge(UnitScene& unit);
rt::Task<> zap_cannon_charge(UnitScene& unit);
rt::Task<> focus_punch_charge(UnitScene& unit);
// The vanishing three also take the user off the field until the strike.
rt::Task<> fly_charge(UnitScene& unit);
rt::Task<> dig_charge(UnitScene& unit);
rt::Task<> shadow_force_charge(UnitScene& unit);

// Strike halves, run from the round-end phase; each removes its own pair. Each is also the
// key of the hidden move record it performs.
rt::Task<> solar_beam_fire(UnitScene& unit);
rt::Task<> skull_bash_fire(UnitScene& unit);
rt::Task<> sky_attack_fire(UnitScene& unit);
rt::Task<> razor_wind_fire(UnitScene& unit);
rt::Task<> zap_cannon_fire(UnitScene& unit);
rt::Task<> focus_punch_fire(UnitScene& unit);
rt::Task<> fly_fire(UnitScene& unit);
rt::Task<> dig_fire(UnitScene& unit);
rt::Task<> shadow_force_fire(UnitScene& unit);

// Wish: the charge files the heal for the round end.
rt::Task<> wish_charge(UnitScene& unit);
rt::Task<> wish_trigger(UnitScene& unit);

// Extra hits of the move in use, run after its deal_damage: one, two, three more, or one
// more without motion.
rt::Task<> add_atk(UnitScene& unit);
rt::Task<> add_2_atk(UnitScene& unit);
rt::Task<> add_comet_atk(UnitScene& unit);
rt::Task<> second_hit(UnitScene& unit);

// After deal_damage: the same move's damage on every neighbour of each current target.
rt::Task<> chain(UnitScene& unit);

// Before deal_damage: 16 flat damage per earlier use of the rollout family in this battle.
rt::Task<> rollout_count(UnitScene& unit);

}  // namespace game::effects
