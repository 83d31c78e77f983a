#pragma once
// The hub's layout source (rooms, doors, furniture, covers, trigger areas, camera limits, map
// objects and named places) and the tile grid it turns into: floors where rooms are, walls
// grown around them, furniture and rugs on the floors.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "hub_tiles.h"

namespace asset_gen {

// A rectangle of tiles, both ends included.
struct TileRect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool contains(int x, int y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
};

struct LayoutRoom {
  std::string name;
  Look look;
  TileRect rect;
};
struct LayoutFixture {
  Fixture fixture;
  TileRect rect;
  int line = 0;
};
struct LayoutRug {
  Rug rug;
  TileRect rect;
  int line = 0;
};
struct NamedRect {
  std::string name;
  TileRect rect;
};
struct LayoutObject {
  std::string node, kind;
  int x = 0, y = 0;  // pixels
};
struct LayoutPoint {
  std::string name;
  int x = 0, y = 0;    // pixels
  std::string facing;  // "" when the place has none
};

struct HubLayout {
  std::vector<LayoutRoom> rooms;  // doors are rooms without a name
  std::vector<LayoutFixture> fixtures;
  std::vector<LayoutRug> rugs;
  std::vector<NamedRect> covers, areas, cameras;
  std::vector<LayoutObject> objects;
  std::vector<LayoutPoint> points;
};

// Throws SourceError at file:line for a line it cannot read, and for furniture or a rug that
// does not stand on a room's floor.
HubLayout read_hub_layout(const std::filesystem::path& path);

// The tiles of one cell of the map; -1 where a layer has nothing.
struct CellTiles {
  int floor = -1;
  int wall = -1;  // walls and furniture
};

struct HubGrid {
  TileRect bounds;
  std::vector<CellTiles> cells;   // row by row over bounds
  std::vector<bool> other_world;  // cells drawn on the other-world room's own layer

  int index(int x, int y) const { return (y - bounds.y0) * width() + (x - bounds.x0); }
  int width() const { return bounds.x1 - bounds.x0 + 1; }
  int height() const { return bounds.y1 - bounds.y0 + 1; }
};

HubGrid build_hub_grid(const HubLayout& layout, const std::filesystem::path& source);

}  // namespace asset_gen
