#pragma once
// Points of the hub's 48-pixel tile grid, for tests that stand people on tiles or check where
// they ended up.
#include "game/hub/cutscene_director.h"
#include "runtime/core/math.h"
#include "runtime/core/node2d.h"
#include "runtime/physics/grid.h"

namespace game::test {

// The centre of a tile.
inline rt::Vec2 centre(rt::Tile t) {
  return {t.x * 48.0 + 24, t.y * 48.0 + 24};
}

// Where the director's placement puts a person sent to `point`: the centre of its tile.
inline rt::Vec2 placed_centre(rt::Vec2 point) {
  rt::Node2D probe("Probe");
  CutsceneDirector::place_actor(probe, point);
  return probe.position;
}

}  // namespace game::test
