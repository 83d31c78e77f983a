/*
 * Writes short layout texts to a temporary file, turns them into a grid with read_hub_layout and
 * build_hub_grid, and checks which tiles land in chosen cells or which error comes back. The tests
 * reach both steps through grid_of, except the last, which loads the project's own layout. Cells
 * are looked up by map coordinates, which go negative where walls stand outside a room at (0, 0).
 */
#include "asset_gen/hub_layout.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "asset_gen/text_source.h"

namespace asset_gen {
namespace {

namespace fs = std::filesystem;

fs::path write_source(const std::string& text) {
  const fs::path path =
      fs::temp_directory_path() / ("vesling_layout_" + std::to_string(::getpid()) + ".txt");
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before it is read.
  std::ofstream(path) << text;
  return path;
}

HubGrid grid_of(const std::string& text) {
  // The destructor runs once the grid is built and also when reading or building throws, so
  // rejected texts leave no file behind.
  struct Removed {
    fs::path path;
    ~Removed() { fs::remove(path); }
  } source{write_source(text)};
  return build_hub_grid(read_hub_layout(source.path), source.path);
}

const CellTiles& cell(const HubGrid& grid, int x, int y) {
  return grid.cells[grid.index(x, y)];
}

TEST(HubLayout, WallsGrowAroundFloorsWithTheirFaceAboveTheFloor) {
  // A room of 3 x 2 tiles at (0, 0), a one-tile doorway through its right wall, and a lone tile
  // further right.
  const HubGrid grid = grid_of("room R hall 0 0 2 1\ndoor hall 3 1 3 1\nroom S hall 7 0 7 0\n");
  // A tile number is row times kAtlasColumns plus column: dividing gives the look, the remainder
  // gives the part within it.
  const int floor = cell(grid, 1, 0).floor;
  EXPECT_EQ(floor / kAtlasColumns, static_cast<int>(Look::kHall));
  EXPECT_LE(floor % kAtlasColumns, kFloorAltColumn);
  EXPECT_EQ(cell(grid, 1, 0).wall, -1);
  const int face = cell(grid, 1, -1).wall % kAtlasColumns;
  EXPECT_TRUE(face == kWallFaceColumn || face == kWallFaceDecoColumn);
  EXPECT_TRUE(tile_is_solid(cell(grid, -1, 1).wall));  // beside the room
  EXPECT_TRUE(tile_is_solid(cell(grid, 1, 2).wall));   // below it: a wall top, open above
  EXPECT_EQ(cell(grid, 1, 2).wall, look_tile(Look::kHall, kWallTopColumn + 4));
  EXPECT_EQ(cell(grid, 3, 1).wall, -1);  // the doorway is floor
  EXPECT_FALSE(tile_is_solid(cell(grid, 3, 1).floor));
  // Stops the test before a cell outside the bounds is indexed. Walls at x = 4, past the doorway,
  // and x = 6, beside room S, leave x = 5 empty.
  ASSERT_TRUE(grid.bounds.contains(5, 1));
  EXPECT_EQ(cell(grid, 5, 1).floor, -1);  // nothing between the walls of the two
  EXPECT_EQ(cell(grid, 5, 1).wall, -1);
}

TEST(HubLayout, FurnitureIsSolidAndSpansItsRectangle) {
  const HubGrid grid = grid_of("room R office 0 0 5 3\nfixture desk 1 1 3 1\n");
  // The desk covers x = 1 to 3 in a single row, so it runs first, middle, last across and is alone
  // downwards.
  EXPECT_EQ(cell(grid, 1, 1).wall, fixture_tile(Fixture::kDesk, Span::kFirst, Span::kAlone));
  EXPECT_EQ(cell(grid, 2, 1).wall, fixture_tile(Fixture::kDesk, Span::kMiddle, Span::kAlone));
  EXPECT_EQ(cell(grid, 3, 1).wall, fixture_tile(Fixture::kDesk, Span::kLast, Span::kAlone));
  EXPECT_TRUE(tile_is_solid(cell(grid, 2, 1).wall));
  EXPECT_GE(cell(grid, 2, 1).floor, 0);  // the floor shows beneath
}

TEST(HubLayout, RejectsLinesItCannotPlaceNamingTheLine) {
  // Each fragment starts at the colon before the line number, so the line is checked along with
  // the reason, whatever text precedes it.
  const std::pair<const char*, const char*> cases[] = {
      {"room R hall 0 0 2 1\nfixture sofa 5 5 6 5\n", ":2: tile (5, 5) is not floor"},
      {"room R hall 0 0 2 1\nrug carpet 0 0 3 0\n", ":2: tile (3, 0) is not floor"},
      {"room R marble 0 0 2 1\n", ":1: unknown look: marble"},
      {"room R hall 2 0 0 1\n", ":1: rectangle runs backwards"},
      {"room R hall 0 0 2\n", ":1: expected: room"},
      {"point spot 10 10 sideways\n", ":1: not a facing: sideways"},
      {"object \"TV Screen tv 1 2\n", ":1: a quote is left open"},
      {"stairs 1 2 3 4\n", ":1: unknown line: stairs"},
  };
  for (const auto& [text, fragment] : cases) {
    try {
      grid_of(text);
      ADD_FAILURE() << "accepted: " << text;
    } catch (const SourceError& e) {
      EXPECT_NE(std::string(e.what()).find(fragment), std::string::npos) << e.what();
    }
  }
}

TEST(HubLayout, TheHubsOwnLayoutReadsAndPlacesEveryPiece) {
  const fs::path source = fs::path(VESLING_ASSET_SOURCES) / "maps" / "hub_layout.txt";
  const HubLayout layout = read_hub_layout(source);
  EXPECT_NO_THROW(build_hub_grid(layout, source));
  EXPECT_FALSE(layout.points.empty());
}

}  // namespace
}  // namespace asset_gen
