/*
 * Paints one atlas picture that holds every tile of the map, and defines the numbering by which
 * other code finds a tile in it. Looks, rugs and fixtures own one atlas row for each kind, in that
 * order, and a tile number is the row times kAtlasColumns plus the column. read_tile_styles loads
 * the patterns and colours and refuses a file that leaves a kind out; draw_hub_tiles then runs the
 * matching drawers, by way of doubled_tile and put_tile. The painting loops and the functions
 * look_tile, rug_tile and fixture_tile must agree on the numbering, or the map shows the wrong
 * pictures.
 */
#include "hub_tiles.h"

#include <functional>

#include "palette.h"
#include "pixel_painter.h"
#include "rng.h"
#include "text_source.h"

namespace asset_gen {

namespace {

// Tiles are drawn at half size and doubled, the chunky pixels of the creature sheet.
constexpr int kHalf = kTilePixels / 2;
// The row counts come from the name lists, so adding a look moves all rug and fixture rows down by
// one and changes their tile numbers.
constexpr int kLookRows = static_cast<int>(kLookNames.size());
constexpr int kRugRows = static_cast<int>(kRugNames.size());
constexpr int kFixtureRows = static_cast<int>(kFixtureNames.size());

// The position of a name in the list is taken as the enum value, so each list must keep the order
// of its enum.
template <typename Enum, std::size_t N>
Enum parse_name(const std::array<std::string_view, N>& names, const std::string& word,
                const char* what, const std::filesystem::path& path, int line) {
  for (std::size_t i = 0; i < N; ++i) {
    if (names[i] == word) return static_cast<Enum>(i);
  }
  fail_at(path, line, std::string("unknown ") + what + ": " + word);
}

// Numbers the 16 pairs of spans within a row, as put_span_tiles lays them out: across 2 and down 1
// give 6.
int span_index(Span across, Span down) {
  return static_cast<int>(down) * 4 + static_cast<int>(across);
}

// A lone tile both starts and ends its run, and a middle one does neither. The drawers use this to
// put borders just on the outer edges.
bool starts(Span s) {
  return s == Span::kAlone || s == Span::kFirst;
}
bool ends(Span s) {
  return s == Span::kAlone || s == Span::kLast;
}

// --- Floors ---------------------------------------------------------------------------------

using Colours = std::array<Rgba, 3>;
using FloorDrawer = std::function<void(PixelPainter&, const Colours&, bool alt, Rng&)>;

void floor_checker(PixelPainter& p, const Colours& c, bool alt, Rng&) {
  for (int i = 0; i < 4; ++i) {
    const int x = i % 2 * 12, y = i / 2 * 12;
    // Squares 0 and 3 lie on one diagonal and share a colour, so the checker carries on into the
    // next tile.
    const Rgba fill = (i == 0 || i == 3) ? c[0] : c[1];
    p.bevel(x, y, 12, 12, fill, shade(fill, 0.18), shade(fill, -0.12));
  }
  // The lines run along the top and left edges only; the neighbouring tile brings the line for the
  // other two sides, so a seam is not drawn twice.
  p.hline(0, 0, kHalf, c[2]);
  p.vline(0, 0, kHalf, c[2]);
  if (alt) p.rect(4, 4, 4, 4, shade(c[0], 0.3));  // a polished inlay
}

void floor_planks(PixelPainter& p, const Colours& c, bool alt, Rng& rng) {
  for (int row = 0; row < 4; ++row) {
    const int y = row * 6;
    const Rgba fill = row % 2 ? c[0] : shade(c[0], -0.05);
    p.rect(0, y, kHalf, 6, fill);
    p.hline(0, y, kHalf, shade(fill, 0.15));
    p.hline(0, y + 5, kHalf, c[2]);
    // The joints fall at x = 5, 12, 19 and 2, so they do not line up from one plank to the next.
    const int joint = (row * 7 + 5) % kHalf;
    p.vline(joint, y, 6, c[2]);
    // The grain stays in the middle rows of the plank, clear of its light upper and dark lower
    // edge.
    for (int g = 0; g < 3; ++g) p.pixel(rng.range(0, kHalf - 1), y + rng.range(2, 3), c[1]);
  }
  if (alt) p.ellipse(14, 8, 3, 2, c[2]);  // a knot in the wood
}

void floor_boards(PixelPainter& p, const Colours& c, bool alt, Rng& rng) {
  for (int col = 0; col < 4; ++col) {
    const int x = col * 6;
    const Rgba fill = col % 2 ? c[0] : c[1];
    p.rect(x, 0, 6, kHalf, fill);
    p.vline(x, 0, kHalf, shade(fill, 0.12));
    p.vline(x + 5, 0, kHalf, c[2]);
    // The cross joints sit at y = 3, 12, 21 and 6, and are five pixels long to stop at the dark
    // seam of the board.
    p.hline(x, (col * 9 + 3) % kHalf, 5, c[2]);
    p.pixel(x + 2, rng.range(2, 20), shade(fill, -0.15));
  }
  if (alt) p.rect(8, 14, 5, 3, shade(c[1], -0.25));  // an old stain
}

void floor_tiles(PixelPainter& p, const Colours& c, bool alt, Rng&) {
  for (int i = 0; i < 4; ++i) {
    const int x = i % 2 * 12, y = i / 2 * 12;
    p.bevel(x, y, 12, 12, c[0], shade(c[0], 0.2), c[1]);
  }
  // Lines at 0 and 12 both ways divide the tile into four slabs and lie over the bevels drawn
  // before.
  p.hline(0, 0, kHalf, c[2]);
  p.vline(0, 0, kHalf, c[2]);
  p.hline(0, 12, kHalf, c[2]);
  p.vline(12, 0, kHalf, c[2]);
  if (alt) {
    // A short crack in the lower right slab.
    p.pixel(17, 17, c[2]);
    p.pixel(18, 18, c[2]);
    p.pixel(19, 18, c[2]);
  }
}

void floor_weave(PixelPainter& p, const Colours& c, bool alt, Rng&) {
  p.rect(0, 0, kHalf, kHalf, c[0]);
  for (int y = 0; y < kHalf; ++y) {
    for (int x = 0; x < kHalf; ++x) {
      // Both patterns repeat within the 24 pixels of a tile, 6 and 12 being divisors of 24, so the
      // weave runs on across the seams. Row 0 has its threads at x = 0, 6, 12 and 18, row 1 at 3,
      // 9, 15 and 21.
      if ((x + y * 3) % 6 == 0) p.pixel(x, y, c[1]);
      if ((x * 5 + y) % 12 == 7) p.pixel(x, y, shade(c[0], 0.1));
    }
  }
  if (alt) p.rect(15, 6, 2, 1, c[2]);  // a worn fleck
}

void floor_flagstones(PixelPainter& p, const Colours& c, bool alt, Rng& rng) {
  // The ground colour is the mortar, which shows through the one-pixel gaps between the stones.
  p.rect(0, 0, kHalf, kHalf, c[2]);
  for (int row = 0; row < 3; ++row) {
    // The middle row starts four pixels to the left of the tile, so that its joints are less
    // likely to meet those of the other rows. Stones may run past either side.
    int x = row % 2 ? -4 : 0;
    while (x < kHalf) {
      const int width = rng.range(7, 11);
      const Rgba fill = rng.chance(0.5) ? c[0] : c[1];
      p.bevel(x + 1, row * 8 + 1, width - 1, 7, fill, shade(fill, 0.15), shade(fill, -0.15));
      x += width;
    }
  }
  if (alt) {
    p.pixel(5, 6, c[2]);
    p.pixel(6, 7, c[2]);
    p.pixel(7, 7, c[2]);
  }
}

void floor_runes(PixelPainter& p, const Colours& c, bool alt, Rng& rng) {
  // Passes false for alt, so that the cracks of the plain flagstones do not show under the rune.
  floor_flagstones(p, c, false, rng);
  if (alt) {
    const Rgba glow = shade(c[1], 0.35);
    p.hline(6, 12, 12, glow);
    p.vline(12, 6, 12, glow);
    p.pixel(8, 8, glow);
    p.pixel(16, 16, glow);
  }
}

void floor_speckle(PixelPainter& p, const Colours& c, bool alt, Rng& rng) {
  p.rect(0, 0, kHalf, kHalf, c[0]);
  // Random places can coincide, so 18 and 6 are the most specks a tile shows; the second colour is
  // drawn over the first.
  for (int i = 0; i < 18; ++i) p.pixel(rng.range(0, kHalf - 1), rng.range(0, kHalf - 1), c[1]);
  for (int i = 0; i < 6; ++i) p.pixel(rng.range(0, kHalf - 1), rng.range(0, kHalf - 1), c[2]);
  if (alt) p.bevel(9, 10, 4, 3, c[1], shade(c[1], 0.3), c[2]);  // a pebble
}

void floor_stars(PixelPainter& p, const Colours& c, bool alt, Rng& rng) {
  p.rect(0, 0, kHalf, kHalf, c[0]);
  for (int i = 0; i < 3; ++i) p.pixel(rng.range(0, kHalf - 1), rng.range(0, kHalf - 1), c[1]);
  // Five pixels in a plus around (12, 12) make one large star.
  if (alt) {
    p.pixel(12, 11, c[2]);
    p.pixel(11, 12, c[2]);
    p.pixel(12, 12, c[2]);
    p.pixel(13, 12, c[2]);
    p.pixel(12, 13, c[2]);
  }
}

void floor_water(PixelPainter& p, const Colours& c, bool alt, Rng&) {
  p.rect(0, 0, kHalf, kHalf, c[0]);
  const int offset = alt ? 6 : 0;
  for (int row = 0; row < 3; ++row) {
    // The ripples start at x = 0, 9 and 2, or at 6, 15 and 8 in the second picture. The remainder
    // by 16 holds the start to 15 at most, so a ripple of five ends inside the tile.
    const int y = row * 8 + 3, x = (row * 9 + offset) % 16;
    p.hline(x, y, 5, c[1]);
    p.hline(x + 1, y - 1, 3, c[2]);
  }
}

void floor_grass(PixelPainter& p, const Colours& c, bool alt, Rng& rng) {
  p.rect(0, 0, kHalf, kHalf, c[0]);
  for (int i = 0; i < 7; ++i) {
    // The ranges leave a margin at the left, right and top, because each tuft also paints the
    // pixels diagonally above its root.
    const int x = rng.range(1, kHalf - 2), y = rng.range(2, kHalf - 1);
    p.pixel(x, y, c[1]);
    p.pixel(x - 1, y - 1, c[1]);
    p.pixel(x + 1, y - 1, c[1]);
  }
  if (alt) {
    p.pixel(8, 8, c[2]);
    p.pixel(15, 15, c[2]);
  }
}

// The names a styles file may use for a floor. The map is built on the first call and shared after
// that; a new pattern needs its drawer and an entry here.
const std::map<std::string, FloorDrawer>& floor_drawers() {
  static const std::map<std::string, FloorDrawer> drawers = {
      {"checker", floor_checker}, {"planks", floor_planks},   {"boards", floor_boards},
      {"tiles", floor_tiles},     {"weave", floor_weave},     {"flagstones", floor_flagstones},
      {"runes", floor_runes},     {"speckle", floor_speckle}, {"stars", floor_stars},
      {"water", floor_water},     {"grass", floor_grass},
  };
  return drawers;
}

// --- Walls ----------------------------------------------------------------------------------

using WallDrawer = std::function<void(PixelPainter&, const Colours&, bool deco)>;

// Every face ends in a dark skirting line and throws a soft shadow line onto the floor's edge.
void face_frame(PixelPainter& p, const Colours& c) {
  // Takes rows 0, 1, 22 and 23. The drawers that use it call it after their surface, which would
  // otherwise cover it, and before their decoration. wall_hedge and wall_cliff do without it.
  p.hline(0, 0, kHalf, c[2]);
  p.hline(0, 1, kHalf, c[1]);
  p.hline(0, kHalf - 2, kHalf, shade(c[0], -0.35));
  p.hline(0, kHalf - 1, kHalf, shade(c[2], 0.1));
}

void wall_panel(PixelPainter& p, const Colours& c, bool deco) {
  p.rect(0, 0, kHalf, kHalf, c[0]);
  for (int x = 2; x < kHalf; x += 4) p.vline(x, 2, 11, shade(c[0], 0.08));
  p.hline(0, 13, kHalf, c[1]);
  p.rect(0, 14, kHalf, 8, shade(c[0], -0.2));
  // The two panels start at x = 2 and 14 and are 8 wide, which leaves gaps of four both between
  // them and across the seam to the next tile.
  p.bevel(2, 15, 8, 6, shade(c[0], -0.2), shade(c[0], -0.05), shade(c[0], -0.4));
  p.bevel(14, 15, 8, 6, shade(c[0], -0.2), shade(c[0], -0.05), shade(c[0], -0.4));
  face_frame(p, c);
  // The decoration is painted over a complete plain face, so both pictures of a look fit side by
  // side in one wall.
  if (deco) {  // a framed picture of the hills behind the hotel
    p.bevel(6, 3, 12, 8, c[1], shade(c[1], 0.3), shade(c[1], -0.4));
    p.rect(7, 4, 10, 6, Rgba{120, 172, 214, 255});
    p.rect(7, 7, 10, 3, Rgba{92, 150, 80, 255});
    p.pixel(14, 5, Rgba{250, 236, 150, 255});
  }
}

void wall_brick(PixelPainter& p, const Colours& c, bool deco) {
  p.rect(0, 0, kHalf, kHalf, c[0]);
  for (int row = 0; row < 6; ++row) {
    const int y = 2 + row * 4;
    p.hline(0, y + 3, kHalf, shade(c[0], -0.3));
    // Upright joints stand at 7, 15 and 23 in even rows and at 3, 11 and 19 in odd ones, half a
    // brick apart. Eight divides 24, so the bond goes on in the next tile.
    for (int x = row % 2 ? 3 : 7; x < kHalf; x += 8) p.vline(x, y, 3, shade(c[0], -0.3));
    p.hline(0, y, kHalf, shade(c[0], 0.1));
  }
  face_frame(p, c);
  if (deco) {  // a lamp on a bracket
    p.rect(11, 6, 2, 6, c[1]);
    p.ellipse(9, 3, 6, 5, Rgba{255, 214, 120, 255});
    p.pixel(11, 4, Rgba{255, 250, 220, 255});
  }
}

void wall_stone(PixelPainter& p, const Colours& c, bool deco) {
  p.rect(0, 0, kHalf, kHalf, shade(c[0], -0.3));
  for (int row = 0; row < 3; ++row) {
    // Blocks are 12 wide. The middle row starts at -6, so its block at x = 18 is cut by the right
    // edge and the neighbour's first block supplies the other half.
    for (int x = row % 2 ? -6 : 0; x < kHalf; x += 12) {
      p.bevel(x + 1, 2 + row * 7, 11, 6, c[0], shade(c[0], 0.15), shade(c[0], -0.2));
    }
  }
  face_frame(p, c);
  if (deco) {  // a torch
    p.rect(11, 8, 2, 6, shade(c[1], -0.3));
    p.ellipse(10, 3, 4, 6, Rgba{255, 150, 60, 255});
    p.pixel(11, 5, Rgba{255, 236, 140, 255});
  }
}

void wall_plain(PixelPainter& p, const Colours& c, bool deco) {
  p.rect(0, 0, kHalf, kHalf, c[0]);
  p.rect(0, 16, kHalf, 6, shade(c[0], -0.12));
  p.hline(0, 16, kHalf, c[1]);
  face_frame(p, c);
  if (deco) {  // a window onto the night outside
    p.bevel(6, 4, 12, 9, c[1], shade(c[1], 0.25), shade(c[1], -0.4));
    p.rect(7, 5, 10, 7, Rgba{38, 52, 96, 255});
    // The bar divides the pane, so it has to follow the night sky.
    p.vline(12, 5, 7, c[1]);
    p.pixel(9, 6, Rgba{230, 230, 255, 255});
  }
}

void wall_hedge(PixelPainter& p, const Colours& c, bool deco) {
  p.rect(0, 0, kHalf, kHalf, c[2]);
  for (int i = 0; i < 3; ++i) {
    // Bushes 12 wide start at -2, 6 and 14. They overlap by four and reach past both sides of the
    // tile, so a row of hedge tiles has no gap at the seams.
    p.ellipse(i * 8 - 2, 2, 12, 12, c[0]);
    p.ellipse(i * 8 + 1, 4, 5, 4, c[1]);
  }
  p.rect(3, 14, 3, 8, c[2]);
  p.rect(18, 14, 3, 8, c[2]);
  if (deco) p.ellipse(9, 8, 4, 4, c[1]);
}

void wall_cliff(PixelPainter& p, const Colours& c, bool deco) {
  p.rect(0, 0, kHalf, kHalf, c[0]);
  for (int row = 0; row < 4; ++row) {
    // Dark cracks and light ledges take turns down the face, and their start shifts from row to
    // row so that no column stands out.
    p.hline(row * 3 % 8, 4 + row * 5, 10, c[2]);
    p.hline(12 + row % 2 * 3, 2 + row * 5, 8, c[1]);
  }
  // Draws its own bottom line in place of face_frame, since a cliff has no skirting.
  p.hline(0, kHalf - 1, kHalf, c[2]);
  if (deco) p.rect(10, 10, 3, 3, c[1]);
}

// The names a styles file may use for a wall, kept in the same way as those of the floors.
const std::map<std::string, WallDrawer>& wall_drawers() {
  static const std::map<std::string, WallDrawer> drawers = {
      {"panel", wall_panel}, {"brick", wall_brick}, {"stone", wall_stone},
      {"plain", wall_plain}, {"hedge", wall_hedge}, {"cliff", wall_cliff},
  };
  return drawers;
}

// The top of a wall seen from above: its own colour, with a lit rim on each side that opens
// onto a floor.
void wall_top(PixelPainter& p, const Colours& c, int open_sides) {
  p.rect(0, 0, kHalf, kHalf, c[2]);
  const Rgba rim = shade(c[1], -0.2);
  // Bit 1 is the left side, 2 the right and 4 the top, as tiles_of in hub_layout.cpp sets them. A
  // mask of 5 lights the left and top edges. A wall open below shows its face instead, so it needs
  // no bit.
  if (open_sides & 1) p.rect(0, 0, 2, kHalf, rim);
  if (open_sides & 2) p.rect(kHalf - 2, 0, 2, kHalf, rim);
  if (open_sides & 4) p.rect(0, 0, kHalf, 2, rim);
}

// --- Rugs -----------------------------------------------------------------------------------

void draw_rug(PixelPainter& p, Rug rug, const Colours& c, Span across, Span down) {
  // Where the rug ends, its field stops two pixels short and leaves a border; elsewhere it runs to
  // the tile's edge to join the next tile. A lone tile has its field from 2 to 22 both ways.
  const int left = starts(across) ? 2 : 0, right = ends(across) ? kHalf - 2 : kHalf;
  const int top = starts(down) ? 2 : 0, bottom = ends(down) ? kHalf - 2 : kHalf;
  switch (rug) {
    case Rug::kCarpet:
    case Rug::kDoormat:
      p.rect(0, 0, kHalf, kHalf, c[2]);
      p.rect(left, top, right - left, bottom - top, c[0]);
      for (int y = top + 2; y < bottom - 1; y += 4) {
        // Every other row of dots moves over by two pixels.
        for (int x = left + 2 + (y / 4) % 2 * 2; x < right - 1; x += 4) p.pixel(x, y, c[1]);
      }
      // The trim runs one pixel inside the field, along the outer sides of the rug only.
      if (starts(across)) p.vline(left + 1, top, bottom - top, c[1]);
      if (ends(across)) p.vline(right - 2, top, bottom - top, c[1]);
      if (starts(down)) p.hline(left, top + 1, right - left, c[1]);
      if (ends(down)) p.hline(left, bottom - 2, right - left, c[1]);
      break;
    case Rug::kStairsUp:
    case Rug::kStairsDown:
      for (int step = 0; step < 4; ++step) {
        // Stairs up are lightest at the top, from 0.3 down to 0; stairs down are darkest there,
        // from -0.24 up to 0. The lowest step has the plain colour in both.
        const double lift = rug == Rug::kStairsUp ? 0.1 * (3 - step) : -0.08 * (3 - step);
        const Rgba tread = shade(c[0], lift);
        p.rect(0, step * 6, kHalf, 6, tread);
        p.hline(0, step * 6, kHalf, shade(tread, 0.25));
        p.hline(0, step * 6 + 5, kHalf, c[2]);
      }
      // Only the sides have a border. The span down is not used, so each tile of a long flight
      // repeats the same four steps.
      if (starts(across)) p.rect(0, 0, 2, kHalf, c[1]);
      if (ends(across)) p.rect(kHalf - 2, 0, 2, kHalf, c[1]);
      break;
    case Rug::kTallGrass:
      // Ignores both spans, so all 16 tiles of the row are alike.
      p.rect(0, 0, kHalf, kHalf, c[0]);
      for (int y = 3; y < kHalf; y += 6) {
        for (int x = (y / 6) % 2 * 3; x < kHalf; x += 6) {
          p.vline(x + 1, y, 4, c[1]);
          p.vline(x + 3, y - 1, 5, c[1]);
          p.pixel(x + 2, y + 3, c[2]);
        }
      }
      break;
  }
}

// --- Furniture ------------------------------------------------------------------------------

void shelf_unit(PixelPainter& p, const Colours& c, Span across, int item_kind) {
  p.rect(0, 0, kHalf, 20, c[2]);
  // The case shows a side wall of one pixel where the run starts or ends, so several tiles read as
  // one long shelf. A lone tile has an inside 22 wide.
  p.rect(starts(across) ? 1 : 0, 1, kHalf - (starts(across) ? 1 : 0) - (ends(across) ? 1 : 0), 18,
         c[0]);
  for (int shelf = 0; shelf < 3; ++shelf) {
    // Goods stand from y = 2, 8 and 14, on boards at 7, 13 and 19.
    const int y = 2 + shelf * 6;
    p.hline(0, y + 5, kHalf, c[2]);
    for (int x = 2; x < kHalf - 2; x += item_kind == 0 ? 3 : 5) {
      // Shifts the shade in five steps from -0.3 to 0.3. At x = 2 on the top shelf, 14 % 5 - 2 = 2
      // gives 0.3. Goods set five apart keep one shade along a shelf, while the cards, three
      // apart, vary.
      const Rgba item = shade(c[1], ((x * 7 + shelf * 3) % 5 - 2) * 0.15);
      if (item_kind == 0) p.rect(x, y + 1, 2, 4, item);                           // cards on show
      if (item_kind == 1) p.bevel(x, y + 2, 3, 3, item, shade(item, 0.4), c[2]);  // bottles
      if (item_kind == 2) p.bevel(x, y, 4, 5, item, shade(item, 0.2), c[2]);      // boxes
      // Books are one pixel wide at an even x and two at an odd one, so thin and thick ones take
      // turns.
      if (item_kind == 3) p.rect(x, y, 1 + x % 2, 5, item);                       // books
    }
  }
  p.rect(0, 20, kHalf, 3, Rgba{0, 0, 0, 70});  // shadow on the floor
}

// Shelves, gym, sofa, table and desk use the spans to join their tiles into one piece. The other
// kinds draw a whole object in every tile, so a rectangle of crates is a stack of single crates.
void draw_fixture(PixelPainter& p, Fixture fixture, const Colours& c, Span across, Span down) {
  const Rgba floor_shadow{0, 0, 0, 70};
  switch (fixture) {
    case Fixture::kShelfCards:
      shelf_unit(p, c, across, 0);
      break;
    case Fixture::kShelfItems:
      shelf_unit(p, c, across, 1);
      break;
    case Fixture::kShelf:
      shelf_unit(p, c, across, 2);
      break;
    case Fixture::kBookcase:
      shelf_unit(p, c, across, 3);
      break;
    case Fixture::kGym:
      // The last row of the building is its front and all rows above are roof. One that is a
      // single row deep is all front.
      if (ends(down)) {  // the front wall, with windows
        p.rect(0, 0, kHalf, kHalf, c[0]);
        p.hline(0, 0, kHalf, c[2]);
        p.bevel(6, 6, 12, 8, c[1], shade(c[1], 0.3), c[2]);
        p.hline(0, kHalf - 1, kHalf, c[2]);
      } else {  // the roof
        // The ridges are four rows apart, which divides 24, so the roof continues evenly from row
        // to row.
        p.rect(0, 0, kHalf, kHalf, c[2]);
        for (int y = 1; y < kHalf; y += 4) p.hline(0, y, kHalf, shade(c[2], 0.35));
      }
      break;
    case Fixture::kPlant:
      p.ellipse(4, 20, 16, 4, floor_shadow);
      // The pot comes before the leaves, which hang over its rim.
      p.bevel(8, 14, 8, 8, c[2], shade(c[2], 0.3), shade(c[2], -0.3));
      p.ellipse(3, 2, 18, 14, c[0]);
      p.ellipse(6, 3, 8, 6, c[1]);
      p.ellipse(13, 7, 5, 4, c[1]);
      break;
    case Fixture::kSofa:
      p.rect(0, 20, kHalf, 3, floor_shadow);
      p.rect(0, 4, kHalf, 8, shade(c[0], -0.15));
      p.bevel(0, 10, kHalf, 10, c[0], c[1], c[2]);
      // Armrests stand at the two ends, over the seat, so a long sofa has no arm in its middle.
      if (starts(across)) p.bevel(0, 6, 4, 14, c[0], c[1], c[2]);
      if (ends(across)) p.bevel(kHalf - 4, 6, 4, 14, c[0], c[1], c[2]);
      break;
    case Fixture::kTable:
    case Fixture::kDesk: {
      // One top over the whole rectangle, legs under its last row.
      const int top = starts(down) ? 4 : 0, bottom = ends(down) ? 15 : kHalf;
      // A table one row deep has its top in rows 4 to 14; in a middle row the top fills all 24.
      p.rect(0, top, kHalf, bottom - top, c[0]);
      if (starts(down)) p.hline(0, top, kHalf, c[1]);
      if (starts(across)) p.vline(0, top, bottom - top, c[1]);
      if (ends(across)) p.vline(kHalf - 1, top, bottom - top, c[2]);
      // The front edge, shadow and legs belong to the last row, and the legs to its outer corners,
      // so a large table does not stand on a leg in every tile.
      if (ends(down)) {
        p.hline(0, bottom - 1, kHalf, c[2]);
        p.rect(0, 20, kHalf, 3, floor_shadow);
        if (starts(across)) p.rect(2, 15, 2, 6, c[2]);
        if (ends(across)) p.rect(kHalf - 4, 15, 2, 6, c[2]);
      }
      // Tied to the left end, so that a wide desk does not repeat them in each tile.
      if (fixture == Fixture::kDesk && starts(across)) {  // papers and a lamp
        p.rect(5, 6, 6, 5, Rgba{236, 232, 220, 255});
        p.hline(6, 7, 4, Rgba{150, 150, 160, 255});
        p.ellipse(14, 3, 5, 4, Rgba{240, 210, 110, 255});
      }
      break;
    }
    case Fixture::kCrate:
      p.rect(2, 20, 20, 3, floor_shadow);
      p.bevel(2, 3, 20, 18, c[0], c[1], c[2]);
      p.rect(4, 5, 16, 14, shade(c[0], -0.1));
      // The brace runs from (5, 5) to (18, 18), inside the sunken board.
      for (int i = 0; i < 14; ++i) p.pixel(5 + i, 5 + i, c[1]);
      p.rect(2, 3, 20, 2, c[1]);
      break;
    case Fixture::kPillar:
      p.ellipse(3, 19, 18, 5, floor_shadow);
      p.bevel(6, 0, 12, 22, c[0], c[1], c[2]);
      // Cap and foot are two pixels wider than the shaft on each side and are painted over its
      // ends.
      p.rect(4, 0, 16, 3, c[1]);
      p.rect(4, 19, 16, 3, c[2]);
      break;
    case Fixture::kBed:
      p.rect(0, 20, kHalf, 3, floor_shadow);
      // Frame, sheet, pillow and fold are stacked from the bottom up, so their order is that of a
      // real bed.
      p.bevel(1, 2, 22, 19, c[2], shade(c[2], 0.3), shade(c[2], -0.3));
      p.rect(3, 4, 18, 15, c[0]);
      p.bevel(5, 4, 14, 5, Rgba{240, 240, 236, 255}, Rgba{255, 255, 255, 255},
              Rgba{200, 200, 196, 255});
      p.hline(3, 11, 18, c[1]);
      break;
    case Fixture::kRock:
      p.ellipse(2, 6, 20, 16, c[2]);
      // One pixel narrower at each side and two shorter than the dark shape behind it, which stays
      // visible as a rim, heaviest at the foot.
      p.ellipse(3, 6, 18, 14, c[0]);
      p.ellipse(6, 8, 7, 4, c[1]);
      break;
    case Fixture::kTvStand:  // a low cabinet with two doors
      p.rect(0, 20, kHalf, 3, floor_shadow);
      p.bevel(0, 8, kHalf, 13, c[0], c[1], c[2]);
      // Both doors are 9 wide, at x = 2 and 13, which leaves two pixels free at either side. The
      // knobs at 10 and 13 sit on the edges where the doors meet.
      p.bevel(2, 11, kHalf / 2 - 3, 8, shade(c[0], -0.1), c[1], c[2]);
      p.bevel(kHalf / 2 + 1, 11, kHalf / 2 - 3, 8, shade(c[0], -0.1), c[1], c[2]);
      p.pixel(kHalf / 2 - 2, 15, c[1]);
      p.pixel(kHalf / 2 + 1, 15, c[1]);
      break;
    case Fixture::kTree:
      // The trunk goes first, so that the crown hides its upper end.
      p.rect(10, 15, 4, 8, c[2]);
      p.ellipse(1, 0, 22, 18, shade(c[0], -0.3));
      p.ellipse(2, 0, 20, 16, c[0]);
      p.ellipse(6, 3, 7, 5, c[1]);
      break;
  }
}

// The counterpart of half_picture for tiles. It adds no outline, which would draw a frame around
// every tile and break the joins.
Image doubled_tile(const std::function<void(PixelPainter&)>& paint) {
  Image half(kHalf, kHalf);
  PixelPainter painter(half);
  paint(painter);
  return scale_up(half, 2);
}

// Undoes the numbering: the remainder is the column and the quotient the row, both then counted in
// pixels.
void put_tile(Image& atlas, int tile, const Image& picture) {
  blit(picture, atlas, tile % kAtlasColumns * kTilePixels, tile / kAtlasColumns * kTilePixels);
}

template <typename Paint>
void put_span_tiles(Image& atlas, int row, Paint paint) {
  // Paints all 16 combinations, whether or not a layout needs them. The column must stay the same
  // as in span_index, or pieces would show the wrong edges.
  for (int down = 0; down < 4; ++down) {
    for (int across = 0; across < 4; ++across) {
      put_tile(atlas, row * kAtlasColumns + down * 4 + across, doubled_tile([&](PixelPainter& p) {
                 paint(p, static_cast<Span>(across), static_cast<Span>(down));
               }));
    }
  }
}

// Takes the three words from index first on; the caller has checked the count. Their order in the
// line is the c[0], c[1] and c[2] of the drawers.
Colours read_colours(const std::vector<std::string>& words, std::size_t first,
                     const std::filesystem::path& path, int line) {
  return {parse_hex_colour(words[first], path, line),
          parse_hex_colour(words[first + 1], path, line),
          parse_hex_colour(words[first + 2], path, line)};
}

}  // namespace

int look_tile(Look look, int column) {
  return static_cast<int>(look) * kAtlasColumns + column;
}

int rug_tile(Rug rug, Span across, Span down) {
  // The rug rows follow the look rows, so a rug's own number is counted from there.
  return (kLookRows + static_cast<int>(rug)) * kAtlasColumns + span_index(across, down);
}

int fixture_tile(Fixture fixture, Span across, Span down) {
  // Fixtures come after both the looks and the rugs.
  return (kLookRows + kRugRows + static_cast<int>(fixture)) * kAtlasColumns +
         span_index(across, down);
}

int atlas_rows() {
  return kLookRows + kRugRows + kFixtureRows;
}

// Needs no list of solid tiles, since the place in the atlas decides: in a look row everything
// from the wall face on is solid, rugs are not, and fixtures are. The value -1 for no tile gives
// row 0 and column -1, and so counts as open.
bool tile_is_solid(int tile) {
  const int row = tile / kAtlasColumns, column = tile % kAtlasColumns;
  if (row < kLookRows) return column >= kWallFaceColumn;
  return row >= kLookRows + kRugRows;
}

Look parse_look(const std::string& word, const std::filesystem::path& path, int line) {
  return parse_name<Look>(kLookNames, word, "look", path, line);
}
Rug parse_rug(const std::string& word, const std::filesystem::path& path, int line) {
  return parse_name<Rug>(kRugNames, word, "rug", path, line);
}
Fixture parse_fixture(const std::string& word, const std::filesystem::path& path, int line) {
  return parse_name<Fixture>(kFixtureNames, word, "fixture", path, line);
}

TileStyles read_tile_styles(const std::filesystem::path& path) {
  TileStyles styles;
  for (const auto& line : read_source(path)) {
    const auto words = split_words(line.text);
    const int n = line.number;
    // The ten words are the keyword, the name, the floor pattern at 2 with its colours at 3 to 5,
    // and the wall pattern at 6 with its colours at 7 to 9.
    if (words[0] == "look" && words.size() == 10) {
      // Unknown patterns are refused here, where the line is known; draw_hub_tiles looks them up
      // later with at(), which would throw without naming a line.
      if (!floor_drawers().count(words[2])) fail_at(path, n, "unknown floor pattern " + words[2]);
      if (!wall_drawers().count(words[6])) fail_at(path, n, "unknown wall pattern " + words[6]);
      // A second line for the same name replaces the first.
      styles.looks[parse_look(words[1], path, n)] = {words[2], read_colours(words, 3, path, n),
                                                     words[6], read_colours(words, 7, path, n)};
    } else if (words[0] == "fixture" && words.size() == 5) {
      styles.fixtures[parse_fixture(words[1], path, n)] = read_colours(words, 2, path, n);
    } else if (words[0] == "rug" && words.size() == 5) {
      styles.rugs[parse_rug(words[1], path, n)] = read_colours(words, 2, path, n);
    } else {
      // A known keyword with the wrong number of words ends up here too.
      fail_at(path, n,
              "expected: look <name> <floor> 3 colours <wall> 3 colours, "
              "fixture <name> 3 colours or rug <name> 3 colours");
    }
  }
  // A kind without a line would leave its atlas row unpainted, so the file must cover every name.
  // No single line is at fault, hence the line number 0.
  for (std::size_t i = 0; i < kLookNames.size(); ++i) {
    if (!styles.looks.count(static_cast<Look>(i))) {
      fail_at(path, 0, "no look line for " + std::string(kLookNames[i]));
    }
  }
  for (std::size_t i = 0; i < kFixtureNames.size(); ++i) {
    if (!styles.fixtures.count(static_cast<Fixture>(i))) {
      fail_at(path, 0, "no fixture line for " + std::string(kFixtureNames[i]));
    }
  }
  for (std::size_t i = 0; i < kRugNames.size(); ++i) {
    if (!styles.rugs.count(static_cast<Rug>(i))) {
      fail_at(path, 0, "no rug line for " + std::string(kRugNames[i]));
    }
  }
  return styles;
}

// Expects styles from read_tile_styles, as it looks up each pattern without a check of its own.
Image draw_hub_tiles(const TileStyles& styles) {
  Image atlas(kAtlasColumns * kTilePixels, atlas_rows() * kTilePixels);
  for (const auto& [look, style] : styles.looks) {
    const int row = static_cast<int>(look);
    const auto& floor = floor_drawers().at(style.floor_pattern);
    const auto& wall = wall_drawers().at(style.wall_pattern);
    for (int alt = 0; alt < 2; ++alt) {
      // Row and variant together give each floor its own seed, for instance 7 and 8 for row 3, so
      // a change to one look leaves the random details of the others as they were.
      Rng rng(mix64(static_cast<std::uint64_t>(row * 2 + alt + 1)));
      // Adding alt relies on the second picture being in the column right after the first, for
      // floors and wall faces alike; tiles_of names those columns directly.
      put_tile(atlas, look_tile(look, kFloorColumn + alt),
               doubled_tile([&](PixelPainter& p) { floor(p, style.floor, alt == 1, rng); }));
      put_tile(atlas, look_tile(look, kWallFaceColumn + alt),
               doubled_tile([&](PixelPainter& p) { wall(p, style.wall, alt == 1); }));
    }
    // One top for each combination of the three side bits, in the order in which tiles_of adds its
    // bits to kWallTopColumn.
    for (int mask = 0; mask < 8; ++mask) {
      put_tile(atlas, look_tile(look, kWallTopColumn + mask),
               doubled_tile([&](PixelPainter& p) { wall_top(p, style.wall, mask); }));
    }
  }
  for (const auto& [rug, colours] : styles.rugs) {
    // The row is worked out as in rug_tile, and below as in fixture_tile; a change to the order of
    // the rows has to be made in both places.
    put_span_tiles(atlas, kLookRows + static_cast<int>(rug),
                   [&](PixelPainter& p, Span a, Span d) { draw_rug(p, rug, colours, a, d); });
  }
  for (const auto& [fixture, colours] : styles.fixtures) {
    put_span_tiles(
        atlas, kLookRows + kRugRows + static_cast<int>(fixture),
        [&](PixelPainter& p, Span a, Span d) { draw_fixture(p, fixture, colours, a, d); });
  }
  return atlas;
}

}  // namespace asset_gen
