/*
 * Hands the ordinary hit and the burns to the battle the unit is in, and does nothing for a unit
 * without one; the burn functions differ only in the percentage they pass to one shared coroutine.
 */
#include "game/moves/basic_effects.h"

#include <algorithm>

#include "game/battle/battle_scene.h"
#include "game/battle/unit_scene.h"

namespace game::effects {
namespace {

// Burns the current targets when at least one of them is alive and not protected.
rt::Task<> burn_targets(UnitRef unit, double amount) {
  BattleScene* battle = battle_of(*unit);
  if (!battle) co_return;
  const UnitNodes& targets = *battle->current_target_unit();
  const bool someone = std::any_of(targets.begin(), targets.end(), [](const UnitRef& t) {
    return t && t->cur_hp >= 1 && !t->unit_immune;
  });
  // The whole list is passed on, including fallen or protected units in it.
  if (someone) co_await battle->apply_burn(targets, amount);
}

}  // namespace

rt::Task<> deal_damage(UnitScene& unit) {
  BattleScene* battle = battle_of(unit);
  if (battle) co_await battle->deal_damage(&unit);
}

// Not a coroutine itself: it returns the task of burn_targets(), which holds the unit by its own
// UnitRef.
rt::Task<> add_burn_10(UnitScene& unit) {
  return burn_targets(&unit, 10);
}
rt::Task<> add_burn_15(UnitScene& unit) {
  return burn_targets(&unit, 15);
}
rt::Task<> add_burn_20(UnitScene& unit) {
  return burn_targets(&unit, 20);
}
rt::Task<> add_burn_30(UnitScene& unit) {
  return burn_targets(&unit, 30);
}
rt::Task<> add_burn_40(UnitScene& unit) {
  return burn_targets(&unit, 40);
}
rt::Task<> add_burn_100(UnitScene& unit) {
  return burn_targets(&unit, 100);
}

rt::Task<> none(UnitScene& /*unit*/) {
  co_return;
}

}  // namespace game::effects
