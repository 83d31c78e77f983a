#pragma once
// A plain text label: no markup, lines broken at '\n' and, with autowrap, at spaces to fit
// size.x; aligned within `size`.
#include <string>

#include "runtime/core/node2d.h"
#include "runtime/render/text_block.h"

namespace rt {

class Label : public Node2D {
 public:
  explicit Label(std::string name = "Label", std::string text_ = "")
      : Node2D(std::move(name)), text(std::move(text_)) {}

  std::string text;
  int font_size = 16;
  Color color;
  int outline_size = 0;
  Color outline_color{0, 0, 0, 1};
  Vec2 size;
  HAlign horizontal_alignment = HAlign::left;
  VAlign vertical_alignment = VAlign::top;
  bool autowrap = false;

  void draw(Canvas& canvas) const override;

 protected:
  std::unique_ptr<Node> clone() const override { return std::make_unique<Label>(*this); }

 private:
  mutable TextBlock block_;
};

}  // namespace rt
