#pragma once
// One side's team in the Versus Mode draft: six slots, each empty or a deep copy of a unit made
// when it was placed, so nothing done to a slot ever reaches a pool cell or the other side.
// A team holds at most three units whose rarities add up to at most the point limit; the unit
// the slot cursor carries counts nowhere until it is placed.
#include "game/state/unit_record.h"

namespace game {

// A record of its own with the same content.
Unit deep_copy(const Unit& unit);

class VersusTeam {
 public:
  static constexpr int kMaxUnits = 3;
  // The point-limit choices, in the order the select offers them; 999 sets no limit in effect.
  static constexpr int kPointLimits[] = {5, 7, 9, 12, 999};

  explicit VersusTeam(int point_limit = 999) : point_limit_(point_limit) {}

  int point_limit() const { return point_limit_; }
  // Slot n of the draft is index n - 1: 0 to 2 the front column, 3 to 5 the back column.
  const Party& slots() const { return slots_; }
  const Unit& at(int index) const { return slots_.at(static_cast<std::size_t>(index)); }
  int unit_count() const;
  int rarity_sum() const;
  // What the counter shows: the limit less the placed units' rarities.
  int points_left() const { return point_limit_ - rarity_sum(); }
  bool empty() const { return unit_count() == 0; }

  // Whether a unit may be taken from a pool: the team is not full and its rarity keeps the sum
  // within the limit (a sum equal to the limit is allowed).
  bool can_pickup(const Unit& unit) const;
  // Puts a copy of `held` into the slot; returns what the cursor holds afterwards: a copy of the
  // unit that stood there (a swap), or null.
  Unit place(int index, const Unit& held);
  // Takes the slot's unit into the cursor as a copy and empties the slot; null on an empty slot.
  Unit pick_up(int index);

 private:
  int point_limit_;
  Party slots_{};
};

}  // namespace game
