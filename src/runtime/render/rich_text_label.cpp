/*
 * Draws the label through its TextBlock with markup on, cut to visible_characters.
 */
#include "runtime/render/rich_text_label.h"

namespace rt {

void RichTextLabel::draw(Canvas& canvas) const {
  TextStyle style{font_size, color, outline_size, outline_color};
  TextBox box{size, HAlign::left, vertical_alignment, autowrap};
  block_.draw(canvas, text, true, style, box, visible_characters);
}

}  // namespace rt
