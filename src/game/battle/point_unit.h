#pragma once
// One AP or PP pip (`PointUnit`, the "Files/Scenes/Battle/PointUnit" prefab): a small square
// whose `PointColor` carries the pip's colour, with the cost preview's animations "shine",
// "missing" and "RESET" on an `AnimationPlayer` made when the preview first asks for it (most
// pips are only ever spent).
#include <string>

#include "runtime/core/node2d.h"

namespace rt {
class AnimationPlayer;
class ColorRect;
}  // namespace rt

namespace game {

constexpr const char* point_scene_path = "Files/Scenes/Battle/PointUnit";

class PointUnit : public rt::Node2D {
 public:
  static constexpr double size = 8;

  // A pip of colour `hex` ("#rrggbb").
  explicit PointUnit(const std::string& hex = "#ffffff");

  rt::ColorRect* point_color() const;
  // The pip's animation player, made on the first call.
  rt::AnimationPlayer* player();

 protected:
  std::unique_ptr<rt::Node> clone() const override { return std::make_unique<PointUnit>(*this); }
};

}  // namespace game
