// The turn order and the field operations around a turn that effects call: sorting by speed,
// the next unit to play, taking a unit off its side, walking moved units home, clearing the
// per-turn buffs, and the sides as a unit sees them.
#include <algorithm>

#include "game/battle/battle_scene.h"
#include "game/battle/unit_scene.h"
#include "runtime/anim/tween.h"
#include "runtime/core/wait.h"

namespace game {

// Orders units_in_play by speed and runs the clean-up and side queries around a turn. A sort fills
// the list, get_next_turn takes the first unit in it that has not played, and remove_unit clears a
// unit from the list and from its side's slot together. Speed includes the temporary part and
// falls to 0.7 in the back row, so 100 + 10 counts there as 77. Team 1 is the player's side, any
// other value the enemy's.
double BattleScene::get_effective_speed(const UnitScene& unit) const {
  const double speed = unit.speed + unit.temp_speed;
  return unit.in_back_row() ? speed * 0.7 : speed;
}

void BattleScene::sort_by_speed(UnitNodes& units) {
  units.erase(std::remove(units.begin(), units.end(), UnitRef()), units.end());
  // A bubble sort swapping only on a strict difference, so equal speeds keep their order.
  for (bool swapped = true; swapped;) {
    swapped = false;
    for (std::size_t i = 0; i + 1 < units.size(); ++i) {
      const double a = get_effective_speed(*units[i]), b = get_effective_speed(*units[i + 1]);
      if (trick_room ? a > b : a < b) {
        std::swap(units[i], units[i + 1]);
        swapped = true;
      }
    }
  }
  // Sorting another list also replaces units_in_play with it. Waiting units are moved only in
  // units_in_play, so the caller's list keeps plain speed order.
  if (&units != &units_in_play) units_in_play = units;
  UnitNodes waiting;
  for (const UnitRef& unit : units_in_play)
    if (unit->waiting) waiting.push_back(unit);
  for (const UnitRef& unit : waiting)
    units_in_play.erase(std::find(units_in_play.begin(), units_in_play.end(), unit));
  for (const UnitRef& unit : waiting) {
    // A waiting unit goes right behind the first teammate still to play, or to the end if there is
    // none. Two waiting units of one side end up reversed: behind mate A, W1 gives A W1, then W2
    // gives A W2 W1.
    auto mate = std::find_if(units_in_play.begin(), units_in_play.end(), [&](const UnitRef& u) {
      return u->team == unit->team && !u->waiting && !u->played_turn;
    });
    units_in_play.insert(mate == units_in_play.end() ? mate : mate + 1, unit);
  }
}

UnitScene* BattleScene::get_next_turn() const {
  for (const UnitRef& unit : units_in_play)
    if (unit && !unit->played_turn) return unit.get();
  return nullptr;
}

void BattleScene::remove_unit(UnitScene& unit) {
  const UnitRef gone(&unit);
  TeamSlots& team = unit.team == 1 ? player_team : enemy_team;
  std::replace(team.begin(), team.end(), gone, UnitRef());
  units_in_play.erase(std::remove(units_in_play.begin(), units_in_play.end(), gone),
                      units_in_play.end());
}

rt::Task<> BattleScene::return_units_out_of_place() {
  units_covering.clear();
  if (units_out_of_place.empty()) co_return;
  for (const UnitRef& unit : units_out_of_place)
    if (unit) rt::create_tween(unit.get())->tween_position(unit.get(), unit->home_coords, 0.3);
  // Emptied before the wait, so a call made meanwhile does not send the same units home again.
  units_out_of_place.clear();
  co_await rt::wait(0.45);
}

void BattleScene::reset_temp_buffs() {
  helping_hand = false;
  for (const UnitRef& unit : units_in_play) {
    if (!unit) continue;
    unit->unit_immune = false;
    unit->temp_power = 0;
    unit->temp_defense = 0;
  }
}

bool BattleScene::side_wiped(int side) const {
  const TeamSlots& team = side == 1 ? player_team : enemy_team;
  // Looks at filled slots, not at health: a unit at 0 HP still counts until its slot is emptied.
  return std::all_of(team.begin(), team.end(), [](const UnitRef& u) { return !u; });
}

double BattleScene::share_lost(int side) const {
  const double total = side == 1 ? player_hp : enemy_hp;
  // The total is the max HP summed up by unit_post_setup; 200 with 50 left gives 0.75. Without
  // this check a total of 0 would be divided by.
  if (total <= 0) return 0;
  double left = 0;
  for (const UnitRef& unit : side == 1 ? player_team_copy : enemy_team_copy)
    if (unit && unit->cur_hp > 0) left += unit->cur_hp;
  return 1 - left / total;
}

TeamSlots& BattleScene::own_team(const UnitScene& unit) {
  return unit.team == 1 ? player_team : enemy_team;
}

TeamSlots& BattleScene::target_team(const UnitScene& unit) {
  return unit.team == 1 ? enemy_team : player_team;
}

}  // namespace game
