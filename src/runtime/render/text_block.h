#pragma once
// The drawing half of Label and RichTextLabel. It keeps the last layout and lays the text out
// again only when the text, the font size or the box changed.
#include <string>

#include "runtime/render/canvas.h"
#include "runtime/render/text_layout.h"

namespace rt {

class TextBlock {
 public:
  // `visible_characters` < 0 shows all of the text.
  void draw(Canvas& canvas, const std::string& text, bool rich, const TextStyle& style,
            const TextBox& box, long long visible_characters);

 private:
  const TextLayout& layout(Canvas& canvas, const std::string& text, bool rich, int size,
                           const TextBox& box);

  const Canvas* canvas_ = nullptr;
  std::string text_;
  bool rich_ = false;
  int size_ = 0;
  TextBox box_;
  TextLayout layout_;
};

}  // namespace rt
