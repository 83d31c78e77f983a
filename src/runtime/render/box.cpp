/*
 * Paints the panel in the node's own space, with both colours multiplied by the item colour.
 */
#include "runtime/render/box.h"

#include <algorithm>

#include "runtime/render/canvas.h"

namespace rt {

void Box::draw(Canvas& canvas) const {
  const Transform2& xf = canvas.item_transform();
  const Color tint = canvas.item_color();
  // A 10 by 6 box with border_width 5 gets 3, half its shorter side.
  double w = std::clamp(border_width, 0.0, std::min(size.x, size.y) / 2);
  if (corners == BoxCorners::square || w <= 0) {
    canvas.fill_rect({{0, 0}, size}, xf, fill_color * tint);
    canvas.stroke_rect({{0, 0}, size}, xf, border_color * tint, w);
    return;
  }
  // The fill is inset and the strips stop short of the corners, so nothing overlaps and
  // translucent colours blend once.
  Color border = border_color * tint;
  canvas.fill_rect({{w, w}, size - Vec2{2 * w, 2 * w}}, xf, fill_color * tint);
  canvas.fill_rect({{w, 0}, {size.x - 2 * w, w}}, xf, border);
  canvas.fill_rect({{w, size.y - w}, {size.x - 2 * w, w}}, xf, border);
  canvas.fill_rect({{0, w}, {w, size.y - 2 * w}}, xf, border);
  canvas.fill_rect({{size.x - w, w}, {w, size.y - 2 * w}}, xf, border);
}

}  // namespace rt
