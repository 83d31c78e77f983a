#pragma once
// Tween steps the menus share.
#include <memory>

#include "runtime/anim/tween.h"

namespace game {

// Moves one axis of a node's position (`&rt::Vec2::x` or `&rt::Vec2::y`) to `to`, so a slide on
// one axis and a move on the other never fight.
inline void tween_axis(rt::Tween& tween, rt::Node2D* node, double rt::Vec2::*axis, double to,
                       double seconds) {
  rt::Ref<rt::Node2D> ref(node);
  tween
      .tween_property<double>([ref, axis] { return ref.get()->position.*axis; },
                              [ref, axis](double v) { ref.get()->position.*axis = v; }, to, seconds)
      .bind_target(node);
}

// Moves one axis by `by`, adding each frame's share to wherever the node is, so several such
// moves at once add up instead of overwriting each other.
inline void tween_axis_by(rt::Tween& tween, rt::Node2D* node, double rt::Vec2::*axis, double by,
                          double seconds) {
  rt::Ref<rt::Node2D> ref(node);
  auto moved = std::make_shared<double>(0);
  tween
      .tween_method<double>(
          [ref, axis, moved](double v) {
            ref.get()->position.*axis += v - *moved;
            *moved = v;
          },
          0.0, by, seconds)
      .bind_target(node);
}

}  // namespace game
