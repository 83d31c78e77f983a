/*
 * Checks the hub's real map against what the game expects of it, then feeds the map reader small
 * hand-written files. The first tests share one loaded map and turn pixel positions into tiles
 * before asking whether a tile is floor, so a moved wall, person or trigger area fails with its
 * place named. The later ones build JSON mostly from one template with a part changed, and look at
 * the parsed map or the error text. Positions are in pixels with y growing downward, and a tile is
 * 48 pixels on each side.
 */
#include "game/hub/hub_map.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "game/hub/tile_centre.h"
#include "game/opponents/npc_placement.h"
#include "game/opponents/npc_progression.h"
#include "runtime/platform/resources.h"

namespace game {
namespace {

// The local static is built on the first call and kept until the program ends, so the file is read
// once. The tests share the map, and the const reference keeps one test from changing it under
// another.
const HubMap& hub() {
  static const HubMap map = load_hub_map(rt::Resources());
  return map;
}

// Parking places for people and props that are out of play.
constexpr rt::Vec2 kParking[] = {{9999, 9999}, {9999, -9999}, {-9999, 9999}};

// The casts cut the fraction off toward zero, so -72.5 prints as -72. The text is meant for
// failure messages, not for comparing places.
std::string where(rt::Vec2 p) {
  return "(" + std::to_string(static_cast<int>(p.x)) + ", " +
         std::to_string(static_cast<int>(p.y)) + ")";
}

// EXPECT records a failure and goes on, so a caller's loop reports each bad place in one run
// instead of stopping at the first.
void expect_walkable(rt::Vec2 point, const std::string& name) {
  const rt::Tile tile = standing_tile(point);
  EXPECT_TRUE(hub().walkable(tile))
      << name << " at " << where(point) << " stands on tile (" << tile.x << ", " << tile.y << ")";
}

// The comparison is exact, with no tolerance: something at (9999, 9998) counts as in play and then
// has to stand on floor.
bool parked(rt::Vec2 p) {
  for (const rt::Vec2& park : kParking) {
    if (p.x == park.x && p.y == park.y) return true;
  }
  return false;
}

TEST(HubMap, EveryNamedPlaceIsAWalkableTileCentre) {
  // An empty list would let the loop below pass without checking anything.
  ASSERT_FALSE(hub().points.empty());
  for (const auto& point : hub().points) expect_walkable(point.position, point.name);
  // Every standing place of the hub's people, as the NPC table holds them.
  for (const auto& [key, entry] : initial_progression())
    for (const PositionSlot& slot : entry.positions)
      if (!is_parking(slot.point)) expect_walkable(slot.point.vec(), key);
  // Beside an event's lead: the partner one tile to the right, the boss one tile down.
  expect_walkable({1064 + 48, 264}, "Caelin's partner");
  expect_walkable({199 + 48, 1447}, "Vantor's partner");
  // One tile down is plus 48, so this tests y = -1552.
  expect_walkable({3985, -1600 + 48}, "the boss stepping down");
}

// The story walks its people in straight lines without looking at walls, so every tile of each
// such walk must be floor. Each walk starts where its event has put the walker.
struct Leg {
  // The direction of a single tile step, repeated `tiles` times: {kUp, 9} means nine tiles up.
  rt::Tile step;
  int tiles;
};
constexpr rt::Tile kUp{0, -1}, kDown{0, 1}, kLeft{-1, 0}, kRight{1, 0};

// Steps first and checks afterwards, so the starting tile is not tested but the last one is. `at`
// carries over from leg to leg: from (10, 20), the legs {kUp, 9}, {kRight, 2} check (10, 19) to
// (10, 11), then (11, 11) and (12, 11).
void expect_walk_on_floor(const std::string& who, rt::Tile at, std::initializer_list<Leg> legs) {
  for (const Leg& leg : legs) {
    for (int i = 0; i < leg.tiles; ++i) {
      at = {at.x + leg.step.x, at.y + leg.step.y};
      EXPECT_TRUE(hub().walkable(at)) << who << " walks through (" << at.x << ", " << at.y << ")";
    }
  }
}

// Finds where a person stands once an event has given them the dialogue `code`: the code goes into
// a copy of their entry, and standing_slot picks the place from that. The key must be in the table
// and have a slot for the code, since both results are dereferenced directly.
rt::Tile stand_for(const std::string& key, const std::string& code) {
  const ProgressionTable people = initial_progression();
  ProgressionEntry entry = *people.find(key);
  entry.dialogue = code;
  return standing_tile(standing_slot(entry, key, "")->point.vec());
}

TEST(HubMap, TheStorysScriptedWalksKeepToTheFloor) {
  // Caelin storms off after her lost battle; the loan's challenger leaves after his, and the
  // sulking clerk after a refused loan.
  expect_walk_on_floor("Caelin", stand_for("Caelin", "2"), {{kUp, 9}, {kRight, 2}});
  expect_walk_on_floor("Quellan", stand_for("Quellan", "2"), {{kLeft, 4}, {kUp, 2}, {kUp, 11}});
  // This walk starts from a named point of the map, not from the NPC table, so the map has to keep
  // a point of that name.
  expect_walk_on_floor("Hollic", standing_tile(hub().point("quellan_hollic")->position),
                       {{kLeft, 2}, {kDown, 2}, {kLeft, 5}, {kUp, 13}});
  // The thief's dash, from whichever tile of her trigger area the player steps on.
  for (const HubMapRect& area : hub().areas) {
    if (area.name != "sefira_event") continue;
    // floor matters left of and above the origin: -72 / 48 is -1.5, which belongs to tile -2,
    // while a bare cast would give -1.
    const int x0 = static_cast<int>(std::floor(area.rect.position.x / 48));
    const int y0 = static_cast<int>(std::floor(area.rect.position.y / 48));
    // Covers the whole tiles of the area. For a player on x = 10 the dash starts at x = 7, checks
    // 8 to 14 on the same row, passing the player's own tile, then 11 tiles up column 14.
    for (int x = x0; x < x0 + static_cast<int>(area.rect.size.x) / 48; ++x)
      for (int y = y0; y < y0 + static_cast<int>(area.rect.size.y) / 48; ++y)
        expect_walk_on_floor("Sefira", {x - 3, y}, {{kRight, 7}, {kUp, 11}});
  }
}

TEST(HubMap, EveryMapObjectInPlayStandsOnAFloor) {
  const std::set<std::string> kinds = {"zorath_veslball", "vexil_veslball", "letter",
                                       "door_korv",       "door_tzr",       "menorah",
                                       "truck",           "office_pc",      "door_emberlyn"};
  std::set<std::string> seen;
  for (const auto& object : hub().objects) {
    if (!kinds.count(object.kind)) continue;
    // Noted before the parking check, so a kind whose objects are parked still counts as present.
    seen.insert(object.kind);
    if (!parked(object.position)) expect_walkable(object.position, object.name);
  }
  // Guards the loop above: if a kind were renamed in the map, its objects would be skipped there
  // without a failure, but it would be absent from `seen` here.
  EXPECT_EQ(seen, kinds);
  ASSERT_NE(hub().object("TV Screen"), nullptr);
}

TEST(HubMap, NoAreaOrCameraLimitReachesTheParkingPlaces) {
  for (const rt::Vec2& park : kParking) {
    // A parked body fills the tile it is snapped onto.
    const rt::Vec2 centre = snap_to_tile(park);
    // Half a tile either side of the centre gives the full 48 x 48 square, so an area that touches
    // just part of the tile is caught too.
    const rt::Rect2 body{{centre.x - 24, centre.y - 24}, {48, 48}};
    // The three lists are taken by address, so one loop can go through them without copying.
    for (const auto* rects : {&hub().areas, &hub().camera_limits, &hub().covers}) {
      for (const auto& r : *rects) {
        EXPECT_FALSE(rt::rects_overlap(r.rect, body)) << r.name << " reaches " << where(park);
      }
    }
  }
}

TEST(HubMap, HoldsEveryCoverAndEveryTriggerAreaTheHubConnects) {
  std::set<std::string> covers, areas;
  for (const auto& c : hub().covers) covers.insert(c.name);
  for (const auto& a : hub().areas) areas.insert(a.name);
  const std::set<std::string> expected_covers = {"MainHotel",    "LeftSide",    "RightSide",
                                                 "RightRoom",    "Storage",     "Office",
                                                 "RightSideAux", "MainHotelAux"};
  // Covers must match the list exactly, so an additional cover fails. The trigger areas below are
  // only looked up, and the map may hold others besides.
  EXPECT_EQ(covers, expected_covers);
  for (const char* handler : {"enter_main_hotel",
                              "enter_left_side",
                              "enter_right_side",
                              "enter_right_room",
                              "enter_storage",
                              "enter_office",
                              "up_stairs",
                              "down_stairs",
                              "vexil_room",
                              "office_warp",
                              "front_door",
                              "marlock_event",
                              "dravic_event",
                              "sefira_event",
                              "sefira_event_2",
                              "quellan_event",
                              "telvin_event",
                              "leave_meridane",
                              "land",
                              "emberlyn_gym",
                              "tzr_room",
                              "varkul",
                              "glitch_area"}) {
    EXPECT_TRUE(areas.count(handler)) << handler;
  }
}

// Walking into a room's entry area must land the player under that room's own cover.
TEST(HubMap, RoomEntriesLieUnderTheirRoomsCover) {
  // Each pair names a trigger area and the cover that has to contain it.
  const std::pair<const char*, const char*> entries[] = {
      {"enter_main_hotel", "MainHotel"}, {"enter_left_side", "LeftSide"},
      {"enter_right_side", "RightSide"}, {"enter_right_room", "RightRoom"},
      {"enter_storage", "Storage"},      {"enter_office", "Office"}};
  for (const auto& [area_name, cover_name] : entries) {
    const HubMapRect* cover = nullptr;
    for (const auto& c : hub().covers) {
      if (c.name == cover_name) cover = &c;
    }
    ASSERT_NE(cover, nullptr) << cover_name;
    // Areas may share a name, and each one that matches is tested. A name without any area would
    // pass here; the test above requires these names to exist.
    for (const auto& area : hub().areas) {
      if (area.name != area_name) continue;
      // Position plus half the size: an area at (96, 48) of size (48, 96) has its centre at (120,
      // 96).
      const rt::Vec2 centre = area.rect.position + area.rect.size * 0.5;
      EXPECT_TRUE(cover->rect.has_point(centre)) << area_name << " at " << where(centre);
    }
  }
}

// The smallest map the reader takes: one tile set of two tiles (the second solid), one layer of
// one 2 x 1 chunk, and one named place.
std::string small_map(const std::string& layer_extra = "", const std::string& image = "t.png",
                      const std::string& data = "[1, 2]", const std::string& point = "true",
                      const std::string& facing = "up") {
  // Each parameter is pasted in as raw JSON text, so `layer_extra` must bring its own leading
  // comma. Numbers in `data` count from firstgid 1: 1 is the tile with id 0, and 2 is id 1, the
  // solid one. The chunk starts at x = -2, so the two entries land on (-2, 0) and (-1, 0), while
  // the layer itself goes on to x = 1. The point at (-72, 24) is the centre of tile (-2, 0).
  return R"({"type": "map", "orientation": "orthogonal", "infinite": true,
    "tilewidth": 48, "tileheight": 48,
    "tilesets": [{"firstgid": 1, "tilewidth": 48, "tileheight": 48, "columns": 2, "tilecount": 2,
      "image": ")" +
         image + R"(",
      "tiles": [{"id": 1, "properties": [{"name": "solid", "type": "bool", "value": true}]}]}],
    "layers": [
      {"type": "tilelayer", "name": "Floor", "startx": -2, "starty": 0, "width": 4, "height": 1)" +
         layer_extra + R"(,
       "chunks": [{"x": -2, "y": 0, "width": 2, "height": 1, "data": )" +
         data + R"(}]},
      {"type": "objectgroup", "name": "Points", "objects": [
        {"name": "spot", "x": -72, "y": 24, "point": )" +
         point + R"(,
         "properties": [{"name": "facing", "type": "string", "value": ")" +
         facing + R"("}]}]}]})";
}

