/*
 * Each update takes the followed position through drag or offset, then the limits, then optional
 * smoothing. centre_ holds the settled goal and smoothed_ trails it; the view is built from
 * smoothed_, so drag margins are measured from the goal and not from the lagging view.
 */
#include "runtime/render/camera2d.h"

#include <algorithm>
#include <cmath>

#include "runtime/render/screen.h"

namespace rt {

double drag_axis(double centre, double target, double half_extent, const DragAxis& drag) {
  if (drag.enabled) {
    // With target 50, half extent 100 and margins 0.2, the centre may lie in 30 to 70, so a centre
    // at 0 moves to 30.
    double low = target - drag.margin_after * half_extent;
    double high = target + drag.margin_before * half_extent;
    return std::min(std::max(centre, low), high);
  }
  double margin = drag.offset < 0 ? drag.margin_after : drag.margin_before;
  return target + drag.offset * margin * half_extent;
}

Vec2 smooth_toward(Vec2 from, Vec2 to, double speed, double dt) {
  // The gap left shrinks by exp(-speed * dt), so two half steps end where one full step does.
  double t = 1 - std::exp(-speed * dt);
  return from + (to - from) * t;
}

namespace {

double clamp_axis(double centre, double half, double low, double high) {
  // Also keeps std::clamp from getting a lower bound above its upper one, which is undefined.
  if (high - low <= 2 * half) return (low + high) / 2;
  return std::clamp(centre, low + half, high - half);
}

}  // namespace

Vec2 clamp_to_limits(Vec2 centre, Vec2 half_view, const Rect2& limits) {
  const Vec2 low = limits.position, high = limits.position + limits.size;
  return {clamp_axis(centre.x, half_view.x, low.x, high.x),
          clamp_axis(centre.y, half_view.y, low.y, high.y)};
}

Vec2 Camera2D::followed() const {
  Node2D* node = target.get();
  return node ? node->global_position() : global_position();
}

Vec2 Camera2D::half_view() const {
  // Zoom 2 halves the world span seen. Zero or less counts as 1 here, which keeps the division
  // defined.
  double zx = zoom.x > 0 ? zoom.x : 1, zy = zoom.y > 0 ? zoom.y : 1;
  return {rt::screen_center.x / zx, rt::screen_center.y / zy};
}

Vec2 Camera2D::settle(Vec2 from) const {
  Vec2 aim = followed(), half = half_view();
  DragAxis h{drag_horizontal_enabled, drag_left_margin, drag_right_margin, drag_horizontal_offset};
  DragAxis v{drag_vertical_enabled, drag_top_margin, drag_bottom_margin, drag_vertical_offset};
  Vec2 centre{drag_axis(from.x, aim.x, half.x, h), drag_axis(from.y, aim.y, half.y, v)};
  return limits ? clamp_to_limits(centre, half, *limits) : centre;
}

void Camera2D::process(double dt) {
  // The first update after entering the tree jumps into place, so the camera does not glide in
  // from a stale position.
  if (!placed_) {
    reset_smoothing();
    return;
  }
  centre_ = settle(centre_);
  smoothed_ = position_smoothing_enabled
                  ? smooth_toward(smoothed_, centre_, position_smoothing_speed, dt)
                  : centre_;
}

void Camera2D::reset_smoothing() {
  centre_ = settle(placed_ ? centre_ : followed());
  smoothed_ = centre_;
  placed_ = true;
}

Vec2 Camera2D::screen_center() const {
  // Before its first update the camera is already where it would start.
  return placed_ ? smoothed_ : settle(followed());
}

Transform2 Camera2D::view_transform() const {
  Vec2 c = screen_center();
  Transform2 view;
  view.x = {zoom.x, 0};
  view.y = {0, zoom.y};
  // Solves centre * zoom + origin = screen centre: with centre 100, zoom 2 and screen centre 320,
  // the origin is 120. The rt:: prefix is needed because the member function hides the constant.
  view.origin = rt::screen_center - Vec2{c.x * zoom.x, c.y * zoom.y};
  return view;
}

}  // namespace rt
