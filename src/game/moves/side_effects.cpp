/*
 * Applies what a move does besides its main damage: stat changes, point loss, recoil, splash,
 * broken guards and heals. Most public effects only pick numbers and pass them to one shared
 * coroutine, such as change_targets, splash or heal_self. These start damage and heals as separate
 * tasks and then wait a fixed time, so the pause does not depend on when those tasks finish. After
 * a wait the battle is fetched again through the user's reference, and an effect whose battle is
 * gone stops quietly.
 */
#include "game/moves/side_effects.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/battle/battle_scene.h"
#include "game/battle/unit_scene.h"
#include "game/moves/toolkit.h"
#include "runtime/core/wait.h"

namespace game::effects {
namespace {

// Rounds to the nearest whole point, with halves going up: a quarter of 90 is 22.5 and gives 23. A
// small share of a small maximum can come out as 0.
int share_of(double share, double max_hp) {
  return static_cast<int>(std::lround(share * max_hp));
}

// The units of the user's other side whose slot is next to the target's, in slot order.
UnitNodes neighbours_of(BattleScene& battle, const UnitScene& user, const UnitScene& target) {
  const std::vector<int> near = adjacent_slots(target.team_slot());
  UnitNodes found;
  for (const UnitRef& unit : battle.target_team(user)) {
    if (unit && std::find(near.begin(), near.end(), unit->team_slot()) != near.end())
      found.push_back(unit);
  }
  return found;
}

// ---------------------------------------------------------------- stat changes
enum class Stat { speed, defense, power };

// The delta is in the stat's own scale: whole points for speed and power, a fraction for defense,
// where -0.2 takes 1.0 down to 0.8.
struct StatChange {
  Stat stat;
  double delta;
  const char* name;  // banner text; "" shows none
  const char* blink;
};

// Changes add to the current value, so repeated ones pile up: two drops of 10 take 20 off the
// speed. name is dereferenced at once and must not be null.
void apply_change(UnitScene& unit, const StatChange& change) {
  if (*change.name) show_name(unit, change.name);
  switch (change.stat) {
    case Stat::speed:
      unit.speed += change.delta;
      break;
    case Stat::defense:
      unit.defense += change.delta;
      break;
    case Stat::power:
      unit.set_power(unit.power() + change.delta);
      break;
  }
  unit.flash(change.blink, change.delta < 0);
}

// Drops a stat of every unprotected target once the hit has reached a live one; a speed drop
// re-sorts the turn order.
rt::Task<> change_targets(UnitRef self, StatChange change) {
  // Both parameters are taken by value because the callers pass temporaries that are gone before
  // the coroutine resumes from its first wait.
  BattleScene* battle = battle_of(self);
  if (!battle || !check_if_targets_alive(*battle)) co_return;
  co_await rt::wait(0.4);
  battle = battle_of(self);
  if (!battle) co_return;
  for (std::size_t i = 0; i < battle->current_target_unit()->size(); ++i) {
    const UnitRef target = (*battle->current_target_unit())[i];
    // Only protection is asked for here. The check for a live target was made once for the whole
    // group, before the wait.
    if (target && !unit_protected(*target)) apply_change(*target, change);
  }
  co_await rt::wait(0.65);
  battle = battle_of(self);
  if (!battle) co_return;
  hide_target_names(*battle);
  if (change.stat != Stat::speed) co_return;
  battle->sort_by_speed();
  co_await rt::wait(0.15);
}

// Changes a stat of the user whatever became of the targets.
rt::Task<> change_user(UnitRef self, StatChange change) {
  if (!self) co_return;
  // The stat changes before the first wait, so it holds even if the battle ends during the pause;
  // only the banner and the re-sort are then left out.
  apply_change(*self, change);
  co_await rt::wait(0.5);
  BattleScene* battle = battle_of(self);
  if (!battle) co_return;
  hide_name(*self);
  if (change.stat == Stat::speed) battle->sort_by_speed();
  co_await rt::wait(0.15);
}

// ---------------------------------------------------------------- points, recoil, splash
// The first target loses one point of `kind` once the hit has reached a live target.
rt::Task<> drain_point(UnitRef self, PointKind kind, std::string text) {
  co_await rt::wait(0.9);
  BattleScene* battle = battle_of(self);
  // Checked after the opening wait, so a target that falls during it still counts as fallen. The
  // targets must be known to exist before front() is called.
  if (!battle || !check_if_targets_alive(*battle)) co_return;
  const UnitRef first = battle->current_target_unit()->front();
  if (first) {
    show_name(*first, text);
    rt::start(first.get(), battle->spend_point(first, kind, 1));
    first->flash("mod_def", true);
  }
  co_await rt::wait(0.8);
  battle = battle_of(self);
  if (battle) hide_target_names(*battle);
}

rt::Task<> recoil(UnitRef self, double share) {
  BattleScene* battle = battle_of(self);
  // A user that has already fallen takes no recoil and causes no pause. The share is of the
  // maximum, not of the current HP: 0.18 of 200 costs 36 even at 50 HP left.
  if (!battle || self->cur_hp < 1) co_return;
  const DamageTriple damage{share_of(share, self->max_hp()), Colour::none, 1};
  rt::start(battle, battle->suffer_damage(self, damage));
  co_await rt::wait(0.65);
}

// Bare damage of `power` onto the neighbours of each target in turn; a target standing alone
// ends it at once.
rt::Task<> splash(UnitRef self, int power) {
  for (std::size_t i = 0;; ++i) {
    BattleScene* battle = battle_of(self);
    if (!battle) co_return;
    if (i >= battle->current_target_unit()->size()) break;
    const UnitRef target = (*battle->current_target_unit())[i];
    if (!target) continue;
    // The neighbours are collected before the wait, so each reference is tested again before it is
    // hit. A unit standing next to two targets is in both lists and takes damage twice.
    const UnitNodes near = neighbours_of(*battle, *self, *target);
    if (near.empty()) co_return;
    co_await rt::wait(0.1);
    battle = battle_of(self);
    if (!battle) co_return;
    // The splash carries the colour of the user's selected move, but its own power;
    // calculate_damage then works out the result for each neighbour separately.
    const PartialMove hit{power, selected_record(*self).color};
    for (const UnitRef& unit : near) {
      if (!unit) continue;
      const DamageTriple damage = battle->calculate_damage(hit, *self, *unit);
      rt::start(battle, battle->suffer_damage(unit, damage));
    }
  }
  co_await rt::wait(0.65);
}

// ---------------------------------------------------------------- heals
bool stands_in_front_row(BattleScene& battle, const UnitRef& unit) {
  const TeamSlots& own = battle.own_team(*unit);
  // Goes by the place in the side's array, whose first three entries are the front row; the end of
  // that range means the unit was not found there.
  return std::find(own.begin(), own.begin() + 3, unit) != own.begin() + 3;
}

rt::Task<> heal_self(UnitRef self, double share, bool front_row_only) {
  BattleScene* battle = battle_of(self);
  // At full HP the effect ends without a heal or a pause. Otherwise the amount is a share of the
  // maximum, however little is missing.
  if (!battle || self->cur_hp >= self->max_hp()) co_return;
  if (front_row_only && !stands_in_front_row(*battle, self)) co_return;
  rt::start(self.get(), unit_heal(self, share_of(share, self->max_hp())));
  co_await rt::wait(0.65);
}

}  // namespace

rt::Task<> splash_burn_10(UnitScene& unit) {
  const UnitRef self(&unit);
  for (std::size_t i = 0;; ++i) {
    BattleScene* battle = battle_of(self);
    if (!battle || i >= battle->current_target_unit()->size()) co_return;
    const UnitRef target = (*battle->current_target_unit())[i];
    if (!target) continue;
    UnitNodes near = neighbours_of(*battle, *self, *target);
    if (near.empty()) co_return;
    // Awaited, unlike the hits in splash, so the burns of one target's neighbours finish before
    // the next target is looked at. That is why the battle and the target list are read afresh in
    // each round.
    co_await battle->apply_burn(std::move(near), 10);
  }
}

rt::Task<> lower_speed_10(UnitScene& unit) {
  return change_targets(&unit, {Stat::speed, -10, "Speed Down", "mod_speed"});
}
rt::Task<> lower_speed_20(UnitScene& unit) {
  return change_targets(&unit, {Stat::speed, -20, "Speed Down", "mod_speed"});
}
rt::Task<> lower_speed_40(UnitScene& unit) {
  return change_targets(&unit, {Stat::speed, -40, "Speed Down", "mod_speed"});
}
rt::Task<> lower_def_20(UnitScene& unit) {
  return change_targets(&unit, {Stat::defense, -0.2, "Defense Down", "mod_def"});
}

rt::Task<> gain_speed_10(UnitScene& unit) {
  return change_user(&unit, {Stat::speed, 10, "Speed Up", "mod_speed"});
}
rt::Task<> user_lose_speed_10(UnitScene& unit) {
  return change_user(&unit, {Stat::speed, -10, "Speed Down", "mod_speed"});
}
rt::Task<> user_gains_defense_10(UnitScene& unit) {
  return change_user(&unit, {Stat::defense, 0.1, "Defense Up", "mod_def"});
}
rt::Task<> user_lose_defense_20(UnitScene& unit) {
  return change_user(&unit, {Stat::defense, -0.2, "Defense Down", "mod_def"});
}
rt::Task<> user_gains_attack_10(UnitScene& unit) {
  return change_user(&unit, {Stat::power, 10, "Attack Up", "mod_atk"});
}
rt::Task<> harden(UnitScene& unit) {
  return change_user(&unit, {Stat::defense, 0.2, "", "mod_def"});
}

rt::Task<> nullify_target_defense(UnitScene& unit) {
  BattleScene* battle = battle_of(unit);
  if (!battle) co_return;
  for (std::size_t i = 0; i < battle->current_target_unit()->size(); ++i) {
    const UnitRef target = (*battle->current_target_unit())[i];
    if (!target || unit_protected(*target)) continue;
    target->flash("mod_def", true);
    // Sets the value instead of adding to it, so raised and lowered defense both end at 1.0: 1.4
    // comes down and 0.8 goes up.
    target->defense = 1.0;
  }
}

rt::Task<> nullify_protect(UnitScene& unit) {
  BattleScene* battle = battle_of(unit);
  if (!battle) co_return;
  // One copy of the list serves the test, the loop and the delayed hide, so all three work on the
  // same units.
  const UnitNodes targets = *battle->current_target_unit();
  const auto guarding = [](const UnitRef& target) {
    return target && target->recorded_data.protect > 0;
  };
  // Without a guard to break there is no banner, so no hide is started either.
  if (std::none_of(targets.begin(), targets.end(), guarding)) co_return;
  for (const UnitRef& target : targets) {
    if (!guarding(target)) continue;
    target->recorded_data.protect = 0.0;
    show_name(*target, "Guard Broken");
  }
  rt::start(battle, delayed_hide_action_name(targets));
}

rt::Task<> target_lose_1_ap(UnitScene& unit) {
  return drain_point(&unit, PointKind::ap, "AP Down");
}
rt::Task<> target_lose_1_pp(UnitScene& unit) {
  return drain_point(&unit, PointKind::pp, "PP Down");
}

rt::Task<> recoil_15(UnitScene& unit) {
  return recoil(&unit, 0.10);
}
rt::Task<> recoil_25(UnitScene& unit) {
  return recoil(&unit, 0.18);
}
rt::Task<> recoil_100(UnitScene& unit) {
  return recoil(&unit, 1.0);
}

rt::Task<> splash_25(UnitScene& unit) {
  return splash(&unit, 10);
}
rt::Task<> splash_30(UnitScene& unit) {
  return splash(&unit, 20);
}

rt::Task<> heal_8pc(UnitScene& unit) {
  return heal_self(&unit, 0.08, false);
}
rt::Task<> heal_10pc(UnitScene& unit) {
  return heal_self(&unit, 0.10, false);
}
rt::Task<> heal_15pc(UnitScene& unit) {
  return heal_self(&unit, 0.15, false);
}
rt::Task<> heal_20pc(UnitScene& unit) {
  return heal_self(&unit, 0.20, false);
}
rt::Task<> heal_25pc(UnitScene& unit) {
  return heal_self(&unit, 0.25, false);
}
rt::Task<> heal_30pc(UnitScene& unit) {
  return heal_self(&unit, 0.30, false);
}
rt::Task<> heal_40pc(UnitScene& unit) {
  return heal_self(&unit, 0.40, false);
}
rt::Task<> heal_50pc(UnitScene& unit) {
  return heal_self(&unit, 0.50, false);
}
rt::Task<> heal_70pc(UnitScene& unit) {
  return heal_self(&unit, 0.70, false);
}
rt::Task<> frontrow_heal_30pc(UnitScene& unit) {
  return heal_self(&unit, 0.25, true);
}
rt::Task<> frontrow_heal_20pc(UnitScene& unit) {
  return heal_self(&unit, 0.15, true);
}

rt::Task<> target_heal_40pc(UnitScene& unit) {
  BattleScene* battle = battle_of(unit);
  if (!battle) co_return;
  for (std::size_t i = 0; i < battle->current_target_unit()->size(); ++i) {
    const UnitRef target = (*battle->current_target_unit())[i];
    // Each heal is measured by the target's own maximum: 150 gives 60. All are started together
    // and share the single pause after the loop.
    if (target) rt::start(target.get(), unit_heal(target, share_of(0.4, target->max_hp())));
  }
  co_await rt::wait(0.65);
}

}  // namespace game::effects
