#pragma once
#include "runtime/core/node2d.h"

namespace rt {

// Top-left of the index-th cell of a grid filled left to right, then row by row; columns <= 0
// puts every cell on one row. `step` is a cell plus its spacing.
Vec2 grid_cell_position(size_t index, int columns, Vec2 step);

// Lays its visible Node2D children out in a grid (rows of icons, markers, coins), in child
// order; a hidden child leaves no gap. The layout is redone in the frame after a child is added,
// removed, moved, shown or hidden, or the grid's measures change.
class IconRow : public Node2D {
 public:
  explicit IconRow(std::string name = "IconRow") : Node2D(std::move(name)) {}

  int columns() const { return columns_; }
  Vec2 cell_size() const { return cell_size_; }
  Vec2 spacing() const { return spacing_; }
  void set_columns(int columns);
  void set_cell_size(Vec2 size);
  void set_spacing(Vec2 spacing);

  void arrange();
  void ready() override { arrange(); }
  void children_changed() override { set_frame_callbacks(true); }
  void process(double /*dt*/) override;

 protected:
  std::unique_ptr<Node> clone() const override { return std::make_unique<IconRow>(*this); }

 private:
  int columns_ = 0;
  Vec2 cell_size_{16, 16};
  Vec2 spacing_;
};

}  // namespace rt
