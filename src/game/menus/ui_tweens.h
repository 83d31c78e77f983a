#pragma once
// Tween steps the menus share.
#include "runtime/anim/tween.h"

namespace game {

// Moves one axis of a node's position (`&rt::Vec2::x` or `&rt::Vec2::y`), so a slide on one axis
// and a move on the other never fight. `relative` adds `to` to where the step begins.
inline void tween_axis(rt::Tween& tween, rt::Node2D* node, double rt::Vec2::*axis, double to,
                       double seconds, bool relative = false) {
  rt::Ref<rt::Node2D> ref(node);
  auto& step = tween.tween_property<double>(
      [ref, axis] { return ref.get()->position.*axis; },
      [ref, axis](double v) { ref.get()->position.*axis = v; }, to, seconds);
  step.bind_target(node);
  if (relative) step.as_relative();
}

}  // namespace game
