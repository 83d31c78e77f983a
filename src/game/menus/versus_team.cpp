/*
 * Works out the count and rarity sum afresh from the slots on each call, so there is no stored
 * total to keep in step when place or pick_up changes a slot.
 */
#include "game/menus/versus_team.h"

#include <algorithm>

namespace game {

Unit deep_copy(const Unit& unit) {
  return unit ? std::make_shared<UnitRecord>(*unit) : Unit();
}

int VersusTeam::unit_count() const {
  return static_cast<int>(
      std::count_if(slots_.begin(), slots_.end(), [](const Unit& u) { return u != nullptr; }));
}

int VersusTeam::rarity_sum() const {
  int sum = 0;
  for (const Unit& unit : slots_)
    if (unit) sum += unit->rix.rarity;
  return sum;
}

// With a limit of 7 and 5 already placed, rarity 2 passes (7 <= 7) and rarity 3 fails.
bool VersusTeam::can_pickup(const Unit& unit) const {
  return unit && unit_count() < kMaxUnits && rarity_sum() + unit->rix.rarity <= point_limit_;
}

Unit VersusTeam::place(int index, const Unit& held) {
  Unit& slot = slots_.at(static_cast<std::size_t>(index));
  Unit swapped = deep_copy(slot);
  slot = deep_copy(held);
  return swapped;
}

Unit VersusTeam::pick_up(int index) {
  Unit& slot = slots_.at(static_cast<std::size_t>(index));
  Unit taken = deep_copy(slot);
  slot = nullptr;
  return taken;
}

}  // namespace game
