#pragma once
// Placing parsed text in a box: greedy word wrap at spaces, per-line horizontal alignment,
// vertical alignment of the block, and cutting it to its first characters for typing out.
// Pure: widths come from the caller, so it is checked without a font.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/render/rich_text.h"

namespace rt {

enum class HAlign { left, center, right };
enum class VAlign { top, center, bottom };

struct TextBox {
  Vec2 size;  // lines align within it; with a zero width they align on x = 0
  HAlign halign = HAlign::left;
  VAlign valign = VAlign::top;
  bool wrap = false;  // break lines at spaces to keep them within size.x
  bool operator==(const TextBox& o) const {
    return size == o.size && halign == o.halign && valign == o.valign && wrap == o.wrap;
  }
};

struct PlacedRun {
  std::string text;
  std::optional<Color> color;
  Vec2 position;          // top-left of the run's line box
  size_t first_char = 0;  // index of its first character in the whole text
};

struct TextLayout {
  std::vector<PlacedRun> runs;
  size_t characters = 0;  // every character of the text, spaces dropped at wraps included
  Vec2 size;              // of the widest line by all lines
};

using MeasureFn = std::function<double(std::string_view)>;

// Spaces where a line wraps are dropped; a word wider than the box gets a line of its own.
TextLayout layout_text(const RichText& text, const TextBox& box, double line_height,
                       const MeasureFn& width_of);
// The layout cut after its first `count` characters, in place so nothing moves as text types
// out; a negative count keeps everything.
TextLayout visible_prefix(const TextLayout& layout, long long count);

}  // namespace rt
