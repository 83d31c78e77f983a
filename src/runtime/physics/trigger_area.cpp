/*
 * Finds the bodies and areas that overlap a rectangle and turns changes among the bodies into
 * signals. Each refresh compares the bodies inside now with inside_, the list left by the last
 * one, and reports the difference. The overlap queries use the same geometry but leave inside_
 * alone. They find nothing while world_ is null, as it is outside the tree.
 */
#include "runtime/physics/trigger_area.h"

#include <algorithm>
#include <utility>

#include "runtime/core/scene_tree.h"
#include "runtime/physics/physics_world.h"

namespace rt {

namespace {

// Quarter turns leave rounding noise far below a pixel; snapping it away keeps rectangles that
// only touch from overlapping.
double snap(double v) {
  // Rounds to 1/256 of a pixel: 48.0000001 * 256 rounds to 12288, which gives 48 again.
  return std::round(v * 256) / 256;
}

bool holds(const std::vector<Ref<GridBody>>& list, const Ref<GridBody>& body) {
  return std::find(list.begin(), list.end(), body) != list.end();
}

using AreaSignal = Signal<GridBody*> TriggerArea::*;

void report(const Ref<TriggerArea>& area, AreaSignal signal, const Ref<GridBody>& body) {
  // An earlier handler may have taken either out of the tree.
  if (!area || !area->is_inside_tree() || !body || !body->world()) return;
  (area.get()->*signal).emit(body.get());
}

}  // namespace

TriggerArea::~TriggerArea() {
  if (world_) world_->remove_area(this);
}

Rect2 TriggerArea::global_rect() const {
  Transform2 t = global_transform();
  Vec2 corners[4] = {shape.position, shape.position + Vec2(shape.size.x, 0),
                     shape.position + Vec2(0, shape.size.y), shape.position + shape.size};
  // A turn or a negative scale can make any corner the lowest, so the bounds grow over all four
  // instead of trusting position and size.
  Vec2 lo = t.apply(corners[0]), hi = lo;
  for (Vec2 c : corners) {
    Vec2 p = t.apply(c);
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  lo = {snap(lo.x), snap(lo.y)};
  hi = {snap(hi.x), snap(hi.y)};
  return {lo, hi - lo};
}

bool TriggerArea::overlaps(const GridBody* body) const {
  return body && world_ && body->world() == world_ && rects_overlap(global_rect(), body->rect());
}

bool TriggerArea::overlaps(const TriggerArea* other) const {
  return other && other != this && world_ && other->world_ == world_ &&
         (other->collision_layer & collision_mask) &&
         rects_overlap(global_rect(), other->global_rect());
}

std::vector<GridBody*> TriggerArea::overlapping_bodies() const {
  if (!world_) return {};
  return bodies_within(global_rect(), world_->measure_bodies());
}

// Pairs bodies and rectangles by index, so body_rects must come from measure_bodies() with no body
// added or removed since.
std::vector<GridBody*> TriggerArea::bodies_within(const Rect2& mine,
                                                  const std::vector<Rect2>& body_rects) const {
  std::vector<GridBody*> out;
  const std::vector<GridBody*>& bodies = world_->bodies();
  for (std::size_t i = 0; i < bodies.size(); ++i)
    if (bodies[i]->world() == world_ && rects_overlap(mine, body_rects[i]))
      out.push_back(bodies[i]);
  return out;
}

std::vector<TriggerArea*> TriggerArea::overlapping_areas() const {
  std::vector<TriggerArea*> out;
  if (!world_) return out;
  for (TriggerArea* a : world_->areas())
    if (overlaps(a)) out.push_back(a);
  return out;
}

void TriggerArea::enter_tree() {
  world_ = tree()->service<PhysicsWorld>();
  if (world_) world_->add_area(this);
}

// Forgets the bodies inside without body_exited; on a later return to the tree they are reported
// as entering again.
void TriggerArea::exit_tree() {
  if (world_) world_->remove_area(this);
  world_ = nullptr;
  inside_.clear();
}

bool TriggerArea::refresh(const std::vector<Rect2>& body_rects) {
  std::vector<Ref<GridBody>> now;
  for (GridBody* b : bodies_within(global_rect(), body_rects)) now.emplace_back(b);
  // Order counts here: a body that re-entered the tree moves to the back of the list, which may
  // return true with nothing reported.
  if (now == inside_) return false;
  // Stored before any report, so a handler that takes this area out of the tree leaves inside_
  // empty rather than refilled afterwards.
  std::vector<Ref<GridBody>> before = std::exchange(inside_, now);
  // Handlers may free this area: reach it only through the handle from here on.
  Ref<TriggerArea> self(this);
  // Exits go out before entries: from {A, B} to {B, C}, A exits, then C enters, and B stays
  // silent.
  for (const Ref<GridBody>& b : before)
    if (!holds(now, b)) report(self, &TriggerArea::body_exited, b);
  for (const Ref<GridBody>& b : now)
    if (!holds(before, b)) report(self, &TriggerArea::body_entered, b);
  return true;
}

}  // namespace rt
