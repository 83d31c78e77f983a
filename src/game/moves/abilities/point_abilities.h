#pragma once
// AP and PP abilities: effect functions of the ability table, each awaited with the owning battle
// unit.
#include "game/moves/abilities/ability_rows.h"
#include "runtime/core/task.h"

namespace game {
class UnitScene;
}

namespace game::abilities {

// After the owner's damaging action: the first unit of the target list loses 1 AP, while it
// still stands with an AP left.
rt::Task<> hypnosis(UnitScene& unit);
rt::Task<> sing(UnitScene& unit);
rt::Task<> lovely_kiss(UnitScene& unit);
rt::Task<> sleep_powder(UnitScene& unit);
rt::Task<> spore(UnitScene& unit);
// After the owner's damaging action: the first target loses 1 PP, once the hit has reached some
// target alive and unprotected (the first one may have fallen).
rt::Task<> disable(UnitScene& unit);
rt::Task<> glare(UnitScene& unit);
rt::Task<> torment(UnitScene& unit);
// After the owner's damaging action: the first target loses all its PP.
rt::Task<> core_enforcer(UnitScene& unit);
// Before the owner is attacked: the attacker loses 1 PP.
rt::Task<> stench(UnitScene& unit);
// At battle start (pressure) or the owner's turn start (dark void): every enemy loses 1 AP.
rt::Task<> pressure(UnitScene& unit);
rt::Task<> dark_void(UnitScene& unit);
// At the owner's turn end: the rarest adjacent ally at least as rare as the owner gains 1 AP;
// failing one, the owner itself (pay day, energy gift) or nobody (present).
rt::Task<> pay_day(UnitScene& unit);
rt::Task<> energy_gift(UnitScene& unit);
rt::Task<> present(UnitScene& unit);

}  // namespace game::abilities
