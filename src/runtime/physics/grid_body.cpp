/*
 * Ties a node to the grid, working out its tiles from the global position at every call, so a move
 * needs no notice to the world. Only entering the tree, leaving it and destruction touch the
 * world's list.
 */
#include "runtime/physics/grid_body.h"

#include "runtime/core/scene_tree.h"
#include "runtime/physics/physics_world.h"

namespace rt {

GridBody::~GridBody() {
  // Freed with its tree, without leaving it first.
  if (world_) world_->remove_body(this);
}

int GridBody::tile_size() const {
  return world_ ? world_->tile_size() : default_tile_size;
}

Tile GridBody::tile() const {
  return tile_at(global_position(), tile_size());
}

// The far edges are excluded: at tile (3, 4) an extent of {2, 1} covers (3, 4) and (4, 4) but not
// (5, 4).
bool GridBody::occupies(Tile t) const {
  Tile at = tile();
  return t.x >= at.x && t.y >= at.y && t.x < at.x + extent.x && t.y < at.y + extent.y;
}

Rect2 GridBody::rect() const {
  Tile at = tile();
  double size = tile_size();
  return {{at.x * size, at.y * size}, {extent.x * size, extent.y * size}};
}

void GridBody::enter_tree() {
  world_ = tree()->service<PhysicsWorld>();
  if (world_) world_->add_body(this);
}

void GridBody::exit_tree() {
  if (world_) world_->remove_body(this);
  world_ = nullptr;
}

}  // namespace rt
