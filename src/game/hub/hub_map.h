#pragma once
// The hub's map (`Files/Scenes/Level/level_scene.tmj`, a Tiled JSON map) as typed data: its tile
// layers, which tiles are solid, the room covers, trigger areas, camera limits, map objects and
// named places, all in the hub's pixel coordinates. Reading checks the whole file first; a
// fault throws HubMapError naming the file and where in it the fault lies.
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/math.h"
#include "runtime/physics/grid.h"

namespace rt {
class Resources;
}

namespace game {

inline constexpr std::string_view kHubMapPath = "Files/Scenes/Level/level_scene.tmj";

class HubMapError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct HubMapLayer {
  std::string name;
  int origin_x = 0, origin_y = 0, width = 0, height = 0;  // in tiles
  std::vector<int> tiles;  // tile numbers row by row from the origin, -1 empty

  int tile_at(rt::Tile cell) const;
};

struct HubMapRect {
  std::string name;
  rt::Rect2 rect;
};

struct HubMapObject {
  std::string name;  // the node's name under `Objects`
  std::string kind;  // the object's `obj_name`
  rt::Vec2 position;
};

struct HubMapPoint {
  std::string name;
  rt::Vec2 position;
  std::string facing;  // "up", "down", "left", "right", or "" when the place has none
};

struct HubMap {
  int tile_size = rt::default_tile_size;
  std::string tileset;  // resource path of the tile set image
  int tileset_columns = 0;
  std::vector<bool> solid;  // by tile number
  std::vector<HubMapLayer> layers;
  std::vector<HubMapRect> covers, areas, camera_limits;
  std::vector<HubMapObject> objects;
  std::vector<HubMapPoint> points;

  // Some layer has a tile on the cell and none of its tiles there is solid.
  bool walkable(rt::Tile cell) const;
  const HubMapLayer* layer(std::string_view name) const;
  const HubMapPoint* point(std::string_view name) const;
  const HubMapObject* object(std::string_view name) const;
};

// `file` names the source in errors and places the tile set's relative path.
HubMap parse_hub_map(std::string_view json, const std::string& file);
HubMap load_hub_map(const rt::Resources& resources, std::string_view path = kHubMapPath);

}  // namespace game
