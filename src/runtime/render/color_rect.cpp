/*
 * Fills one rectangle with its own colour times the item colour.
 */
#include "runtime/render/color_rect.h"

#include "runtime/render/canvas.h"

namespace rt {

void ColorRect::draw(Canvas& canvas) const {
  canvas.fill_rect({{0, 0}, size}, canvas.item_transform(), color * canvas.item_color());
}

}  // namespace rt
