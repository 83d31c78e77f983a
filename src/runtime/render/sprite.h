#pragma once
// A picture from a sheet: the texture (a resource path) split into hframes x vframes cells, or
// just the cells of `region` when one is set, showing cell `frame`.
#include <optional>
#include <string>

#include "runtime/core/node2d.h"

namespace rt {

class Sprite;

struct SpriteQuad {
  Rect2 source;  // in texture pixels
  Rect2 dest;    // in the sprite's own space
};

// Null when `frame` is outside the sheet, which then draws nothing.
std::optional<SpriteQuad> sprite_quad(const Sprite& sprite, Vec2 texture_size);

class Sprite : public Node2D {
 public:
  explicit Sprite(std::string name = "Sprite", std::string texture_ = "")
      : Node2D(std::move(name)), texture(std::move(texture_)) {}

  std::string texture;
  int hframes = 1;
  int vframes = 1;
  int frame = 0;
  bool flip_h = false;
  bool flip_v = false;
  bool centered = true;  // the cell's centre sits on the position, else its top-left corner
  Vec2 offset;
  std::optional<Rect2> region;
  // A flat colour laid over the picture's own pixels, as strong as its alpha: opaque, the
  // picture's silhouette in that colour; clear (the default), no overlay.
  Color overlay{1, 1, 1, 0};

  int frame_count() const { return hframes * vframes; }
  void draw(Canvas& canvas) const override;

 protected:
  std::unique_ptr<Node> clone() const override { return std::make_unique<Sprite>(*this); }
};

}  // namespace rt
