#pragma once
// The grid's solid things (bodies and the map's wall tiles), one-tile ray queries, and the
// fixed-update pass that tells trigger areas who came and went.
#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

#include "runtime/physics/grid.h"
#include "runtime/physics/grid_body.h"
#include "runtime/physics/trigger_area.h"

namespace rt {

class SceneTree;

class PhysicsWorld {
 public:
  explicit PhysicsWorld(int tile_size = default_tile_size);
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;
  ~PhysicsWorld();

  // Registers this as the tree's PhysicsWorld service and checks the trigger areas after every
  // fixed update. Install it before the bodies and areas enter the tree; it must outlive the
  // tree's stepping.
  void install(SceneTree& tree);

  int tile_size() const { return tile_size_; }
  Tile tile_at(Vec2 p) const { return rt::tile_at(p, tile_size_); }

  // The map's walls.
  void add_solid_tile(Tile t);
  // Every tile the rectangle (in pixels) covers; tiles it only touches stay free.
  void add_solid_rect(Rect2 pixels);
  void remove_solid_tile(Tile t);
  void clear_solid_tiles();
  bool is_solid_tile(Tile t) const;

  GridBody* body_at(Tile t, const GridBody* exclude = nullptr) const;
  // What stands in the tiles the ray crosses, from the tile after `from`'s up to the one at
  // `from + direction`: the first body, or walls() for a wall tile; null when all are free.
  GridBody* ray_hits(Vec2 from, Vec2 direction, const GridBody* exclude = nullptr) const;
  // Stands for every wall tile in ray results; it is in no tree.
  GridBody* walls() const { return walls_.get(); }

  // Reports the trigger areas' entries and exits; the fixed hook calls it. Areas in a frozen
  // subtree keep what they had until they thaw.
  void update();

  // In the order they entered the tree.
  const std::vector<GridBody*>& bodies() const { return bodies_; }
  const std::vector<TriggerArea*>& areas() const { return areas_; }

 private:
  friend class GridBody;
  friend class TriggerArea;
  void add_body(GridBody* body);
  void remove_body(GridBody* body);
  void add_area(TriggerArea* area);
  void remove_area(TriggerArea* area);
  static uint64_t key(Tile t);
  // Each body's rect(), in the order of bodies().
  std::vector<Rect2> measure_bodies() const;

  int tile_size_;
  std::unique_ptr<GridBody> walls_;
  std::unordered_set<uint64_t> solid_tiles_;
  std::vector<GridBody*> bodies_;
  std::vector<TriggerArea*> areas_;
};

}  // namespace rt
