#pragma once
// A grid of square tiles cut from one tile set, drawn from the node's origin. Drawing visits
// only the cells the view shows, so a map of any size costs what the screen holds.
#include <string>
#include <vector>

#include "runtime/core/node2d.h"

namespace rt {

// Cells [x0, x1) x [y0, y1) in grid coordinates.
struct TileRange {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool empty() const { return x0 >= x1 || y0 >= y1; }
  bool operator==(const TileRange& o) const {
    return x0 == o.x0 && y0 == o.y0 && x1 == o.x1 && y1 == o.y1;
  }
};

class TileLayer : public Node2D {
 public:
  explicit TileLayer(std::string name = "TileLayer") : Node2D(std::move(name)) {}

  std::string tileset;  // resource path of the tile set image
  int tile_size = 48;
  int tileset_columns = 1;

  // `tiles` holds width x height tile numbers row by row (-1 for an empty cell); the first is
  // cell (origin_x, origin_y), whose square starts at (origin_x, origin_y) * tile_size.
  void set_grid(int origin_x, int origin_y, int width, int height, std::vector<int> tiles);
  int tile_at(int x, int y) const;  // -1 outside the grid
  TileRange grid_range() const {
    return {origin_x_, origin_y_, origin_x_ + width_, origin_y_ + height_};
  }

  // The cells of the grid whose squares may meet the screen rectangle (0, 0)-(screen_size)
  // when the layer is drawn through `to_screen`.
  TileRange visible_cells(const Transform2& to_screen, Vec2 screen_size) const;

  void draw(Canvas& canvas) const override;

 protected:
  std::unique_ptr<Node> clone() const override { return std::make_unique<TileLayer>(*this); }

 private:
  int origin_x_ = 0, origin_y_ = 0, width_ = 0, height_ = 0;
  std::vector<int> tiles_;
};

}  // namespace rt
