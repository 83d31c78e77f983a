#pragma once
// Effects that rearrange the field or take turns away: the shove into the back row and the
// pull into the front row (and Vice Grip's lifting shove), the row inversion and the random
// shuffle of a whole side, Parting Shot's retreat behind a team-mate at the user's turn end,
// and the recharge and stun that cost a unit its next turn.
#include "game/moves/move_record.h"

namespace game::effects {

// Before the hit: front-row targets with a free slot behind them move back.
rt::Task<> shove(UnitScene& unit);
// Before the hit: back-row targets with a free slot in front of them move forward.
rt::Task<> pull(UnitScene& unit);
// Before the hit: lifts a front-row first target and shoves the targets.
rt::Task<> vice_grip(UnitScene& unit);
// Every unit of the other side changes row (the trick ability).
rt::Task<> invert_rows(UnitScene& unit);
// After a hit that reached a live target, the other side takes random distinct slots.
rt::Task<> hurricane(UnitScene& unit);
// Files parting_shot_fire for the user's turn end.
rt::Task<> parting_shot(UnitScene& unit);
// At the user's turn end: changes rows with its column partner, then unfiles itself.
rt::Task<> parting_shot_fire(UnitScene& unit);
// The user loses its next turn.
rt::Task<> user_recharge(UnitScene& unit);
// Every unprotected target still standing loses its next turn.
rt::Task<> target_stun(UnitScene& unit);

}  // namespace game::effects
