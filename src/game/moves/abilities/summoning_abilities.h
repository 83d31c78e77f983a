#pragma once
// Summoning abilities: effect functions of the ability table, each awaited with the owning battle
// unit. Each brings full battle units onto its owner's side (a copy of the owner or a fixed
// species), into the first free slot of the row it prefers, for the rest of the battle.
#include "game/moves/abilities/ability_rows.h"
#include "runtime/core/task.h"

namespace game {
class UnitScene;
}

namespace game::abilities {

// At battle start: a copy of the owner at its record level, without its ability and with 15
// less health.
rt::Task<> mischief(UnitScene& unit);
// At battle start: two flittens at half the owner's level, rounded up.
rt::Task<> colony(UnitScene& unit);
// At battle start: two weakened stingrels without their ability.
rt::Task<> swarm(UnitScene& unit);
// At battle start: a sparkit, in the front row if it has room.
rt::Task<> electromagnetism(UnitScene& unit);
// At each of the owner's turn starts: a growlet.
rt::Task<> howl(UnitScene& unit);
// At battle start: three hexlings, in the back row if it has room; the second one with its
// second ability and one more PP.
rt::Task<> hive(UnitScene& unit);
// At each of the owner's turn starts: a duskwing with 20 less health.
rt::Task<> syndicate(UnitScene& unit);
// At battle start: a weakened slinket one level below the owner, in the back row if it has
// room.
rt::Task<> pocket_thug(UnitScene& unit);

}  // namespace game::abilities
