/*
 * Turns the text of a Tiled JSON map into a HubMap, refusing values that do not fit. load_hub_map
 * reads the file and passes its text to parse_hub_map, which checks the map's header, then reads
 * the tile set, then the layers. The tile set has to come first: tile layers check their numbers
 * against the size of `solid`, which the tile set fixes. Values are reached through JsonAt, which
 * carries its path through the document so a fault can name its place. Lookups on the finished map
 * search its lists in order.
 */
#include "game/hub/hub_map.h"

#include <algorithm>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "runtime/io/atomic_file.h"
#include "runtime/platform/resources.h"

namespace game {

namespace {

using nlohmann::json;

// Tiled sets the top three bits of a tile number for flipped tiles; the hub draws none.
constexpr std::int64_t kHighestGid = 0x1fffffff;
// 64 * 1,048,576 = 67,108,864 bytes, passed to read_file as its size limit.
constexpr std::size_t kMaxMapBytes = 64u << 20;

// A value of the file with its place in it, for error messages ("layers[2].chunks[5].x").
class JsonAt {
 public:
  // The value and the file name are held by reference, so the parsed document and the file string
  // must outlive each JsonAt; parse_hub_map keeps both alive until reading ends. The path is an
  // owned copy because each step down builds a new one.
  JsonAt(const json& value, std::string where, const std::string& file)
      : value_(value), where_(std::move(where)), file_(file) {}

  [[noreturn]] void fail(const std::string& what) const {
    throw HubMapError(file_ + ": at " + (where_.empty() ? "the top" : where_) + ": " + what);
  }

  // Steps into a required member and extends the path: from "layers[2]" the key "name" gives
  // "layers[2].name", while from the top, whose path is empty, it gives plain "name".
  JsonAt at(const char* key) const {
    if (!value_.is_object()) fail("expected an object");
    const auto found = value_.find(key);
    if (found == value_.end()) fail(std::string("missing \"") + key + "\"");
    return {*found, where_.empty() ? key : where_ + "." + key, file_};
  }
  // Answers false for a value that is not an object instead of failing, so optional members can be
  // probed before at() is called.
  bool has(const char* key) const { return value_.is_object() && value_.contains(key); }

  std::vector<JsonAt> items() const {
    if (!value_.is_array()) fail("expected an array");
    std::vector<JsonAt> out;
    for (std::size_t i = 0; i < value_.size(); ++i) {
      out.push_back({value_[i], where_ + "[" + std::to_string(i) + "]", file_});
    }
    return out;
  }
  // 3.0 is refused as well, since the JSON library keeps it as a floating-point number.
  std::int64_t integer() const {
    if (!value_.is_number_integer()) fail("expected a whole number");
    return value_.get<std::int64_t>();
  }
  // The bound of 16,777,216 either way leaves room for sums in int: a chunk's x plus its width
  // reaches at most 33,554,432.
  int small_int() const {
    const std::int64_t v = integer();
    if (v < -(1 << 24) || v > (1 << 24)) fail("number out of range");
    return static_cast<int>(v);
  }
  double number() const {
    if (!value_.is_number()) fail("expected a number");
    return value_.get<double>();
  }
  std::string text() const {
    if (!value_.is_string()) fail("expected a string");
    return value_.get<std::string>();
  }
  bool flag() const {
    if (!value_.is_boolean()) fail("expected true or false");
    return value_.get<bool>();
  }

