/*
 * Draws a text by fetching its layout, cutting it if asked, and sending each placed run to the
 * canvas.
 */
#include "runtime/render/text_block.h"

namespace rt {

const TextLayout& TextBlock::layout(Canvas& canvas, const std::string& text, bool rich, int size,
                                    const TextBox& box) {
  // The canvas is part of the key because the text measures come from it. Style colours and
  // outline are not, so changing them costs no new layout.
  if (canvas_ == &canvas && text_ == text && rich_ == rich && size_ == size && box_ == box) {
    return layout_;
  }
  canvas_ = &canvas;
  text_ = text;
  rich_ = rich;
  size_ = size;
  box_ = box;
  RichText parsed = rich ? parse_rich_text(text) : plain_text(text);
  auto width_of = [&canvas, size](std::string_view s) { return canvas.text_width(s, size); };
  layout_ = layout_text(parsed, box, canvas.line_height(size), width_of);
  return layout_;
}

void TextBlock::draw(Canvas& canvas, const std::string& text, bool rich, const TextStyle& style,
                     const TextBox& box, long long visible_characters) {
  const TextLayout& full = layout(canvas, text, rich, style.size, box);
  // Typing out is brief; only then is a cut copy made.
  TextLayout cut;
  // The cut is taken from the full layout, so line breaks are settled before the text types out.
  if (visible_characters >= 0) cut = visible_prefix(full, visible_characters);
  const TextLayout& shown = visible_characters >= 0 ? cut : full;
  const Transform2& xf = canvas.item_transform();
  const Color modulate = canvas.item_color();
  TextStyle run_style = style;
  run_style.outline_color = style.outline_color * modulate;
  for (const PlacedRun& run : shown.runs) {
    // A run's own colour replaces the style's; either is then multiplied by the item's.
    run_style.color = run.color.value_or(style.color) * modulate;
    canvas.draw_text(run.text, run_style, run.position, xf);
  }
}

}  // namespace rt
