#include "game/battle/point_unit.h"

#include "runtime/anim/animation_player.h"
#include "runtime/render/color_rect.h"

namespace game {
namespace {

// The preview pulses a pip's brightness: "shine" for a pip the move will spend, "missing"
// (dimmed, blinking) when the move costs more than is left.
void add_animations(rt::AnimationPlayer& player) {
  using Keys = std::vector<rt::Keyframe<rt::Color>>;
  const rt::Color plain(1, 1, 1, 1);
  rt::Animation shine(0.6, true);
  shine.track("PointColor", &rt::Node2D::modulate,
              Keys{{0, plain}, {0.3, rt::Color(1.8f, 1.8f, 1.8f, 1)}, {0.6, plain}});
  rt::Animation missing(0.4, true);
  missing.track("PointColor", &rt::Node2D::modulate,
                Keys{{0, plain}, {0.2, rt::Color(0.35f, 0.35f, 0.35f, 1)}, {0.4, plain}});
  rt::Animation reset(0.01);
  reset.track("PointColor", &rt::Node2D::modulate, Keys{{0, plain}});
  player.add_animation("shine", std::move(shine));
  player.add_animation("missing", std::move(missing));
  player.add_animation("RESET", std::move(reset));
}

}  // namespace

PointUnit::PointUnit(const std::string& hex) : rt::Node2D("PointUnit") {
  make_child<rt::ColorRect>("PointColor", rt::Vec2{size, size}, rt::Color::hex(hex.c_str()));
  add_animations(*make_child<rt::AnimationPlayer>("AnimationPlayer"));
}

rt::ColorRect* PointUnit::point_color() const {
  return find_as<rt::ColorRect>("PointColor");
}

}  // namespace game
