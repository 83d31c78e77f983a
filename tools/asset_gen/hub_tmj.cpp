/*
 * Turns the hub's cell grid and its named rectangles and points into one JSON string. hub_map_json
 * drives the rest: the grid is read once for each tile layer, cell by cell through gid_at, and cut
 * into square chunks. Rectangles are scaled from tiles to pixels, while points keep the
 * coordinates they come with. The objects of all the object layers draw their ids from one shared
 * counter, whose final value goes into the map's header, so it must be read last.
 */
#include "hub_tmj.h"

#include <nlohmann/json.hpp>

namespace asset_gen {

namespace {

using nlohmann::ordered_json;

constexpr int kChunk = 16;

// Rounds a cell coordinate down to a chunk's edge. Integer division rounds toward zero, so
// negative values need their own branch: -1 gives -16, -16 stays -16 and -17 gives -32.
int chunk_floor(int v) {
  return v >= 0 ? v / kChunk * kChunk : -((-v + kChunk - 1) / kChunk) * kChunk;
}

enum class LayerPick { kFloor, kWalls, kOtherWorld };

// The tile of a cell on a layer as a Tiled gid (0 empty, tiles counted from 1).
int gid_at(const HubGrid& grid, int x, int y, LayerPick pick) {
  // Chunks reach past the grid's edges, so cells outside must come out empty before index() is
  // used.
  if (!grid.bounds.contains(x, y)) return 0;
  const int i = grid.index(x, y);
  const CellTiles& tiles = grid.cells[i];
  const bool other = grid.other_world[i];
  int tile = -1;
  // Other-world cells appear on this layer alone, which holds one tile a cell, so a wall wins over
  // the floor.
  if (pick == LayerPick::kOtherWorld) {
    if (other) tile = tiles.wall >= 0 ? tiles.wall : tiles.floor;
  } else if (!other) {
    tile = pick == LayerPick::kFloor ? tiles.floor : tiles.wall;
  }
  // -1 stands for no tile and becomes gid 0; tile 0 becomes 1, in step with the tileset's
  // firstgid.
  return tile + 1;
}

ordered_json tile_layer(const HubGrid& grid, int id, const char* name, LayerPick pick) {
  const TileRect& b = grid.bounds;
  const int x0 = chunk_floor(b.x0), y0 = chunk_floor(b.y0);
  // The bounds include their last cell, while x1 and y1 lie one past the last chunk: bounds from
  // -5 to 20 give -16 to 32, three chunks.
  const int x1 = chunk_floor(b.x1) + kChunk, y1 = chunk_floor(b.y1) + kChunk;
  ordered_json chunks = ordered_json::array();
  for (int cy = y0; cy < y1; cy += kChunk) {
    for (int cx = x0; cx < x1; cx += kChunk) {
      std::vector<int> data;
      bool any = false;
      for (int y = cy; y < cy + kChunk; ++y) {
        for (int x = cx; x < cx + kChunk; ++x) {
          data.push_back(gid_at(grid, x, y, pick));
          any = any || data.back() != 0;
        }
      }
      // An empty chunk is left out, but the layer's start and size still span it.
      if (!any) continue;
      chunks.push_back(
          {{"data", data}, {"height", kChunk}, {"width", kChunk}, {"x", cx}, {"y", cy}});
    }
  }
  return {{"chunks", chunks}, {"height", y1 - y0}, {"id", id},     {"name", name},
          {"opacity", 1},     {"startx", x0},      {"starty", y0}, {"type", "tilelayer"},
          {"visible", true},  {"width", x1 - x0},  {"x", 0},       {"y", 0}};
}

class ObjectIds {
 public:
  int next() { return next_++; }
  int peek() const { return next_; }

