#pragma once
#include "runtime/core/node2d.h"

namespace rt {

// notched leaves the corner squares of the border empty: the pixel-art rounded corner.
enum class BoxCorners { square, notched };

// A framed panel from the node's origin: a fill with a border drawn inside its edge.
class Box : public Node2D {
 public:
  explicit Box(std::string name = "Box") : Node2D(std::move(name)) {}

  Vec2 size;
  Color fill_color{0, 0, 0, 1};
  Color border_color;
  double border_width = 2;
  BoxCorners corners = BoxCorners::square;

  void draw(Canvas& canvas) const override;

 protected:
  std::unique_ptr<Node> clone() const override { return std::make_unique<Box>(*this); }
};

}  // namespace rt
