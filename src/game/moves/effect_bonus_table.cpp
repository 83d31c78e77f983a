// The computer player's bonus rows: per effect, what its result is worth to the user, in the
// same units as the damage an option is expected to deal.
#include "game/moves/effect_bonus_table.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string_view>

#include "game/battle/battle_scene.h"
#include "game/battle/unit_scene.h"
#include "game/moves/basic_effects.h"
#include "game/moves/copy_protect_effects.h"
#include "game/moves/damage_effects.h"
#include "game/moves/multi_turn_effects.h"
#include "game/moves/row_turn_effects.h"
#include "game/moves/side_effects.h"
#include "game/moves/toolkit.h"

namespace game {
namespace {

// Strict comparison: a unit at exactly the share does not count as below it, so 60 of 100 hp fails
// a share of 0.6.
bool below_share(const UnitScene& unit, double share) {
  return unit.cur_hp < unit.max_hp() * share;
}

// The units next to the target on its own side.
UnitNodes neighbours(const BonusContext& c) {
  // Slots count from 1 and the team array from 0, hence slot - 1 on each lookup; empty slots are
  // left out, so the size of the result is the number of units actually there.
  const TeamSlots& side = c.battle.own_team(c.target);
  UnitNodes units;
  for (int slot : adjacent_slots(c.target.team_slot()))
    if (side[slot - 1]) units.push_back(side[slot - 1]);
  return units;
}

bool slot_empty(const BonusContext& c, int slot) {
  return !c.battle.own_team(c.target)[slot - 1];
}

// Each rule from here on takes the value b and returns its replacement, handing b back unchanged
// when its condition fails. The charges of fly, dig and shadow force set dodges to 99, so this
// marks down hits on a unit that is off the field.
double hit_dodger(const BonusContext& c, double b) {
  return c.target.recorded_data.dodges > 90 ? b - 300 : b;
}
// With factor 0.15 and a max_hp of 215, 32.25 rounds to 32 and b grows by 32.
double burn_share(const BonusContext& c, double b) {
  return b + std::round(c.target.max_hp() * c.factor);
}
// The target's own max_hp stands in for that of its neighbours: at 200 max_hp with two neighbours,
// b grows by 2 x 20 = 40.
double splash_burn(const BonusContext& c, double b) {
  return b + static_cast<double>(neighbours(c).size()) * std::round(c.target.max_hp() * 0.1);
}
// Splash damage is estimated as a bare hit of `factor` power on the target, once per neighbour.
double splash_hit(const BonusContext& c, double b) {
  const PartialMove splash{static_cast<int>(c.factor), c.move.color};
  const int amount = c.battle.calculate_damage(splash, c.unit, c.target).amount;
  return b + static_cast<double>(neighbours(c).size()) * amount;
}
// Counts the temporary change too: speed 60 with temp_speed -20 gives 40, which earns nothing.
double slow_down(const BonusContext& c, double b) {
  return c.target.speed + c.target.temp_speed > 50 ? b + 99 : b;
}
// Unlike the splash estimate, the full move is worked out against each neighbour itself.
double chain_hits(const BonusContext& c, double b) {
  for (const UnitRef& next : neighbours(c))
    b += c.battle.calculate_damage(c.move, c.unit, *next).amount;
  return b;
}
// Adding c.damage once more values the hit double. For a user of speed 100, a target at 68
// qualifies and one at 69 does not.
double faster_than_target(const BonusContext& c, double b) {
  return c.target.speed < c.unit.speed - 31 ? b + c.damage : b;
}
double target_at_half(const BonusContext& c, double b) {
  return c.target.cur_hp <= c.target.max_hp() / 2 ? b + c.damage : b;
}
// Rarity 1 adds nothing, rarity 4 adds 120.
double rarity_hit(const BonusContext& c, double b) {
  return b + 40.0 * (c.target.rarity - 1);
}
double rolling(const BonusContext& c, double b) {
  return b + 15 * c.unit.recorded_data.rollout;
}
double half_target_hp(const BonusContext& c, double b) {
  return b + c.target.cur_hp * 0.5;
}
// The factor is the number of extra hits: 2 with a damage of 80 adds 160.
double repeated_hits(const BonusContext& c, double b) {
  return b + c.factor * c.damage;
}
double pull_forward(const BonusContext& c, double b) {
  const int slot = c.target.team_slot();
  // The range test must come first: it keeps slot - 3 within 1 to 3, so the lookup never indexes
  // below the array. A target in slot 5 earns the bonus only while slot 2 is empty.
  return slot >= 4 && slot <= 6 && slot_empty(c, slot - 3) ? b + 50 : b;
}
double push_back(const BonusContext& c, double b) {
  const int slot = c.target.team_slot();
  // The mirror case: slots 1 to 3 look at the slot three further on, which stays within 4 to 6.
  return slot >= 1 && slot <= 3 && slot_empty(c, slot + 3) ? b + 50 : b;
}
// The sum is large enough to outweigh ordinary damage figures and the 9999999 of guarding. Here
// exactly 60% still counts as low.
double heal_when_low(const BonusContext& c, double b) {
  return c.unit.cur_hp <= c.unit.max_hp() * 0.6 ? b + 99999999 : b;
}
double always_first(const BonusContext&, double b) {
  return b + 99999999;
}
double soften(const BonusContext& c, double b) {
  return c.target.defense > 1 ? b + 100 : b;
}
bool copy_proof(const UnitScene& target, std::initializer_list<std::string_view> names) {
  return std::find(names.begin(), names.end(), target.unit_name) != names.end();
}
// The names must match unit_name exactly. For other targets, power 100, speed 80 and rarity 3 add
// 100 + 80 + 60 = 240.
double transform_into(const BonusContext& c, double b) {
  if (copy_proof(c.target, {"Morphel", "Pirra", "Daubet"})) b -= 9999;
  return b + c.target.power() + c.target.speed + 20.0 * c.target.rarity;
}
double sketch_from(const BonusContext& c, double b) {
  if (copy_proof(c.target, {"Daubet"})) b -= 9999;
  return b + c.target.rarity;
}
// Guarding pays in the front row, or with nobody in front; from behind a front-row ally only
// for the covering abilities. A unit that has guarded before barely wants to again.
double guard(const BonusContext& c, double b) {
  const bool guarded = c.unit.recorded_data.AI_protected;
  // Both results here replace b instead of adding to it, so whatever b held is dropped.
  if (!c.unit.in_back_row() || check_if_front_row_empty(c.battle.own_team(c.unit)))
    return guarded ? 10 : 9999999;
  const bool covers = c.unit.passive == "cover" || c.unit.passive == "wall";
  return covers && !guarded ? 9999999 : b;
}
// Same steps as the damage the effect takes off: speed 250 truncates to 2 and costs 240, speed 99
// costs nothing.
double speed_penalty(const BonusContext& c, double b) {
  return b - 120 * std::trunc(c.unit.speed / 100);
}
double break_guard(const BonusContext& c, double b) {
  return c.target.recorded_data.protect > 0 ? b + 9999999 : b;
}
double blue_target(const BonusContext& c, double b) {
  return c.target.color == Colour::blue ? b + c.damage : b;
}
double front_heal(const BonusContext& c, double b) {
  return !c.unit.in_back_row() && below_share(c.unit, 0.6) ? b + 50 : b;
}
double heal_target(const BonusContext& c, double b) {
  return below_share(c.target, 0.6) ? b + 100 : b;
}

}  // namespace

// Several effects share one rule and differ only in the third value, which the rule reads as
// c.factor. A row for burn_share, splash_hit or repeated_hits must therefore give one; the other
// rules do not read it.
std::vector<EffectBonus> effect_bonus_table() {
  using namespace effects;
  return {
      {deal_damage, hit_dodger},
      {add_burn_10, burn_share, 0.1},
      {add_burn_15, burn_share, 0.15},
      {add_burn_20, burn_share, 0.2},
      {add_burn_30, burn_share, 0.3},
      {add_burn_40, burn_share, 0.4},
      {splash_burn_10, splash_burn},
      {splash_25, splash_hit, 25},
      {splash_30, splash_hit, 40},
      {lower_speed_10, slow_down},
      {lower_speed_20, slow_down},
      {lower_speed_40, slow_down},
      {chain, chain_hits},
      {double_dmg_less_30_speed, faster_than_target},
      {double_dmg_less_50pc_hp, target_at_half},
      {night_shade, rarity_hit},
      {rollout_count, rolling},
      {bonus_dmg_cur_hp_50, half_target_hp},
      {add_atk, repeated_hits, 1},
      {add_2_atk, repeated_hits, 2},
      {add_comet_atk, repeated_hits, 3},
      {pull, pull_forward},
      {shove, push_back},
      {vice_grip, push_back},
      {heal_50pc, heal_when_low},
      {wish_charge, heal_when_low},
      {harden, always_first},
      {splash, always_first},
      {metronome, always_first},
      {lower_def_20, soften},
      {move_transform, transform_into},
      {protect, guard},
      {gyro_ball, speed_penalty},
      {sketch, sketch_from},
      {nullify_protect, break_guard},
      {double_damage_to_blue, blue_target},
      {frontrow_heal_30pc, front_heal},
      {target_heal_40pc, heal_target},
  };
}

}  // namespace game
