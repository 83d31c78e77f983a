#pragma once
// An invisible rectangle that reports grid bodies coming in and going out. The reports come
// once per fixed update, so a body moved straight to a new place is noticed on the next one;
// the queries below read the geometry as it is now.
#include <cstdint>
#include <vector>

#include "runtime/core/node2d.h"
#include "runtime/core/signal.h"
#include "runtime/physics/grid_body.h"

namespace rt {

class TriggerArea : public Node2D {
 public:
  explicit TriggerArea(std::string name = "TriggerArea") : Node2D(std::move(name)) {}
  // Copies properties only, never connections or what is inside.
  TriggerArea(const TriggerArea& other)
      : Node2D(other),
        shape(other.shape),
        collision_layer(other.collision_layer),
        collision_mask(other.collision_mask),
        monitoring(other.monitoring) {}
  ~TriggerArea() override;

  // In local coordinates; turned and scaled with the node, then bounded by an upright rectangle.
  Rect2 shape{{0, 0}, {default_tile_size, default_tile_size}};
  // Another area is seen when its layer shares a bit with this one's mask.
  uint32_t collision_layer = 1;
  uint32_t collision_mask = 1;
  // Off: the area reports no bodies (and checks none each fixed update), yet other areas still
  // see it. Interaction areas that only a probe looks for need no reports.
  bool monitoring = true;

  // Only bodies in the tree are reported: one that leaves the tree while inside (freed, or taken
  // out) is dropped without body_exited, so handlers never see a body on its way out. One moved
  // to another parent within a frame has not left.
  Signal<GridBody*> body_entered;
  Signal<GridBody*> body_exited;

  Rect2 global_rect() const;
  bool overlaps(const GridBody* body) const;
  bool overlaps(const TriggerArea* other) const;
  // In the order the bodies and areas entered the tree.
  std::vector<GridBody*> overlapping_bodies() const;
  std::vector<TriggerArea*> overlapping_areas() const;

  // Registers with the tree's PhysicsWorld; subclasses that override these call them.
  void enter_tree() override;
  void exit_tree() override;

 protected:
  std::unique_ptr<Node> clone() const override { return std::make_unique<TriggerArea>(*this); }

 private:
  friend class PhysicsWorld;
  // Reports what came and went since the last one, given the world's body rectangles in the
  // order of its bodies(); true when what is inside changed, so handlers may have changed the
  // world.
  bool refresh(const std::vector<Rect2>& body_rects);
  std::vector<GridBody*> bodies_within(const Rect2& mine,
                                       const std::vector<Rect2>& body_rects) const;

  PhysicsWorld* world_ = nullptr;
  std::vector<Ref<GridBody>> inside_;  // as of the last fixed update
};

}  // namespace rt
