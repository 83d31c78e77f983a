/*
 * Snaps a point first, then converts it to a tile.
 */
#include "game/hub/tile_centre.h"

#include "game/opponents/npc_placement.h"

namespace game {

rt::Tile standing_tile(rt::Vec2 point) {
  return rt::tile_at(snap_to_tile(point), kHubTileSize);
}

}  // namespace game
