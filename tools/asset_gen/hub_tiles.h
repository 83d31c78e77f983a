#pragma once
// The hub's tile set, 48 px tiles in rows of 16: one row for each look of room (floors, wall
// faces, wall tops), then one row for each rug and each piece of furniture, whose 16 tiles are
// the pieces of a rectangle of any size.
#include <array>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "image.h"

namespace asset_gen {

enum class Look {
  kHall,
  kWing,
  kRoom,
  kStorage,
  kOffice,
  kUpstairs,
  kLanding,
  kBoss,
  kOtherworld,
  kArena,
  kVoid,
  kRetroChampion,
  kRetroSea,
  kRetroShip,
  kRetroTown,
};
inline constexpr std::array<std::string_view, 15> kLookNames = {
    "hall",       "wing",  "room", "storage",        "office",    "upstairs",   "landing",   "boss",
    "otherworld", "arena", "void", "retro_champion", "retro_sea", "retro_ship", "retro_town"};

enum class Rug { kCarpet, kStairsUp, kStairsDown, kDoormat, kTallGrass };
inline constexpr std::array<std::string_view, 5> kRugNames = {"carpet", "stairs_up", "stairs_down",
                                                              "doormat", "tall_grass"};

enum class Fixture {
  kShelfCards,
  kShelfItems,
  kGym,
  kPlant,
  kSofa,
  kTable,
  kCrate,
  kShelf,
  kDesk,
  kBookcase,
  kPillar,
  kBed,
  kRock,
  kTree,
  kTvStand,
};
inline constexpr std::array<std::string_view, 15> kFixtureNames = {
    "shelf_cards", "shelf_items", "gym",    "plant", "sofa", "table", "crate",   "shelf",
    "desk",        "bookcase",    "pillar", "bed",   "rock", "tree",  "tv_stand"};

constexpr int kTilePixels = 48;
constexpr int kAtlasColumns = 16;

// Columns of a look's row; a wall top's column adds its mask of open sides (1 left, 2 right,
// 4 above) to kWallTopColumn.
constexpr int kFloorColumn = 0;
constexpr int kFloorAltColumn = 1;
constexpr int kWallFaceColumn = 2;
constexpr int kWallFaceDecoColumn = 3;
constexpr int kWallTopColumn = 4;

// Where a tile sits along one axis of its rectangle of rug or furniture.
enum class Span { kAlone, kFirst, kMiddle, kLast };

int look_tile(Look look, int column);
int rug_tile(Rug rug, Span across, Span down);
int fixture_tile(Fixture fixture, Span across, Span down);
int atlas_rows();
// Walls and furniture are solid; floors and rugs are walked on.
bool tile_is_solid(int tile);

// The colours of the looks and the furniture, from the hub looks source.
struct LookStyle {
  std::string floor_pattern;
  std::array<Rgba, 3> floor;  // base, second, lines
  std::string wall_pattern;
  std::array<Rgba, 3> wall;  // face, trim, top
};
struct TileStyles {
  std::map<Look, LookStyle> looks;
  std::map<Fixture, std::array<Rgba, 3>> fixtures;  // main, light, dark
  std::map<Rug, std::array<Rgba, 3>> rugs;
};
TileStyles read_tile_styles(const std::filesystem::path& path);

Image draw_hub_tiles(const TileStyles& styles);

// Name lookups for the sources; each throws SourceError at path:line for an unknown name.
Look parse_look(const std::string& word, const std::filesystem::path& path, int line);
Rug parse_rug(const std::string& word, const std::filesystem::path& path, int line);
Fixture parse_fixture(const std::string& word, const std::filesystem::path& path, int line);

}  // namespace asset_gen
