/*
 * Turns a line-based text description of a map into a grid of tile numbers, in two separate steps.
 * read_hub_layout parses the source into the lists of a HubLayout and gives up at the first line
 * it cannot read. build_hub_grid then paints those lists into a Raster: rooms come first, because
 * walls, fixtures and rugs all test for floor. Once the raster is finished, tiles_of picks the
 * tiles of each cell by looking at its neighbours. Fixtures and rugs carry their source line
 * along, so that a misplaced one can still be reported where it was written.
 */
#include "hub_layout.h"

#include <algorithm>
#include <climits>

#include "rng.h"
#include "text_source.h"

namespace asset_gen {

namespace {

namespace fs = std::filesystem;

int whole(const std::string& word, const fs::path& path, int line) {
  const double value = parse_number(word, path, line);
  // The cast drops the fraction, so 12.5 becomes 12, no longer equals the value and is refused,
  // while 12.0 passes.
  if (value != static_cast<int>(value)) fail_at(path, line, "not a whole number: " + word);
  return static_cast<int>(value);
}

// Reads the four words from index first on, so the caller must have checked the word count before.
TileRect read_rect(const std::vector<std::string>& words, std::size_t first, const fs::path& path,
                   int line) {
  const TileRect rect{whole(words[first], path, line), whole(words[first + 1], path, line),
                      whole(words[first + 2], path, line), whole(words[first + 3], path, line)};
  // Equal corners pass because both ends belong to the rectangle: x0 = x1 = 4 is one tile wide.
  if (rect.x1 < rect.x0 || rect.y1 < rect.y0) fail_at(path, line, "rectangle runs backwards");
  return rect;
}

// The counts include the keyword itself, so a door line of a look and four numbers has 6 words.
void expect_words(const std::vector<std::string>& words, std::size_t low, std::size_t high,
                  const char* form, const fs::path& path, int line) {
  if (words.size() < low || words.size() > high)
    fail_at(path, line, std::string("expected: ") + form);
}

bool is_facing(const std::string& word) {
  return word == "up" || word == "down" || word == "left" || word == "right";
}

enum class CellKind { kEmpty, kFloor, kWall };

// The look means something only once the kind is floor or wall; on an empty cell it is just the
// default.
struct Cell {
  CellKind kind = CellKind::kEmpty;
  Look look = Look::kHall;
  std::optional<Fixture> fixture;
  std::optional<Rug> rug;
};

class Raster {
 public:
  // Both ends of the bounds count, hence the + 1: x from -1 to 10 makes 12 columns.
  explicit Raster(TileRect bounds)
      : bounds_(bounds),
        cells_(static_cast<std::size_t>(bounds.x1 - bounds.x0 + 1) * (bounds.y1 - bounds.y0 + 1)) {}

  bool inside(int x, int y) const { return bounds_.contains(x, y); }
  // Does no range check, unlike get, so callers must stay within the bounds.
  Cell& at(int x, int y) { return cells_[index(x, y)]; }
  const Cell* get(int x, int y) const { return inside(x, y) ? &cells_[index(x, y)] : nullptr; }
  // Everything outside the raster counts as empty, so neighbour tests at the border need no
  // special case.
  bool is(int x, int y, CellKind kind) const {
    const Cell* cell = get(x, y);
    return cell ? cell->kind == kind : kind == CellKind::kEmpty;
  }
  const TileRect& bounds() const { return bounds_; }

