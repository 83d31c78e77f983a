#pragma once
// What the game state asks of the battle scene (`globals.battle`), which the battle implements.
#include <cstdint>

#include "runtime/core/node2d.h"

namespace game {

class BattleInterface : public rt::Node2D {
 public:
  using rt::Node2D::Node2D;

  // Between streak battles the player's units stand on the field. Takes the player's battle
  // unit whose record has `id` off it: out of the units in play and of the player team and its
  // start-of-battle copy, and freed. Stops at the first match.
  virtual void remove_field_unit(std::int64_t id) = 0;
};

}  // namespace game
