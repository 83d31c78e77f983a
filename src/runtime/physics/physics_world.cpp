/*
 * Keeps lists of the bodies and areas in the tree and a hash set of wall tiles, and answers what
 * stands on a tile or along a ray. Bodies and areas add and remove themselves; the lists hold
 * plain pointers, and only walls_ is owned here. In the fixed hook, update() measures the bodies
 * and has each active area compare them with what it held before.
 */
#include "runtime/physics/physics_world.h"

#include <algorithm>
#include <cmath>

#include "runtime/core/scene_tree.h"

namespace rt {

PhysicsWorld::PhysicsWorld(int tile_size)
    : tile_size_(tile_size), walls_(std::make_unique<GridBody>("Walls")) {}

// Whatever is still listed points back here; clearing that keeps later destructors from calling
// into a dead world.
PhysicsWorld::~PhysicsWorld() {
  for (GridBody* b : bodies_) b->world_ = nullptr;
  for (TriggerArea* a : areas_) {
    a->world_ = nullptr;
    a->inside_.clear();
  }
}

void PhysicsWorld::install(SceneTree& tree) {
  tree.set_service<PhysicsWorld>(this);
  tree.add_hook(FramePhase::fixed, [this](double) { update(); });
}

// Going through uint32_t stops a negative y from spreading its sign bits over x: (1, -1) gives
// 0x00000001FFFFFFFF.
uint64_t PhysicsWorld::key(Tile t) {
  return (static_cast<uint64_t>(static_cast<uint32_t>(t.x)) << 32) | static_cast<uint32_t>(t.y);
}

void PhysicsWorld::add_solid_tile(Tile t) {
  solid_tiles_.insert(key(t));
}

// With 48-pixel tiles, x from 40 to 96 fills tiles 0 and 1: the end is ceil(96 / 48) = 2,
// excluded.
void PhysicsWorld::add_solid_rect(Rect2 pixels) {
  Tile lo = tile_at(pixels.position);
  int x_end = static_cast<int>(std::ceil((pixels.position.x + pixels.size.x) / tile_size_));
  int y_end = static_cast<int>(std::ceil((pixels.position.y + pixels.size.y) / tile_size_));
  for (int y = lo.y; y < y_end; ++y)
    for (int x = lo.x; x < x_end; ++x) add_solid_tile({x, y});
}

void PhysicsWorld::remove_solid_tile(Tile t) {
  solid_tiles_.erase(key(t));
}

void PhysicsWorld::clear_solid_tiles() {
  solid_tiles_.clear();
}

bool PhysicsWorld::is_solid_tile(Tile t) const {
  return solid_tiles_.count(key(t)) > 0;
}

GridBody* PhysicsWorld::body_at(Tile t, const GridBody* exclude) const {
  for (GridBody* b : bodies_)
    if (b != exclude && b->occupies(t)) return b;
  return nullptr;
}

GridBody* PhysicsWorld::ray_hits(Vec2 from, Vec2 direction, const GridBody* exclude) const {
  double length = direction.length();
  if (length == 0) return nullptr;
  // Keeps steps within a tile's length: 100 pixels over 48-pixel tiles take 3 steps of about 33.
  int steps = std::max(1, static_cast<int>(std::ceil(length / tile_size_)));
  Tile last = tile_at(from);
  for (int i = 1; i <= steps; ++i) {
    Tile t = tile_at(from + direction * (static_cast<double>(i) / steps));
    if (t == last) continue;
    last = t;
    if (GridBody* b = body_at(t, exclude)) return b;
    if (is_solid_tile(t)) return walls_.get();
  }
  return nullptr;
}

void PhysicsWorld::update() {
  // Handlers may add, move or free areas and bodies: walk a snapshot of handles, and measure the
  // bodies again after any area reported, since only a handler can change them mid-pass.
  std::vector<Ref<TriggerArea>> snapshot(areas_.begin(), areas_.end());
  std::vector<Rect2> body_rects;
  bool measured = false;
  for (const Ref<TriggerArea>& area : snapshot) {
    // An earlier handler may have freed this area or taken it out of the world, so each is checked
    // at its turn.
    if (!area || area->world_ != this || !area->monitoring || !area->can_process()) continue;
    if (!measured) body_rects = measure_bodies();
    measured = !area->refresh(body_rects);
  }
}

std::vector<Rect2> PhysicsWorld::measure_bodies() const {
  std::vector<Rect2> rects;
  rects.reserve(bodies_.size());
  for (const GridBody* b : bodies_) rects.push_back(b->rect());
  return rects;
}

void PhysicsWorld::add_body(GridBody* body) {
  bodies_.push_back(body);
}

void PhysicsWorld::remove_body(GridBody* body) {
  std::erase(bodies_, body);
}

void PhysicsWorld::add_area(TriggerArea* area) {
  areas_.push_back(area);
}

void PhysicsWorld::remove_area(TriggerArea* area) {
  std::erase(areas_, area);
}

}  // namespace rt