 private:
  int next_ = 1;
};

ordered_json object_layer(int id, const char* name, ordered_json objects) {
  return {{"draworder", "topdown"},
          {"id", id},
          {"name", name},
          {"objects", std::move(objects)},
          {"opacity", 1},
          {"type", "objectgroup"},
          {"visible", true},
          {"x", 0},
          {"y", 0}};
}

ordered_json rect_objects(const std::vector<NamedRect>& rects, ObjectIds& ids) {
  ordered_json objects = ordered_json::array();
  for (const auto& r : rects) {
    // Both corners belong to the rectangle, hence the + 1: tiles 2 to 4 give x 96 and width 144.
    objects.push_back({{"height", (r.rect.y1 - r.rect.y0 + 1) * kTilePixels},
                       {"id", ids.next()},
                       {"name", r.name},
                       {"rotation", 0},
                       {"type", ""},
                       {"visible", true},
                       {"width", (r.rect.x1 - r.rect.x0 + 1) * kTilePixels},
                       {"x", r.rect.x0 * kTilePixels},
                       {"y", r.rect.y0 * kTilePixels}});
  }
  return objects;
}

ordered_json point_object(int id, const std::string& name, const std::string& type, int x, int y) {
  return {{"height", 0},  {"id", id},        {"name", name}, {"point", true}, {"rotation", 0},
          {"type", type}, {"visible", true}, {"width", 0},   {"x", x},        {"y", y}};
}

ordered_json tileset(const std::string& image) {
  ordered_json solid = ordered_json::array();
  const int count = atlas_rows() * kAtlasColumns;
  for (int tile = 0; tile < count; ++tile) {
    // Only solid tiles get an entry; its id counts from 0, one less than the gid used in the
    // layers.
    if (!tile_is_solid(tile)) continue;
    solid.push_back(
        {{"id", tile},
         {"properties",
          ordered_json::array({{{"name", "solid"}, {"type", "bool"}, {"value", true}}})}});
  }
  return {{"columns", kAtlasColumns},
          {"firstgid", 1},
          {"image", image},
          {"imageheight", atlas_rows() * kTilePixels},
          {"imagewidth", kAtlasColumns * kTilePixels},
          {"margin", 0},
          {"name", "hub_tiles"},
          {"spacing", 0},
          {"tilecount", count},
          {"tileheight", kTilePixels},
          {"tiles", solid},
          {"tilewidth", kTilePixels}};
}

}  // namespace

std::string hub_map_json(const HubLayout& layout, const HubGrid& grid,
                         const std::string& tileset_image) {
  ObjectIds ids;
  ordered_json objects = ordered_json::array();
  // Objects and points take their ids first, then the rectangles in layer order, since a braced
  // list is evaluated from left to right. Moving one of these steps renumbers the objects.
  for (const auto& o : layout.objects)
    objects.push_back(point_object(ids.next(), o.node, o.kind, o.x, o.y));
  ordered_json points = ordered_json::array();
  for (const auto& p : layout.points) {
    ordered_json point = point_object(ids.next(), p.name, "", p.x, p.y);
    if (!p.facing.empty()) {
      point["properties"] =
          ordered_json::array({{{"name", "facing"}, {"type", "string"}, {"value", p.facing}}});
    }
    points.push_back(point);
  }
  ordered_json layers = ordered_json::array({
      tile_layer(grid, 1, "Floor", LayerPick::kFloor),
      tile_layer(grid, 2, "Walls", LayerPick::kWalls),
      tile_layer(grid, 3, "TZR", LayerPick::kOtherWorld),
      object_layer(4, "Covers", rect_objects(layout.covers, ids)),
      object_layer(5, "Areas", rect_objects(layout.areas, ids)),
      object_layer(6, "CameraLimits", rect_objects(layout.cameras, ids)),
      object_layer(7, "Objects", objects),
      object_layer(8, "Points", points),
  });
  // The layer ids above are written by hand, so nextlayerid must stay above the highest, 8. peek()
  // runs after every next() and gives the first unused object id.
  const ordered_json map = {{"compressionlevel", -1},
                            {"height", grid.height()},
                            {"infinite", true},
                            {"layers", layers},
                            {"nextlayerid", 9},
                            {"nextobjectid", ids.peek()},
                            {"orientation", "orthogonal"},
                            {"renderorder", "right-down"},
                            {"tiledversion", "1.8.2"},
                            {"tileheight", kTilePixels},
                            {"tilesets", ordered_json::array({tileset(tileset_image)})},
                            {"tilewidth", kTilePixels},
                            {"type", "map"},
                            {"version", "1.8"},
                            {"width", grid.width()}};
  return map.dump();
}

}  // namespace asset_gen
