#pragma once
// The tile of the hub's grid that an actor, the player or a map object stands on. Points are put
// on tile centres by the one snapping rule of the NPC placement (snap_to_tile), which leaves a
// centre where it is.
#include "runtime/core/math.h"
#include "runtime/physics/grid.h"

namespace game {

// The tile an actor at `point` stands on, after snapping.
rt::Tile standing_tile(rt::Vec2 point);

}  // namespace game
