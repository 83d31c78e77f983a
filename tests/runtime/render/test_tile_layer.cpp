#include "runtime/render/tile_layer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "runtime/core/scene_tree.h"
#include "runtime/render/camera2d.h"
#include "runtime/render/renderer.h"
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

// A tile set of two 48 px tiles, red then blue, drawn through a camera: each cell lands on its
// own square of the world, and empty cells leave the clear colour.
TEST(TileLayer, DrawsEachCellOnItsSquareThroughTheCamera) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("vesling_tiles_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  SDL_Surface* set = SDL_CreateRGBSurfaceWithFormat(0, 96, 48, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Rect left{0, 0, 48, 48}, right{48, 0, 48, 48};
  SDL_FillRect(set, &left, SDL_MapRGBA(set->format, 255, 0, 0, 255));
  SDL_FillRect(set, &right, SDL_MapRGBA(set->format, 0, 0, 255, 255));
  ASSERT_EQ(IMG_SavePNG(set, (dir / "tiles.png").string().c_str()), 0);
  SDL_FreeSurface(set);
  {
    auto renderer = Renderer::headless([dir](const std::string& p) { return (dir / p).string(); });
    SceneTree tree;
    auto* layer = tree.root()->make_child<TileLayer>("Floor");
    layer->tileset = "tiles.png";
    layer->tileset_columns = 2;
    // Cells (-1, -1) red, (0, -1) empty, (-1, 0) blue, (0, 0) red.
    layer->set_grid(-1, -1, 2, 2, {0, -1, 1, 0});
    auto* camera = tree.root()->make_child<Camera2D>("Camera");
    camera->position = {0, 0};  // the grid's corner at the screen's centre
    tree.step();
    renderer->render_tree(tree);
    const fs::path shot = dir / "shot.png";
    ASSERT_TRUE(renderer->screenshot(shot.string()));
    SDL_Surface* loaded = IMG_Load(shot.string().c_str());
    ASSERT_NE(loaded, nullptr);
    SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    const auto colour = [&](int x, int y) {
      const auto* p = static_cast<const Uint8*>(image->pixels) + y * image->pitch + x * 4;
      return (p[0] << 16) | (p[1] << 8) | p[2];
    };
    const int cx = screen_width / 2, cy = screen_height / 2;
    EXPECT_EQ(colour(cx - 24, cy - 24), 0xff0000);  // cell (-1, -1)
    EXPECT_EQ(colour(cx + 24, cy - 24), 0x000000);  // cell (0, -1) is empty
    EXPECT_EQ(colour(cx - 24, cy + 24), 0x0000ff);  // cell (-1, 0)
    EXPECT_EQ(colour(cx + 24, cy + 24), 0xff0000);  // cell (0, 0)
    EXPECT_EQ(colour(cx + 72, cy + 24), 0x000000);  // past the grid
    SDL_FreeSurface(image);
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace rt
