/*
 * Builds the tile nodes of the hub from a parsed HubMap: the map's own layers are copied cell for
 * cell, while the covers' pixel rectangles are first converted to tiles.
 */
#include "game/hub/hub_map_nodes.h"

#include <cmath>

#include "runtime/render/tile_layer.h"

namespace game {

rt::Node2D* add_map_tiles(rt::Node& parent, const HubMap& map) {
  auto* tiles = parent.make_child<rt::Node2D>("Tiles");
  for (const auto& layer : map.layers) {
    auto* node = tiles->make_child<rt::TileLayer>(layer.name);
    node->tileset = map.tileset;
    node->tile_size = map.tile_size;
    node->tileset_columns = map.tileset_columns;
    node->set_grid(layer.origin_x, layer.origin_y, layer.width, layer.height, layer.tiles);
  }
  return tiles;
}

// A cover is its room's rectangle filled with the cover tile, so it is drawn, like the map,
// only where it shows.
rt::Node2D* add_room_covers(rt::Node& parent, const HubMap& map) {
  auto* covers = parent.make_child<rt::Node2D>("Covers");
  covers->z_index = kRoomCoverZ;
  const double size = map.tile_size;
  for (const auto& cover : map.covers) {
    auto* node = covers->make_child<rt::TileLayer>(cover.name);
    node->tileset = kRoomCoverTexture;
    node->tile_size = map.tile_size;
    node->tileset_columns = 1;
    // At 48 px a cover at x -10 starts in tile -1; floor is needed because a plain cast would give
    // 0. A width of 100 px rounds up to 3 tiles, so no strip is left bare.
    const int x0 = static_cast<int>(std::floor(cover.rect.position.x / size));
    const int y0 = static_cast<int>(std::floor(cover.rect.position.y / size));
    const int width = static_cast<int>(std::ceil(cover.rect.size.x / size));
    const int height = static_cast<int>(std::ceil(cover.rect.size.y / size));
    // Every cell holds tile 0 of the cover texture.
    node->set_grid(x0, y0, width, height,
                   std::vector<int>(static_cast<std::size_t>(width) * height, 0));
  }
  return covers;
}

}  // namespace game
