/*
 * Checks the cell arithmetic on its own, then steps a tree with an IconRow in it to see the
 * children placed anew after each kind of change.
 */
#include "runtime/render/icon_row.h"

#include <gtest/gtest.h>

#include "runtime/core/scene_tree.h"

namespace rt {
namespace {

// Cell 7 in 3 columns is column 7 % 3 = 1, row 7 / 3 = 2, so (20, 60); 0 columns means one endless
// row.
TEST(GridCellPosition, FillsRowsThenWraps) {
  const Vec2 step{20, 30};
  EXPECT_EQ(grid_cell_position(4, 0, step), (Vec2{80, 0}));
  EXPECT_EQ(grid_cell_position(2, 3, step), (Vec2{40, 0}));
  EXPECT_EQ(grid_cell_position(3, 3, step), (Vec2{0, 30}));
  EXPECT_EQ(grid_cell_position(7, 3, step), (Vec2{20, 60}));
}

TEST(IconRow, LaysOutItsVisibleChildrenAgainAfterEachChange) {
  SceneTree tree;
  auto* row = tree.root()->make_child<IconRow>("Coins");
  row->set_columns(2);
  row->set_cell_size({16, 16});
  row->set_spacing({4, 2});
  auto* a = row->make_child<Node2D>("A");
  auto* b = row->make_child<Node2D>("B");
  row->make_child<Node>("NotDrawn");
  auto* c = row->make_child<Node2D>("C");
  // From cell to cell is size plus spacing, 20 x 18, so C wraps to (0, 18); NotDrawn takes up no
  // cell.
  tree.step();
  EXPECT_EQ(a->position, (Vec2{0, 0}));
  EXPECT_EQ(b->position, (Vec2{20, 0}));
  EXPECT_EQ(c->position, (Vec2{0, 18}));
  b->hide();
  tree.step();
  EXPECT_EQ(c->position, (Vec2{20, 0}));
  row->move_child(c, 0);
  tree.step();
  EXPECT_EQ(a->position, (Vec2{20, 0}));
  row->remove_child(c);
  row->set_columns(0);
  row->set_spacing({10, 0});
  b->show();
  // One step picks up the whole batch of changes: a single row with cells 16 + 10 = 26 apart.
  tree.step();
  EXPECT_EQ(a->position, (Vec2{0, 0}));
  EXPECT_EQ(b->position, (Vec2{26, 0}));
  // At rest the row leaves its children where they are put.
  a->position = {5, 5};
  tree.step();
  EXPECT_EQ(a->position, (Vec2{5, 5}));
}

}  // namespace
}  // namespace rt