 private:
  const json& value_;
  std::string where_;
  const std::string& file_;
};

// The tile set image's path, given relative to the map's folder, as a resource path; a path
// that climbs out of the resources is refused, so the map cannot point the game at other files.
std::string resolve_beside(const std::string& file, const std::string& relative, const JsonAt& at) {
  // The parts act as a stack. For a map at "Files/Scenes/Level/level_scene.tmj", the image
  // "../../Sprites/a.png" pushes Files, Scenes and Level, pops the last two, and ends as
  // "Files/Sprites/a.png".
  std::vector<std::string> parts;
  const auto push_parts = [&](std::string_view path) {
    std::size_t start = 0;
    while (start <= path.size()) {
      // With no slash left, find returns npos and min turns it into the path's length, so the last
      // part is still taken; start then passes the end and the loop stops.
      const std::size_t end = std::min(path.find('/', start), path.size());
      const std::string_view part = path.substr(start, end - start);
      if (part == "..") {
        // Refused as soon as there is nothing to pop, even if later parts would lead back inside.
        if (parts.empty()) at.fail("the path leaves the game's files: " + relative);
        parts.pop_back();
      } else if (!part.empty() && part != ".") {
        parts.emplace_back(part);
      }
      start = end + 1;
    }
  };
  const std::size_t slash = file.rfind('/');
  if (slash != std::string::npos) push_parts(std::string_view(file).substr(0, slash));
  push_parts(relative);
  std::string out;
  for (const auto& part : parts) out += (out.empty() ? "" : "/") + part;
  if (!rt::Resources::is_resource_path(out)) at.fail("not a resource path: " + relative);
  return out;
}

// hub.tile_size must already be set, as the tile set's own sizes are compared with it.
void read_tileset(const JsonAt& map, HubMap& hub, const std::string& file) {
  const auto tilesets = map.at("tilesets").items();
  if (tilesets.size() != 1) map.at("tilesets").fail("expected one tile set");
  const JsonAt& set = tilesets[0];
  // One set starting at 1 means a layer's number minus one is directly an index into `solid`.
  if (set.at("firstgid").integer() != 1) set.at("firstgid").fail("expected 1");
  if (set.at("tilewidth").integer() != hub.tile_size ||
      set.at("tileheight").integer() != hub.tile_size) {
    set.fail("tiles must be the map's size");
  }
  hub.tileset_columns = set.at("columns").small_int();
  const int count = set.at("tilecount").small_int();
  if (hub.tileset_columns <= 0 || count <= 0) set.fail("expected a tile set with tiles");
  hub.tileset = resolve_beside(file, set.at("image").text(), set.at("image"));
  // Tiles are open unless marked otherwise. A map without a "tiles" list is valid and leaves them
  // all so.
  hub.solid.assign(count, false);
  if (!set.has("tiles")) return;
  for (const JsonAt& tile : set.at("tiles").items()) {
    // Ids here count from 0, unlike the numbers in the layers, which count from 1.
    const std::int64_t id = tile.at("id").integer();
    if (id < 0 || id >= count) tile.at("id").fail("tile outside the tile set");
    if (!tile.has("properties")) continue;
    for (const JsonAt& property : tile.at("properties").items()) {
      if (property.at("name").text() == "solid") hub.solid[id] = property.at("value").flag();
    }
  }
}

// Merges the layer's chunks into one dense grid; cells that no chunk covers keep the -1 of an
// empty cell.
HubMapLayer read_tile_layer(const JsonAt& layer, int tile_count) {
  HubMapLayer out;
  out.name = layer.at("name").text();
  out.origin_x = layer.at("startx").small_int();
  out.origin_y = layer.at("starty").small_int();
  out.width = layer.at("width").small_int();
  out.height = layer.at("height").small_int();
  // The product is taken in 64 bits because two sides of up to 2^24 would overflow an int.
  if (out.width < 0 || out.height < 0 || std::int64_t{out.width} * out.height > (1 << 24)) {
    layer.fail("layer size out of range");
  }
  out.tiles.assign(static_cast<std::size_t>(out.width) * out.height, -1);
  for (const JsonAt& chunk : layer.at("chunks").items()) {
    const int cx = chunk.at("x").small_int(), cy = chunk.at("y").small_int();
    const int cw = chunk.at("width").small_int(), ch = chunk.at("height").small_int();
    // The write below has no bounds check of its own and relies on this one to keep its index
    // inside the grid.
    if (cw <= 0 || ch <= 0 || cx < out.origin_x || cy < out.origin_y ||
        cx + cw > out.origin_x + out.width || cy + ch > out.origin_y + out.height) {
      chunk.fail("chunk outside its layer");
    }
    const auto data = chunk.at("data").items();
    if (data.size() != static_cast<std::size_t>(cw) * ch) chunk.at("data").fail("wrong tile count");
    for (int i = 0; i < cw * ch; ++i) {
      const std::int64_t gid = data[i].integer();
      // 0 means empty. A number equal to the count is valid: with 100 tiles, 100 stands for tile
      // 99.
      if (gid < 0 || gid > kHighestGid || gid > tile_count) data[i].fail("no such tile");
      // For a layer starting at (-32, 0) and 32 wide, entry 17 of a 16-wide chunk at (-16, 0) is
      // column 1, row 1 of the chunk: x = -16 + 1 + 32 = 17, y = 1, index 1 * 32 + 17 = 49.
      const int x = cx + i % cw - out.origin_x, y = cy + i / cw - out.origin_y;
      out.tiles[y * out.width + x] = static_cast<int>(gid) - 1;
    }
  }
  return out;
}

std::vector<JsonAt> objects_of(const JsonAt& layer) {
  return layer.at("objects").items();
}

std::vector<HubMapRect> read_rects(const JsonAt& layer) {
  std::vector<HubMapRect> out;
  for (const JsonAt& o : objects_of(layer)) {
    const rt::Rect2 rect{{o.at("x").number(), o.at("y").number()},
                         {o.at("width").number(), o.at("height").number()}};
    if (rect.size.x <= 0 || rect.size.y <= 0) o.fail("expected a rectangle with an area");
    out.push_back({o.at("name").text(), rect});
  }
  return out;
}

rt::Vec2 point_position(const JsonAt& o) {
  if (!o.has("point") || !o.at("point").flag()) o.fail("expected a point");
  return {o.at("x").number(), o.at("y").number()};
}

// The first "facing" property decides; an object without one gives "".
std::string facing_of(const JsonAt& o) {
  if (!o.has("properties")) return "";
  for (const JsonAt& property : o.at("properties").items()) {
    if (property.at("name").text() != "facing") continue;
    const std::string facing = property.at("value").text();
    if (facing != "up" && facing != "down" && facing != "left" && facing != "right") {
      property.at("value").fail("not a facing: " + facing);
    }
    return facing;
  }
  return "";
}

// Objects carry their kind as "type" (Tiled up to 1.8) or "class" (later versions).
std::string kind_of(const JsonAt& o) {
  return (o.has("class") ? o.at("class") : o.at("type")).text();
}

// Tile layers keep the file's order. An unknown layer type or object layer name is a fault, so a
// misspelt layer cannot silently vanish from the hub.
void read_layers(const JsonAt& map, HubMap& hub) {
  for (const JsonAt& layer : map.at("layers").items()) {
    const std::string type = layer.at("type").text();
    const std::string name = layer.at("name").text();
    if (type == "tilelayer") {
      hub.layers.push_back(read_tile_layer(layer, static_cast<int>(hub.solid.size())));
    } else if (type != "objectgroup") {
      layer.at("type").fail("unknown layer type " + type);
    } else if (name == "Covers") {
      hub.covers = read_rects(layer);
    } else if (name == "Areas") {
      hub.areas = read_rects(layer);
    } else if (name == "CameraLimits") {
      hub.camera_limits = read_rects(layer);
    } else if (name == "Objects") {
      for (const JsonAt& o : objects_of(layer)) {
        hub.objects.push_back({o.at("name").text(), kind_of(o), point_position(o)});
      }
    } else if (name == "Points") {
      for (const JsonAt& o : objects_of(layer)) {
        hub.points.push_back({o.at("name").text(), point_position(o), facing_of(o)});
      }
    } else {
      layer.at("name").fail("unknown object layer " + name);
    }
  }
}

// The first of several equal names wins. The pointer leads into the vector, so it lasts only as
// long as that vector is neither changed nor destroyed.
template <typename Item>
const Item* find_named(const std::vector<Item>& items, std::string_view name) {
  for (const auto& item : items) {
    if (item.name == name) return &item;
  }
  return nullptr;
}

}  // namespace

// Cells outside the grid read as empty, so callers need no bounds check. With origin -32, cell x
// -30 is column 2.
int HubMapLayer::tile_at(rt::Tile cell) const {
  const int x = cell.x - origin_x, y = cell.y - origin_y;
  if (x < 0 || y < 0 || x >= width || y >= height) return -1;
  return tiles[y * width + x];
}

// A solid tile on any layer overrules floor on another, so a floor tile cannot end the search
// early. Parsed tile numbers always fit `solid`, because read_tile_layer refuses larger ones.
bool HubMap::walkable(rt::Tile cell) const {
  bool floor = false;
  for (const auto& layer : layers) {
    const int tile = layer.tile_at(cell);
    if (tile < 0) continue;
    if (solid[tile]) return false;
    floor = true;
  }
  return floor;
}

const HubMapLayer* HubMap::layer(std::string_view name) const {
  return find_named(layers, name);
}
const HubMapPoint* HubMap::point(std::string_view name) const {
  return find_named(points, name);
}
const HubMapObject* HubMap::object(std::string_view name) const {
  return find_named(objects, name);
}

HubMap parse_hub_map(std::string_view text, const std::string& file) {
  json document;
  try {
    document = json::parse(text);
  } catch (const json::parse_error& e) {
    throw HubMapError(file + ": at byte " + std::to_string(e.byte) + ": not JSON");
  }
  const JsonAt map(document, "", file);
  if (map.at("type").text() != "map") map.at("type").fail("expected a map");
  if (map.at("orientation").text() != "orthogonal")
    map.at("orientation").fail("expected orthogonal");
  // Tiled stores layers as chunks in infinite maps, and chunks are what read_tile_layer expects.
  if (!map.at("infinite").flag()) map.at("infinite").fail("expected an infinite map");
  HubMap hub;
  hub.tile_size = map.at("tilewidth").small_int();
  if (hub.tile_size <= 0 || map.at("tileheight").integer() != hub.tile_size) {
    map.fail("tiles must be square");
  }
  read_tileset(map, hub, file);
  read_layers(map, hub);
  return hub;
}

HubMap load_hub_map(const rt::Resources& resources, std::string_view path) {
  const std::string file(path);
  std::string error;
  const auto text = rt::read_file(resources.resolve(path), kMaxMapBytes, &error);
  // The message names the resource path as it was given, not the resolved location.
  if (!text) throw HubMapError(file + ": " + error);
  return parse_hub_map(*text, file);
}

}  // namespace game
