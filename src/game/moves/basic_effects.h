#pragma once
// The effects the battle itself recognises by identity: the ordinary hit, which marks a move
// as damaging, and the burn effects, which the damage formula scales. Every other effect of the
// catalogue lives beside these in namespace game::effects.
#include "game/moves/move_record.h"

namespace game::effects {

// The ordinary hit of the unit's selected move on the current targets (BattleScene::deal_damage).
rt::Task<> deal_damage(UnitScene& unit);

// When some current target is alive and not protected: BattleScene::apply_burn on the current
// targets with that percentage. The damage formula scales a move holding one of the first five
// by 0.85.
rt::Task<> add_burn_10(UnitScene& unit);
rt::Task<> add_burn_15(UnitScene& unit);
rt::Task<> add_burn_20(UnitScene& unit);
rt::Task<> add_burn_30(UnitScene& unit);
rt::Task<> add_burn_40(UnitScene& unit);
rt::Task<> add_burn_100(UnitScene& unit);

// The effect of the ability "none": does nothing.
rt::Task<> none(UnitScene& unit);

}  // namespace game::effects
