#pragma once
// Field and position abilities: effect functions of the ability table, each awaited with the owning
// battle unit.
#include "game/moves/abilities/ability_rows.h"
#include "runtime/core/task.h"

namespace game {
class UnitScene;
}

namespace game::abilities {}  // namespace game::abilities
