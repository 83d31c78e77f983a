#pragma once
// A body that is solid on the grid: it stands on the tile its position falls in, and rays and
// trigger areas see that tile (or a block of tiles from it, rightward and downward).
#include "runtime/core/node2d.h"
#include "runtime/physics/grid.h"

namespace rt {

class PhysicsWorld;

class GridBody : public Node2D {
 public:
  explicit GridBody(std::string name = "GridBody") : Node2D(std::move(name)) {}
  // Copies properties only: the copy belongs to no world until it enters a tree.
  GridBody(const GridBody& other) : Node2D(other), extent(other.extent) {}
  ~GridBody() override;

  Tile extent{1, 1};  // tiles covered, counted from tile() to the right and down

  Tile tile() const;
  bool occupies(Tile t) const;
  // The pixels of the covered tiles, in global coordinates.
  Rect2 rect() const;
  int tile_size() const;
  PhysicsWorld* world() const { return world_; }

  // Registers with the tree's PhysicsWorld; subclasses that override these call them.
  void enter_tree() override;
  void exit_tree() override;

 protected:
  std::unique_ptr<Node> clone() const override { return std::make_unique<GridBody>(*this); }

 private:
  friend class PhysicsWorld;
  PhysicsWorld* world_ = nullptr;
};

}  // namespace rt