TEST(HubMap, ReadsASmallMap) {
  const HubMap map = parse_hub_map(small_map(), "Files/Maps/small.tmj");
  // The image path in the file is relative to the map's own folder, so the reader joins it to
  // "Files/Maps/".
  EXPECT_EQ(map.tileset, "Files/Maps/t.png");
  EXPECT_TRUE(map.walkable({-2, 0}));
  EXPECT_FALSE(map.walkable({-1, 0}));  // the solid tile
  EXPECT_FALSE(map.walkable({0, 0}));   // an empty cell
  ASSERT_NE(map.point("spot"), nullptr);
  EXPECT_EQ(map.point("spot")->facing, "up");
  EXPECT_EQ(map.point("spot")->position.x, -72);
}

TEST(HubMap, RejectsAMalformedFileNamingWhere) {
  struct Case {
    // `fragment` is a piece of the expected error text; an empty one marks input that must be
    // accepted.
    std::string json, fragment;
  };
  // With two tiles the valid numbers are 1 and 2, so 3 and -1 are both refused. The added
  // "startx": 0 comes after the template's -2 and is the one that counts, which leaves the chunk
  // at -2 outside its layer.
  const Case cases[] = {
      {"{\"type\": \"map\", ", "at byte"},
      {"[1, 2]", "at the top: expected an object"},
      {small_map(), ""},  // the control: this one reads
      {small_map("", "t.png", "[1, 3]"), "at layers[0].chunks[0].data[1]: no such tile"},
      {small_map("", "t.png", "[1]"), "at layers[0].chunks[0].data: wrong tile count"},
      {small_map("", "t.png", "[1, -1]"), "at layers[0].chunks[0].data[1]: no such tile"},
      {small_map("", "t.png", "[1, \"2\"]"), "data[1]: expected a whole number"},
      {small_map(", \"startx\": 0", "t.png"), "layers[0].chunks[0]: chunk outside its layer"},
      {small_map("", "../../../../etc/passwd"), "the path leaves the game's files"},
      {small_map("", "t.png", "[1, 2]", "false"), "layers[1].objects[0]: expected a point"},
      {small_map("", "t.png", "[1, 2]", "true", "sideways"), "not a facing: sideways"},
  };
  for (const auto& c : cases) {
    // The unchanged template has to read; otherwise the rejections could come from a mistake in
    // the template and not from the part each case alters.
    if (c.fragment.empty()) {
      EXPECT_NO_THROW(parse_hub_map(c.json, "Files/Maps/small.tmj"));
      continue;
    }
    try {
      parse_hub_map(c.json, "Files/Maps/small.tmj");
      // Reached only if the reader returned normally. An exception of another type is not caught
      // here and fails the test as well.
      ADD_FAILURE() << "read without complaint; expected " << c.fragment;
    } catch (const HubMapError& e) {
      const std::string message = e.what();
      // Searching backwards from position 0 can match only at the very start, so this checks that
      // the message begins with the file's path.
      EXPECT_EQ(message.rfind("Files/Maps/small.tmj: ", 0), 0u) << message;
      EXPECT_NE(message.find(c.fragment), std::string::npos) << message;
    }
  }
}

TEST(HubMap, AMissingFileIsAnErrorNamingIt) {
  try {
    // The path is passed explicitly here, where hub() relies on the default one.
    load_hub_map(rt::Resources(), "Files/Scenes/Level/no_such_map.tmj");
    ADD_FAILURE() << "a missing map loaded";
  } catch (const HubMapError& e) {
    EXPECT_NE(std::string(e.what()).find("no_such_map.tmj"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace game
