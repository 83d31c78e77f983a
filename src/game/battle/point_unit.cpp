#include "game/battle/point_unit.h"

#include "runtime/anim/animation_player.h"
#include "runtime/render/color_rect.h"

namespace game {
namespace {

// The preview pulses a pip's brightness: "shine" for a pip the move will spend, "missing"
// (dimmed, blinking) when the move costs more than is left. Every pip shares the one set.
std::shared_ptr<const rt::AnimationPlayer::Library> pip_animations() {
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
  auto library = std::make_shared<rt::AnimationPlayer::Library>();
  (*library)["shine"] = std::make_shared<const rt::Animation>(std::move(shine));
  (*library)["missing"] = std::make_shared<const rt::Animation>(std::move(missing));
  (*library)["RESET"] = std::make_shared<const rt::Animation>(std::move(reset));
  return library;
}

}  // namespace

PointUnit::PointUnit(const std::string& hex) : rt::Node2D("PointUnit") {
  make_child<rt::ColorRect>("PointColor", rt::Vec2{size, size}, rt::Color::hex(hex.c_str()));
}

rt::AnimationPlayer* PointUnit::player() {
  if (auto* existing = find_as<rt::AnimationPlayer>("AnimationPlayer")) return existing;
  static const std::shared_ptr<const rt::AnimationPlayer::Library> animations = pip_animations();
  auto* made = make_child<rt::AnimationPlayer>("AnimationPlayer");
  made->set_library(animations);
  return made;
}

rt::ColorRect* PointUnit::point_color() const {
  return find_as<rt::ColorRect>("PointColor");
}

}  // namespace game
