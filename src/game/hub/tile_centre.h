#pragma once
// Actors, the player and map objects stand on the centres of the hub's 48 px tiles. A point is
// put on one coordinate by coordinate: a coordinate already on a centre stays; any other goes to
// the nearest grid line (a half rounds up) and on by half a tile, so (100, 70) stands on
// (120, 72). Snapping is therefore idempotent: placing an actor again where it stands never
// walks it a tile.
#include "runtime/core/math.h"
#include "runtime/physics/grid.h"

namespace game {

rt::Vec2 snap_to_tile_centre(rt::Vec2 point, int tile_size = rt::default_tile_size);

// The tile an actor at `point` stands on, after snapping.
rt::Tile standing_tile(rt::Vec2 point, int tile_size = rt::default_tile_size);

}  // namespace game
