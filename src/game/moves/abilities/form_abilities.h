#pragma once
// Form-changing abilities: effect functions of the ability table, each awaited with the owning
// battle unit. A form changes the sprite frame and the battle unit's own stats, never the unit
// record. Also the clone boss's defeat scene, which its scripted battle files under "on_death".
#include "game/moves/abilities/ability_rows.h"
#include "runtime/core/task.h"

namespace game {
class UnitScene;
}

namespace game::abilities {

// After being attacked: the first time it can pay, the owner takes its zen form for the rest of
// the battle (less power and speed, more health).
rt::Task<> zen_mode(UnitScene& unit);

// Battle start: files the two shapes of the shape-shifter for its owner. Each lasts for the
// action at hand: attack_forme before its attacks (a power bonus for the turn), defense_forme
// before attacks on it (a defence bonus); the normal shape comes back once the watched actor's
// turn is over.
rt::Task<> mutation(UnitScene& unit);
rt::Task<> attack_forme(UnitScene& unit);
rt::Task<> defense_forme(UnitScene& unit);

// The clone boss's defeat: its defeat animation, a red flicker and two lines of concession.
rt::Task<> kalvoth_death(UnitScene& unit);

}  // namespace game::abilities
