#pragma once
#include "runtime/core/node2d.h"

namespace rt {

// A filled rectangle from the node's origin.
class ColorRect : public Node2D {
 public:
  explicit ColorRect(std::string name = "ColorRect", Vec2 size_ = {}, Color color_ = {})
      : Node2D(std::move(name)), size(size_), color(color_) {}

  Vec2 size;
  Color color;

  void draw(Canvas& canvas) const override;

 protected:
  std::unique_ptr<Node> clone() const override { return std::make_unique<ColorRect>(*this); }
};

}  // namespace rt
