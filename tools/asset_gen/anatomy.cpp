/*
 * Geometry for the two kinds of shape a creature is built from, filled ellipses and tapering
 * strokes. The free functions build a Shape, whose stroke flag then decides which fields the hit
 * test and the bounds read, while refitting transforms both sets.
 */
#include "anatomy.h"

#include <algorithm>

namespace asset_gen {

bool Shape::contains(double x, double y) const {
  if (!stroke) {
    const double dx = (x - ellipse.cx) / ellipse.rx;
    const double dy = (y - ellipse.cy) / ellipse.ry;
    return dx * dx + dy * dy <= 1.0;
  }
  const double vx = b.x - a.x;
  const double vy = b.y - a.y;
  const double length2 = vx * vx + vy * vy;
  // t is the place on the segment nearest the point, clamped so that the ends are round. When a
  // and b coincide, t is 0 and the stroke is a circle of radius ra.
  const double t =
      length2 > 0.0 ? std::clamp(((x - a.x) * vx + (y - a.y) * vy) / length2, 0.0, 1.0) : 0.0;
  const double dx = x - (a.x + vx * t);
  const double dy = y - (a.y + vy * t);
  const double radius = ra + (rb - ra) * t;
  return dx * dx + dy * dy <= radius * radius;
}

void Shape::refit(const Refit& refit) {
  ellipse = refit.apply(ellipse);
  a = refit.apply(a);
  b = refit.apply(b);
  ra *= refit.factor;
  rb *= refit.factor;
}

void Shape::extend_bounds(double& left, double& top, double& right, double& bottom) const {
  // The box only grows, so the caller must seed it inside out, with left and top huge and right
  // and bottom very low.
  const auto extend = [&](double x0, double y0, double x1, double y1) {
    left = std::min(left, x0);
    top = std::min(top, y0);
    right = std::max(right, x1);
    bottom = std::max(bottom, y1);
  };
  if (!stroke) {
    extend(ellipse.cx - ellipse.rx, ellipse.cy - ellipse.ry, ellipse.cx + ellipse.rx,
           ellipse.cy + ellipse.ry);
    return;
  }
  // The radius changes linearly along the stroke, so the boxes round its two end circles also hold
  // everything between them.
  extend(a.x - ra, a.y - ra, a.x + ra, a.y + ra);
  extend(b.x - rb, b.y - rb, b.x + rb, b.y + rb);
}

Ellipse Refit::apply(const Ellipse& e) const {
  const Point centre = apply(Point{e.cx, e.cy});
  return {centre.x, centre.y, e.rx * factor, e.ry * factor};
}

Shape ellipse(double cx, double cy, double rx, double ry) {
  Shape s;
  s.ellipse = {cx, cy, rx, ry};
  return s;
}

Shape ellipse(const Ellipse& e) {
  return ellipse(e.cx, e.cy, e.rx, e.ry);
}

Shape stroke(Point a, Point b, double ra, double rb) {
  Shape s;
  s.stroke = true;
  s.a = a;
  s.b = b;
  s.ra = ra;
  s.rb = rb;
  return s;
}

}  // namespace asset_gen
