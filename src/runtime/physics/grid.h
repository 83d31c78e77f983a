#pragma once
// Grid cells and the rectangle tests the physics module is built on.
#include <cmath>

#include "runtime/core/math.h"

namespace rt {

constexpr int default_tile_size = 48;

struct Tile {
  int x = 0, y = 0;
  constexpr bool operator==(const Tile& o) const { return x == o.x && y == o.y; }
};

inline Tile tile_at(Vec2 p, int tile_size) {
  return {static_cast<int>(std::floor(p.x / tile_size)),
          static_cast<int>(std::floor(p.y / tile_size))};
}

// Rectangles that only touch along an edge do not overlap, so neighbouring tiles never do.
constexpr bool rects_overlap(const Rect2& a, const Rect2& b) {
  return a.position.x < b.position.x + b.size.x && b.position.x < a.position.x + a.size.x &&
         a.position.y < b.position.y + b.size.y && b.position.y < a.position.y + a.size.y;
}

}  // namespace rt
