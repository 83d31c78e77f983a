#include "game/hub/tile_centre.h"

#include <gtest/gtest.h>

namespace game {
namespace {

struct SnapCase {
  rt::Vec2 point, centre;
};

TEST(TileCentre, PutsPointsOnTheCentreOfTheirTile) {
  const SnapCase cases[] = {
      {{100, 70}, {120, 72}},
      {{-143, 50}, {-120, 72}},
      {{1751, 687}, {1752, 696}},
      {{-42, 933}, {-24, 936}},
      {{9999, 9999}, {10008, 10008}},
      // Already centred coordinates stay, each on its own: re-placing never moves a tile.
      {{120, -24}, {120, -24}},
      {{120, 70}, {120, 72}},
      // A coordinate exactly on a grid line between two centres rounds up.
      {{96, -48}, {120, -24}},
  };
  for (const auto& c : cases) {
    const rt::Vec2 got = snap_to_tile_centre(c.point);
    EXPECT_EQ(got.x, c.centre.x) << c.point.x << ", " << c.point.y;
    EXPECT_EQ(got.y, c.centre.y) << c.point.x << ", " << c.point.y;
  }
}

TEST(TileCentre, SnappingTwiceChangesNothing) {
  for (int v = -200; v <= 200; v += 7) {
    const rt::Vec2 once = snap_to_tile_centre({static_cast<double>(v), v * 0.5});
    const rt::Vec2 twice = snap_to_tile_centre(once);
    EXPECT_EQ(once.x, twice.x);
    EXPECT_EQ(once.y, twice.y);
  }
}

}  // namespace
}  // namespace game