 private:
  // Row by row, the same order as HubGrid::index. With x from -1 to 10 and y from -1, cell (0, 0)
  // lands at 1 * 12 + 1 = 13.
  int index(int x, int y) const {
    return (y - bounds_.y0) * (bounds_.x1 - bounds_.x0 + 1) + (x - bounds_.x0);
  }
  TileRect bounds_;
  std::vector<Cell> cells_;
};

TileRect layout_bounds(const HubLayout& layout) {
  // Starts inside out, so that the first room replaces all four limits.
  TileRect b{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
  for (const auto& room : layout.rooms) {
    b = {std::min(b.x0, room.rect.x0), std::min(b.y0, room.rect.y0), std::max(b.x1, room.rect.x1),
         std::max(b.y1, room.rect.y1)};
  }
  return {b.x0 - 1, b.y0 - 1, b.x1 + 1, b.y1 + 1};  // room for the walls around the edge
}

// Walls grow on every empty cell that touches a floor, taking the look of the floor below them
// when there is one (that is the face the player sees), else of any floor beside them.
void grow_walls(Raster& raster) {
  const TileRect& b = raster.bounds();
  for (int y = b.y0; y <= b.y1; ++y) {
    for (int x = b.x0; x <= b.x1; ++x) {
      // Only empty cells change, and a new wall is not floor, so walls made earlier in the sweep
      // do not breed more walls.
      if (!raster.is(x, y, CellKind::kEmpty)) continue;
      std::optional<Look> look;
      if (raster.is(x, y + 1, CellKind::kFloor)) look = raster.get(x, y + 1)->look;
      // Searches all eight neighbours, diagonals too, so that the outer corners of a room are
      // closed. The first floor found, from the top left, gives the look.
      for (int dy = -1; dy <= 1 && !look; ++dy) {
        for (int dx = -1; dx <= 1 && !look; ++dx) {
          if (raster.is(x + dx, y + dy, CellKind::kFloor)) look = raster.get(x + dx, y + dy)->look;
        }
      }
      if (look) raster.at(x, y) = {CellKind::kWall, *look, std::nullopt, std::nullopt};
    }
  }
}

template <typename Piece, typename Set>
void place_on_floor(Raster& raster, const std::vector<Piece>& pieces, Set set,
                    const fs::path& source) {
  for (const auto& piece : pieces) {
    for (int y = piece.rect.y0; y <= piece.rect.y1; ++y) {
      for (int x = piece.rect.x0; x <= piece.rect.x1; ++x) {
        // A tile outside the raster is not floor either, so this test also keeps at() within its
        // range. Where two pieces of one list overlap, the later one stays.
        if (!raster.is(x, y, CellKind::kFloor)) {
          fail_at(source, piece.line,
                  "tile (" + std::to_string(x) + ", " + std::to_string(y) + ") is not floor");
        }
        set(raster.at(x, y), piece);
      }
    }
  }
}

// Where a cell sits in the run of same cells along one axis.
template <typename Same>
Span span_of(Same same, int x, int y, int dx, int dy) {
  // (dx, dy) is one step along the axis, (1, 0) for across and (0, 1) for down. In a run over x =
  // 3 to 5, 3 is kFirst, 4 is kMiddle and 5 is kLast.
  const bool before = same(x - dx, y - dy), after = same(x + dx, y + dy);
  if (before && after) return Span::kMiddle;
  if (after) return Span::kFirst;
  if (before) return Span::kLast;
  return Span::kAlone;
}

// Now and then a floor or a wall face shows its second picture, the same on every build.
bool varied(int x, int y, int one_in) {
  // Going through 32 unsigned bits keeps a negative y from spreading its sign over the half that
  // holds x.
  const auto seed = mix64((static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32) ^
                          static_cast<std::uint32_t>(y));
  return seed % static_cast<std::uint64_t>(one_in) == 0;
}

// The cell must lie inside the raster, as the result of get is used without a test.
CellTiles tiles_of(const Raster& raster, int x, int y) {
  const Cell& cell = *raster.get(x, y);
  CellTiles tiles;
  if (cell.kind == CellKind::kWall) {
    // A wall with floor right below it shows its face; every other wall shows its top.
    if (raster.is(x, y + 1, CellKind::kFloor)) {
      tiles.wall = look_tile(cell.look, varied(x, y, 5) ? kWallFaceDecoColumn : kWallFaceColumn);
    } else {
      // One bit for each open side: 1 left, 2 right, 4 above, as wall_top reads them. Floor on the
      // left and above gives 5. Below needs no bit, since that case took the other branch.
      const int open = (raster.is(x - 1, y, CellKind::kFloor) ? 1 : 0) |
                       (raster.is(x + 1, y, CellKind::kFloor) ? 2 : 0) |
                       (raster.is(x, y - 1, CellKind::kFloor) ? 4 : 0);
      tiles.wall = look_tile(cell.look, kWallTopColumn + open);
    }
    return tiles;
  }
  if (cell.kind != CellKind::kFloor) return tiles;
  tiles.floor = look_tile(cell.look, varied(x, y, 7) ? kFloorAltColumn : kFloorColumn);
  if (cell.rug) {
    const auto same = [&](int nx, int ny) {
      const Cell* other = raster.get(nx, ny);
      // Compares the kind, not the piece, so two rugs of one kind that touch are drawn as a single
      // rug.
      return other && other->rug == cell.rug;
    };
    // The rug replaces the floor tile, while a fixture goes into the wall layer, so a cell can
    // show both.
    tiles.floor = rug_tile(*cell.rug, span_of(same, x, y, 1, 0), span_of(same, x, y, 0, 1));
  }
  if (cell.fixture) {
    const auto same = [&](int nx, int ny) {
      const Cell* other = raster.get(nx, ny);
      return other && other->fixture == cell.fixture;
    };
    tiles.wall = fixture_tile(*cell.fixture, span_of(same, x, y, 1, 0), span_of(same, x, y, 0, 1));
  }
  return tiles;
}

}  // namespace

HubLayout read_hub_layout(const fs::path& path) {
  HubLayout layout;
  for (const auto& line : read_source(path)) {
    const auto split = split_quoted_words(line.text);
    if (!split) fail_at(path, line.number, "a quote is left open");
    const auto& words = *split;
    const std::string& what = words[0];
    const int n = line.number;
    if (what == "room") {
      expect_words(words, 7, 7, "room <name> <look> <x0> <y0> <x1> <y1>", path, n);
      layout.rooms.push_back(
          {words[1], parse_look(words[2], path, n), read_rect(words, 3, path, n)});
    } else if (what == "door") {
      expect_words(words, 6, 6, "door <look> <x0> <y0> <x1> <y1>", path, n);
      // A door becomes a nameless room, and so gets its floor and walls in the same way as one.
      layout.rooms.push_back({"", parse_look(words[1], path, n), read_rect(words, 2, path, n)});
    } else if (what == "fixture") {
      expect_words(words, 6, 6, "fixture <kind> <x0> <y0> <x1> <y1>", path, n);
      layout.fixtures.push_back(
          {parse_fixture(words[1], path, n), read_rect(words, 2, path, n), n});
    } else if (what == "rug") {
      expect_words(words, 6, 6, "rug <kind> <x0> <y0> <x1> <y1>", path, n);
      layout.rugs.push_back({parse_rug(words[1], path, n), read_rect(words, 2, path, n), n});
    } else if (what == "cover" || what == "area" || what == "camera") {
      expect_words(words, 6, 6, "cover|area|camera <name> <x0> <y0> <x1> <y1>", path, n);
      // The three keywords share one form and differ only in the list they fill.
      auto& list = what == "cover" ? layout.covers : what == "area" ? layout.areas : layout.cameras;
      list.push_back({words[1], read_rect(words, 2, path, n)});
    } else if (what == "object") {
      expect_words(words, 5, 5, "object <node> <kind> <x> <y>", path, n);
      layout.objects.push_back(
          {words[1], words[2], whole(words[3], path, n), whole(words[4], path, n)});
    } else if (what == "point") {
      expect_words(words, 4, 5, "point <name> <x> <y> [facing]", path, n);
      // The facing is optional: four words leave it empty, and a fifth must be one of the four
      // directions.
      const std::string facing = words.size() == 5 ? words[4] : "";
      if (!facing.empty() && !is_facing(facing)) fail_at(path, n, "not a facing: " + facing);
      layout.points.push_back(
          {words[1], whole(words[2], path, n), whole(words[3], path, n), facing});
    } else {
      fail_at(path, n, "unknown line: " + what);
    }
  }
  return layout;
}

HubGrid build_hub_grid(const HubLayout& layout, const fs::path& source) {
  Raster raster(layout_bounds(layout));
  for (const auto& room : layout.rooms) {
    for (int y = room.rect.y0; y <= room.rect.y1; ++y) {
      for (int x = room.rect.x0; x <= room.rect.x1; ++x) {
        // Where rooms overlap the later line wins, so a door written after a room lays its own
        // look over it. The bounds enclose all rooms, which keeps at() in range.
        raster.at(x, y) = {CellKind::kFloor, room.look, std::nullopt, std::nullopt};
      }
    }
  }
  // Waits until all floors are down, since the look of a wall depends on every floor around it.
  grow_walls(raster);
  place_on_floor(
      raster, layout.fixtures, [](Cell& cell, const LayoutFixture& f) { cell.fixture = f.fixture; },
      source);
  place_on_floor(
      raster, layout.rugs, [](Cell& cell, const LayoutRug& r) { cell.rug = r.rug; }, source);

  HubGrid grid;
  grid.bounds = raster.bounds();
  for (int y = grid.bounds.y0; y <= grid.bounds.y1; ++y) {
    for (int x = grid.bounds.x0; x <= grid.bounds.x1; ++x) {
      // cells and other_world grow together, row by row, so HubGrid::index serves both.
      grid.cells.push_back(tiles_of(raster, x, y));
      const Cell& cell = *raster.get(x, y);
      grid.other_world.push_back(cell.kind != CellKind::kEmpty && cell.look == Look::kOtherworld);
    }
  }
  return grid;
}

}  // namespace asset_gen
