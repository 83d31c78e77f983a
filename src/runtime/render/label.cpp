/*
 * Draws the label's text through its TextBlock with markup off and no cut (-1).
 */
#include "runtime/render/label.h"

namespace rt {

void Label::draw(Canvas& canvas) const {
  TextStyle style{font_size, color, outline_size, outline_color};
  TextBox box{size, horizontal_alignment, vertical_alignment, autowrap};
  block_.draw(canvas, text, false, style, box, -1);
}

}  // namespace rt
