#pragma once
// Where panels land on the screen, for tests that check a layout: nothing off the screen and
// no two panels over each other.
#include "runtime/core/node2d.h"
#include "runtime/render/screen.h"

namespace game::test {

// The screen rectangle of a node that has a `size` (a ColorRect, a Box), through its transforms.
template <class Sized>
rt::Rect2 on_screen(const Sized& node) {
  const rt::Transform2 xf = node.global_transform();
  const rt::Vec2 from = xf.apply({0, 0});
  return {from, xf.apply(node.size) - from};
}

inline bool overlap(const rt::Rect2& a, const rt::Rect2& b) {
  return a.position.x < b.position.x + b.size.x && b.position.x < a.position.x + a.size.x &&
         a.position.y < b.position.y + b.size.y && b.position.y < a.position.y + a.size.y;
}

inline bool inside_screen(const rt::Rect2& r) {
  return r.position.x >= 0 && r.position.y >= 0 && r.position.x + r.size.x <= rt::screen_width &&
         r.position.y + r.size.y <= rt::screen_height;
}

}  // namespace game::test
