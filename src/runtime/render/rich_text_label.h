#pragma once
// A label whose text carries markup (see rich_text.h). It wraps at size.x by default and can
// show only its first characters, for text that types itself out.
#include <string>

#include "runtime/core/node2d.h"
#include "runtime/render/text_block.h"

namespace rt {

class RichTextLabel : public Node2D {
 public:
  explicit RichTextLabel(std::string name = "RichTextLabel", std::string text_ = "")
      : Node2D(std::move(name)), text(std::move(text_)) {}

  std::string text;
  int font_size = 16;
  Color color;  // of text outside colour tags
  int outline_size = 0;
  Color outline_color{0, 0, 0, 1};
  Vec2 size;
  VAlign vertical_alignment = VAlign::top;
  bool autowrap = true;
  // Characters shown, counting what is shown only (not markup, not line breaks); -1 is all.
  long long visible_characters = -1;

  // What visible_characters counts up to for the whole text.
  size_t total_characters() const { return character_count(parse_rich_text(text)); }
  void draw(Canvas& canvas) const override;

 protected:
  std::unique_ptr<Node> clone() const override { return std::make_unique<RichTextLabel>(*this); }

 private:
  mutable TextBlock block_;
};

}  // namespace rt
