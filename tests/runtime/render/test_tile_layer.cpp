#include "runtime/render/tile_layer.h"

#include <gtest/gtest.h>

#include "runtime/render/screen.h"

namespace rt {
namespace {

Transform2 camera(Vec2 top_left, double zoom) {
  // World to screen: the world point top_left lands on the screen's corner, scaled by zoom.
  Transform2 t = Transform2::make({0, 0}, 0, {zoom, zoom}, 0);
  t.origin = Vec2{0, 0} - top_left * zoom;
  return t;
}

struct ViewCase {
  const char* name;
  Vec2 top_left;
  double zoom;
  TileRange expected;
};

class TileLayerView : public ::testing::TestWithParam<ViewCase> {};

// A grid of 200 x 100 cells starting at cell (-50, -20), tiles of 48 px.
TEST_P(TileLayerView, VisitsOnlyTheCellsOnScreen) {
  TileLayer layer;
  layer.set_grid(-50, -20, 200, 100, {});
  const ViewCase& c = GetParam();
  EXPECT_EQ(layer.visible_cells(camera(c.top_left, c.zoom), screen_size), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TileLayerView,
    ::testing::Values(
        // 1536 / 48 = 32 columns and 864 / 48 = 18 rows, plus the edge cell each way.
        ViewCase{"at_origin", {0, 0}, 1, {0, 0, 33, 19}},
        ViewCase{"between_cells", {100, -50}, 1, {2, -2, 35, 17}},
        ViewCase{"zoomed_in", {0, 0}, 2, {0, 0, 17, 10}},
        ViewCase{"zoomed_out", {0, 0}, 0.5, {0, 0, 65, 37}},
        ViewCase{"clipped_by_the_grid", {-2500, -1000}, 1, {-50, -20, -20, -2}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TileLayer, FarOffTheGridNothingIsVisited) {
  TileLayer layer;
  layer.set_grid(0, 0, 10, 10, {});
  EXPECT_TRUE(layer.visible_cells(camera({5000, 5000}, 1), screen_size).empty());
}

TEST(TileLayer, ReadsCellsInGridCoordinates) {
  TileLayer layer;
  layer.set_grid(-2, -1, 3, 2, {0, 1, 2, 3, 4, 5});
  EXPECT_EQ(layer.tile_at(-2, -1), 0);
  EXPECT_EQ(layer.tile_at(0, 0), 5);
  EXPECT_EQ(layer.tile_at(1, 0), -1);
  EXPECT_EQ(layer.tile_at(-3, 0), -1);
}

}  // namespace
}  // namespace rt
