#include "game/moves/abilities/field_abilities.h"

#include <cmath>
#include <cstddef>
#include <numeric>
#include <string>
#include <vector>

#include "game/battle/battle_scene.h"
#include "game/battle/unit_scene.h"
#include "game/game.h"
#include "game/moves/move_catalogue.h"
#include "game/moves/row_turn_effects.h"
#include "game/moves/side_effects.h"
#include "game/moves/toolkit.h"
#include "runtime/anim/ease.h"
#include "runtime/core/wait.h"
#include "runtime/random/random.h"

namespace game::abilities {
namespace {

// Every ability here needs and pays the PP cost of its own record.
bool can_pay(const UnitScene& unit, const std::string& key) {
  return unit.pp >= Game::of(unit).moves.passive.at(key).cost;
}

std::size_t index_of(int team_slot) {
  return static_cast<std::size_t>(team_slot - 1);
}

int other_team(const UnitScene& unit) {
  return unit.team == 2 ? 1 : 2;
}

void resort(const UnitRef& unit) {
  if (BattleScene* battle = battle_of(unit)) battle->sort_by_speed();
}

// Plays an animation on the unit, backwards when asked, and waits for its end; false when the
// unit went away meanwhile.
rt::Task<bool> play_through(UnitRef unit, std::string animation, bool backwards) {
  if (!unit) co_return false;
  unit->play(animation, backwards ? -1.0 : 1.0, backwards);
  // A missing end only cuts the wait short.
  [[maybe_unused]] const bool ended = co_await unit->wait_animation_end();
  co_return static_cast<bool>(unit);
}

// ---------------------------------------------------------------- round-end damage
struct FieldDamage {
  const char* key;
  int amount;
  Colour color;
  bool scaled;  // the amount is multiplied by the chart entry; else only the affinity shows it
  const char* animation;
  bool to_hit_frame;  // waits for the animation's hit frame; else it plays while 0.4 s pass
};

constexpr FieldDamage kSpikes{"spikes", 7, Colour::none, false, "mt_sway", true};
constexpr FieldDamage kSandStream{"sand_stream", 15, Colour::red, true, "mt_sneeze", true};
constexpr FieldDamage kSandstorm{"sandstorm", 10, Colour::red, true, "mt_sneeze", true};
constexpr FieldDamage kHail{"hail", 10, Colour::blue, true, "mt_sneeze", true};
constexpr FieldDamage kVortaMist{"vorta_mist", 10, Colour::yellow, true, "mt_sneeze", true};
constexpr FieldDamage kNightmare{"nightmare", 12, Colour::none, false, "ot_charge", false};
constexpr FieldDamage kWhirlpool{"whirlpool", 5, Colour::blue, false, "mt_sneeze", true};

// The chart entry for the enemy's colour against the ability's colour (none is 1 for all).
DamageTriple damage_to(const UnitScene& enemy, const FieldDamage& field) {
  const double affinity = Game::of(enemy).vesl_types.affinity(enemy.color, field.color);
  const int amount =
      field.scaled ? static_cast<int>(std::lround(field.amount * affinity)) : field.amount;
  return {amount, field.color, affinity};
}

// Pays, plays the animation and starts one hit on every enemy, all landing together straight
// off their health; false when the ability did not fire.
rt::Task<bool> strike_every_enemy(UnitRef self, const FieldDamage* field) {
  if (!self || !can_pay(*self, field->key)) co_return false;
  co_await show_effect_name(self, field->key);
  if (!self) co_return false;
  if (field->to_hit_frame) {
    [[maybe_unused]] const bool hit = co_await anm_atk(self, field->animation);
  } else {
    self->play(field->animation);
    co_await rt::wait(0.4);
  }
  BattleScene* battle = battle_of(self);
  if (!battle) co_return false;
  // A copy, so units that fall meanwhile leave the battle's array without disturbing the walk.
  const TeamSlots enemies = battle->target_team(*self);
  for (const UnitRef& enemy : enemies) {
    if (enemy) rt::start(battle, battle->suffer_damage(enemy, damage_to(*enemy, *field)));
  }
  co_return true;
}

rt::Task<> round_end_damage(UnitRef self, const FieldDamage* field) {
  const bool fired = co_await strike_every_enemy(self, field);
  if (fired) co_await rt::wait(0.65);
}

// ---------------------------------------------------------------- stepping forward
bool front_slot_free(const TeamSlots& side, const UnitScene& unit) {
  return unit.in_back_row() && !side[index_of(unit.team_slot() - 3)];
}

// Moves a back-row unit one row forward at once: its side's array, its slot and its home point.
// The caller slides it there, or leaves it drawn where it stands.
void step_forward_in_place(TeamSlots& side, UnitScene& unit) {
  UnitRef& old_place = side[index_of(unit.team_slot())];
  if (old_place.get() == &unit) old_place = UnitRef();
  unit.set_team_slot(unit.team_slot() - 3);
  side[index_of(unit.team_slot())] = UnitRef(&unit);
  unit.home_coords = home_point(unit.team, unit.team_slot());
}

// ---------------------------------------------------------------- row switches of the owner
bool may_switch_back(const UnitScene& unit, const std::string& key) {
  return can_pay(unit, key) && !unit.in_back_row();
}

// ---------------------------------------------------------------- moving the others
// The units spook moves, in the order of the targets: each target still alive, then the
// occupant of its column partner's slot, alive or not. A unit may be listed twice.
UnitNodes spooked_units(BattleScene& battle, const UnitScene& owner) {
  const TeamSlots& side = battle.target_team(owner);
  const UnitNodes& targets = *battle.current_target_unit();
  UnitNodes listed;
  for (std::size_t i = 0; i < targets.size(); ++i) {
    const UnitRef target = targets[i];
    if (!target) continue;
    if (target->cur_hp > 0) listed.push_back(target);
    const int partner = column_partner_slot(target->team_slot());
    if (partner && side[index_of(partner)]) listed.push_back(side[index_of(partner)]);
  }
  return listed;
}

// Announces, shouts to the hit frame and pushes the front-row targets back; false when the owner
// went away.
rt::Task<bool> shout_back(UnitRef self, std::string key) {
  co_await show_effect_name(self, key);
  [[maybe_unused]] const bool hit = co_await anm_atk(self, "mt_shudder");
  if (!self) co_return false;
  co_await effects::shove(*self);
  co_await rt::wait(0.6);
  co_return static_cast<bool>(self);
}

// Every unit of a side takes the next number of a shuffled 1-6 as its slot and springs there;
// the side is rebuilt from the new slots.
void reseat_at_random(BattleScene& battle, int team, rt::Random& random) {
  std::vector<int> slots(6);
  std::iota(slots.begin(), slots.end(), 1);
  random.shuffle(slots);
  TeamSlots& side = side_of_team(battle, team);
  std::size_t next = 0;
  for (const UnitRef& unit : side) {
    if (unit) move_to_slot(*unit, slots[next++], 1.0, rt::Transition::back, rt::EaseType::out);
  }
  replace_side(battle, team, sort_team(side));
}

}  // namespace

// ---------------------------------------------------------------- round-end damage
rt::Task<> spikes(UnitScene& unit) {
  return round_end_damage(&unit, &kSpikes);
}
rt::Task<> sand_stream(UnitScene& unit) {
  return round_end_damage(&unit, &kSandStream);
}
rt::Task<> sandstorm(UnitScene& unit) {
  return round_end_damage(&unit, &kSandstorm);
}
rt::Task<> hail(UnitScene& unit) {
  return round_end_damage(&unit, &kHail);
}
rt::Task<> vorta_mist(UnitScene& unit) {
  return round_end_damage(&unit, &kVortaMist);
}
rt::Task<> nightmare(UnitScene& unit) {
  return round_end_damage(&unit, &kNightmare);
}

rt::Task<> whirlpool(UnitScene& unit) {
  const UnitRef self(&unit);
  const bool fired = co_await strike_every_enemy(self, &kWhirlpool);
  BattleScene* battle = battle_of(self);
  if (!fired || !battle) co_return;
  // The array keeps the old indexes until the slide has run; it is rebuilt even when the owner
  // is gone by then, since the enemies have moved all the same.
  const rt::Ref<BattleScene> field(battle);
  const int team = other_team(*self);
  for (const UnitRef& enemy : side_of_team(*battle, team)) {
    if (enemy)
      move_to_slot(*enemy, enemy->team_slot() % 6 + 1, 0.8, rt::Transition::back,
                   rt::EaseType::out);
  }
  co_await rt::wait(0.9);
  if (!field) co_return;
  replace_side(*field, team, sort_team(side_of_team(*field, team)));
  field->sort_by_speed();
  co_await rt::wait(0.65);
}

// ---------------------------------------------------------------- stepping forward
rt::Task<> magnet_pull(UnitScene& unit) {
  const UnitRef self(&unit);
  BattleScene* battle = battle_of(self);
  if (!battle || !can_pay(unit, "magnet_pull")) co_return;
  const TeamSlots& enemies = battle->target_team(unit);
  if (!enemies[3] && !enemies[4] && !enemies[5]) co_return;
  // Paid once anyone stands behind, even when nobody has room to come forward.
  co_await show_effect_name(self, "magnet_pull");
  co_await rt::wait(0.2);
  battle = battle_of(self);
  if (!battle) co_return;
  TeamSlots& side = battle->target_team(*self);
  for (std::size_t i = 3; i < 6; ++i) {
    const UnitRef enemy = side[i];
    if (!enemy || !front_slot_free(side, *enemy)) continue;
    step_forward_in_place(side, *enemy);
    slide_to(*enemy, enemy->home_coords, 1.4, rt::Transition::elastic, rt::EaseType::out);
  }
  battle->sort_by_speed();
  // A row move of the owner also hits the units that came forward.
  update_row_targets(*self);
  co_await rt::wait(1);
}

rt::Task<> step_up(UnitScene& unit) {
  const UnitRef self(&unit);
  BattleScene* battle = battle_of(self);
  if (!battle || !can_pay(unit, "step_up") || !front_slot_free(battle->own_team(unit), unit))
    co_return;
  co_await show_effect_name(self, "step_up");
  battle = battle_of(self);
  if (!battle) co_return;
  // No slide: the owner stands at its target now and walks to its new home when it retreats.
  step_forward_in_place(battle->own_team(*self), *self);
  battle->sort_by_speed();
}

// ---------------------------------------------------------------- row switches of the owner
rt::Task<> teleport(UnitScene& unit) {
  const UnitRef self(&unit);
  if (!may_switch_back(unit, "teleport")) co_return;
  co_await show_effect_name(self, "teleport");
  const bool vanished = co_await play_through(self, "ot_teleport", false);
  if (!vanished) co_return;
  co_await switch_with_unit_behind(self);
  // The turn order keeps its sequence until the next re-sort.
  [[maybe_unused]] const bool back = co_await play_through(self, "ot_teleport", true);
}

rt::Task<> volt_switch(UnitScene& unit) {
  const UnitRef self(&unit);
  if (!may_switch_back(unit, "volt_switch")) co_return;
  co_await show_effect_name(self, "volt_switch");
  const bool vanished = co_await play_through(self, "ot_teleport", false);
  if (!vanished) co_return;
  co_await switch_with_unit_behind(self);
  if (!self) co_return;
  self->play_backwards("ot_teleport");
  resort(self);
}

rt::Task<> u_turn(UnitScene& unit) {
  const UnitRef self(&unit);
  if (!may_switch_back(unit, "u-turn")) co_return;
  co_await show_effect_name(self, "u-turn");
  if (!self) co_return;
  self->play("ot_fly_charge");
  co_await rt::wait(0.6);
  BattleScene* battle = battle_of(self);
  if (!battle) co_return;
  rt::start(battle, switch_with_unit_behind(self));
  co_await rt::wait(0.1);
  if (!self) co_return;
  self->play_backwards("ot_fly_charge");
  // The moved units already carry their new slots; their side's array follows 0.22 s later.
  resort(self);
  [[maybe_unused]] const bool landed = co_await self->wait_animation_end();
}

rt::Task<> run_away(UnitScene& unit) {
  const UnitRef self(&unit);
  if (!may_switch_back(unit, "run_away")) co_return;
  co_await show_effect_name(self, "run_away");
  co_await switch_with_unit_behind(self);
  resort(self);
}

rt::Task<> mind_games(UnitScene& unit) {
  const UnitRef self(&unit);
  if (!can_pay(unit, "mind_games")) co_return;
  co_await show_effect_name(self, "mind_games");
  if (!self) co_return;
  if (self->in_back_row())
    co_await switch_with_unit_in_front(self);
  else
    co_await switch_with_unit_behind(self);
  resort(self);
}

// ---------------------------------------------------------------- moving the others
rt::Task<> spook(UnitScene& unit) {
  const UnitRef self(&unit);
  BattleScene* battle = battle_of(self);
  if (!battle || !can_pay(unit, "spook") || !check_if_targets_alive(*battle)) co_return;
  co_await show_effect_name(self, "spook");
  if (!self) co_return;
  self->play("ot_charge");
  co_await rt::wait(0.3);
  battle = battle_of(self);
  if (!battle) co_return;
  const UnitNodes scared = spooked_units(*battle, *self);
  for (const UnitRef& other : scared) {
    if (other) other->play("ot_spooked");
  }
  co_await rt::wait(0.3);
  battle = battle_of(self);
  if (!battle) co_return;
  // A unit listed twice changes row twice and ends where it began.
  for (const UnitRef& other : scared) {
    if (other) move_to_slot(*other, column_partner_slot(other->team_slot()), 0.3);
  }
  TeamSlots& side = battle->target_team(*self);
  side = sort_team(side);
  battle->sort_by_speed();
}

rt::Task<> trick(UnitScene& unit) {
  const UnitRef self(&unit);
  if (!can_pay(unit, "trick")) co_return;
  co_await show_effect_name(self, "trick");
  if (!self) co_return;
  co_await effects::invert_rows(*self);
  co_await rt::wait(0.65);
}

rt::Task<> roar(UnitScene& unit) {
  const UnitRef self(&unit);
  BattleScene* battle = battle_of(self);
  if (!battle || !can_pay(unit, "roar")) co_return;
  const UnitNodes& targets = *battle->current_target_unit();
  if (targets.empty() || !targets.front() || targets.front()->pp < 1) co_return;
  if (!check_if_targets_alive(*battle)) co_return;
  [[maybe_unused]] const bool done = co_await shout_back(self, "roar");
}

rt::Task<> noble_roar(UnitScene& unit) {
  const UnitRef self(&unit);
  if (!can_pay(unit, "noble_roar")) co_return;
  const bool shouted = co_await shout_back(self, "noble_roar");
  if (!shouted) co_return;
  co_await effects::user_gains_attack_10(*self);
}

rt::Task<> teeter_dance(UnitScene& unit) {
  const UnitRef self(&unit);
  if (!can_pay(unit, "teeter_dance")) co_return;
  co_await show_effect_name(self, "teeter_dance");
  [[maybe_unused]] const bool hit = co_await anm_atk(self, "ot_sing");
  BattleScene* battle = battle_of(self);
  if (!battle) co_return;
  rt::Random& random = Game::of(*self).random().game;
  reseat_at_random(*battle, other_team(*self), random);
  reseat_at_random(*battle, self->team, random);
  battle->sort_by_speed();
  co_await rt::wait(0.8);
}

AbilityRows field_ability_rows() {
  return {
      {"spikes", spikes, 2, "On round end: All enemies take 7 damage."},
      {"sand_stream", sand_stream, 3, "On round end: All enemies take 15 RED damage."},
      {"sandstorm", sandstorm, 3, "On round end: All enemies take 10 RED damage."},
      {"hail", hail, 3, "On round end: All enemies take 10 BLUE damage."},
      {"whirlpool", whirlpool, 3, "On round end: All enemies take 5 damage and rotate one slot."},
      {"vorta_mist", vorta_mist, 1, "On round end: All enemies take 10 YELLOW damage."},
      {"nightmare", nightmare, 3, "On round end: All enemies take 12 damage."},
      {"magnet_pull", magnet_pull, 3, "Before attacking: Pulls back-row enemies to the front row."},
      {"step_up", step_up, 2, "Before attacking: User steps up to the front row."},
      {"teleport", teleport, 2, "After attacking: User switches rows with the ally behind."},
      {"volt_switch", volt_switch, 2, "After attacking: User switches rows with the ally behind."},
      {"u-turn", u_turn, 2, "After attacking: User switches rows with the ally behind."},
      {"run_away", run_away, 2, "After being attacked: User switches rows with the ally behind."},
      {"mind_games", mind_games, 2, "On turn end: User switches rows with its column ally."},
      {"spook", spook, 2, "After attacking: Targets and their column allies switch rows."},
      {"trick", trick, 4, "On turn start: All enemies switch rows."},
      {"roar", roar, 3, "After attacking: Pushes front-row targets to the back row."},
      {"noble_roar", noble_roar, 2,
       "After attacking: Pushes front-row targets back. User gains 10 ATTACK."},
      {"teeter_dance", teeter_dance, 1, "On turn end: Every unit moves to a random slot."},
  };
}

}  // namespace game::abilities
