#include "game/hub/tile_centre.h"

#include <cmath>

namespace game {

namespace {

double snap_axis(double v, int tile_size) {
  const double half = tile_size / 2.0;
  if (std::fmod(v - half, tile_size) == 0) return v;
  return std::floor(v / tile_size + 0.5) * tile_size + half;
}

}  // namespace

rt::Vec2 snap_to_tile_centre(rt::Vec2 point, int tile_size) {
  return {snap_axis(point.x, tile_size), snap_axis(point.y, tile_size)};
}

rt::Tile standing_tile(rt::Vec2 point, int tile_size) {
  return rt::tile_at(snap_to_tile_centre(point, tile_size), tile_size);
}

}  // namespace game
