/*
 * Holds a rectangle of tile numbers placed anywhere in cell space and draws the part that may
 * show. Drawing maps the screen back into the layer's space, clips the cells found to the grid and
 * then reads the tile array unchecked, which works because set_grid fits the array to the grid.
 */
#include "runtime/render/tile_layer.h"

#include <algorithm>
#include <cmath>

#include "runtime/render/canvas.h"
#include "runtime/render/screen.h"

namespace rt {

void TileLayer::set_grid(int origin_x, int origin_y, int width, int height,
                         std::vector<int> tiles) {
  origin_x_ = origin_x;
  origin_y_ = origin_y;
  width_ = width;
  height_ = height;
  tiles_ = std::move(tiles);
  // Missing tiles become empty cells and surplus ones are cut off: a 3 x 2 grid given four tiles
  // gets two of -1.
  tiles_.resize(static_cast<std::size_t>(width) * height, -1);
}

int TileLayer::tile_at(int x, int y) const {
  if (x < origin_x_ || y < origin_y_ || x >= origin_x_ + width_ || y >= origin_y_ + height_) {
    return -1;
  }
  return tiles_[(y - origin_y_) * width_ + (x - origin_x_)];
}

TileRange TileLayer::visible_cells(const Transform2& to_screen, Vec2 screen_size) const {
  // The screen's corners in the layer's own space bound what can show, under any rotation.
  const Transform2 back = to_screen.inverse();
  const Vec2 corners[] = {back.apply({0, 0}), back.apply({screen_size.x, 0}),
                          back.apply({0, screen_size.y}), back.apply(screen_size)};
  double left = corners[0].x, right = corners[0].x, top = corners[0].y, bottom = corners[0].y;
  for (const Vec2& c : corners) {
    left = std::min(left, c.x);
    right = std::max(right, c.x);
    top = std::min(top, c.y);
    bottom = std::max(bottom, c.y);
  }
  // Rounding down matters left of and above the origin: with tiles of 48, -10 lies in cell -1,
  // while a plain cast would give 0.
  const auto cell = [&](double v) { return static_cast<int>(std::floor(v / tile_size)); };
  const TileRange grid = grid_range();
  // The far ends are exclusive, hence the + 1. A view that misses the grid gives an empty range,
  // over which draw does nothing.
  return {std::max(grid.x0, cell(left)), std::max(grid.y0, cell(top)),
          std::min(grid.x1, cell(right) + 1), std::min(grid.y1, cell(bottom) + 1)};
}

void TileLayer::draw(Canvas& canvas) const {
  // Both sizes are divisors further down.
  if (tileset.empty() || tile_size <= 0 || tileset_columns <= 0) return;
  const Texture* texture = canvas.texture(tileset);
  if (!texture) return;
  const Transform2& xf = canvas.item_transform();
  const TileRange range = visible_cells(canvas.view() * xf, screen_size);
  const double size = tile_size;
  for (int y = range.y0; y < range.y1; ++y) {
    for (int x = range.x0; x < range.x1; ++x) {
      const int tile = tiles_[(y - origin_y_) * width_ + (x - origin_x_)];
      if (tile < 0) continue;
      // With 5 columns of 48, tile 13 is column 3 of row 2, cut from (144, 96).
      const Rect2 source{{static_cast<double>(tile % tileset_columns) * size,
                          static_cast<double>(tile / tileset_columns) * size},
                         {size, size}};
      canvas.draw_texture(*texture, source, {{x * size, y * size}, {size, size}}, xf,
                          canvas.item_color());
    }
  }
}

}  // namespace rt
