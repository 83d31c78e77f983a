#pragma once
#include "runtime/core/node2d.h"

namespace rt {

// Top-left of the index-th cell of a grid filled left to right, then row by row; columns <= 0
// puts every cell on one row. `step` is a cell plus its spacing.
Vec2 grid_cell_position(size_t index, int columns, Vec2 step);

// Lays its visible Node2D children out in a grid (rows of icons, markers, coins), in child
// order, every frame; a hidden child leaves no gap.
class IconRow : public Node2D {
 public:
  explicit IconRow(std::string name = "IconRow") : Node2D(std::move(name)) {}

  int columns = 0;
  Vec2 cell_size{16, 16};
  Vec2 spacing;

  void arrange();
  void ready() override { arrange(); }
  void process(double /*dt*/) override { arrange(); }

 protected:
  std::unique_ptr<Node> clone() const override { return std::make_unique<IconRow>(*this); }
};

}  // namespace rt
