/*
 * Holds two kinds of effect. The short ones write to the battle's damage_flat or damage_mod or to
 * the user's temp_power and so act through a hit, except extra_turn_on_kill(), which looks at the
 * targets' health and grants another turn. The three staged attacks gather user, battle and
 * targets in a Stage, then run the movement, the hit and the battle's trigger steps themselves,
 * each in its own order. After a wait they test on_field() before touching user or battle again.
 */
#include "game/moves/damage_effects.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "game/battle/battle_scene.h"
#include "game/battle/unit_scene.h"
#include "game/moves/toolkit.h"
#include "runtime/core/wait.h"

namespace game::effects {
namespace {

// Drawing order of a unit staging its own attack above the others.
constexpr int raised_z = 2;

// Refers to the battle's own list; sequences that wait keep the TargetList in their Stage instead.
const UnitNodes& targets_of(const BattleScene& battle) {
  return *battle.current_target_unit();
}

// Null both for an empty list and for a front entry whose unit is gone.
UnitScene* first_target(const BattleScene& battle) {
  const UnitNodes& targets = targets_of(battle);
  return targets.empty() ? nullptr : targets.front().get();
}

// Empty entries are skipped, so `test` gets an existing unit; without targets the result is false.
bool any_target(const BattleScene& battle, const std::function<bool(const UnitScene&)>& test) {
  const UnitNodes& targets = targets_of(battle);
  return std::any_of(targets.begin(), targets.end(),
                     [&test](const UnitRef& ref) { return ref && test(*ref); });
}

// The doubling modifiers: the user's power counts twice in the hit for the rest of the turn.
void double_power(UnitScene& user) {
  user.flash("mod_atk");
  // Added, not assigned, so a bonus already in temp_power is kept.
  user.temp_power += user.power();
}

// -1 when the unit's enemies stand to its left (the player's side), +1 otherwise.
double toward_enemy(const UnitScene& unit) {
  return unit.team == 1 ? -1.0 : 1.0;
}

// The name pops up once more over the user, and starts going again at once.
void flash_name(UnitScene& user, std::string text) {
  show_name(user, std::move(text));
  hide_name(user);
}

// Slides the user's sprite over the target's: its sprite offset, 60 px further toward the
// user's enemies.
void lift_sprite_over(UnitScene& user, const UnitScene& target, double seconds) {
  const rt::Vec2 offset = target.sprite_holder()->position;
  // For a user of team 1 and a target's sprite offset of (10, -5), the goal is (-50, -5).
  slide_to(*user.sprite_holder(), {offset.x + 60 * toward_enemy(user), offset.y}, seconds);
}

void play_if_present(const UnitRef& unit, const char* name, bool backwards) {
  if (!unit) return;
  if (backwards)
    unit->play_backwards(name);
  else
    unit->play(name);
}

// The staged hit lands while the sequence goes on; the battle owns it, so it runs to its end
// even when the user falls meanwhile.
void start_hit(BattleScene& battle, UnitRef user) {
  rt::start(&battle, battle.deal_damage(user));
}

// A missing unit counts as fallen, and so does one still present with health below 1.
bool fallen(const UnitRef& user) {
  return !user || user->cur_hp < 1;
}

// Holds what a staged sequence needs across its waits; `on_field()` after each one.
struct Stage {
  UnitRef user;
  rt::Ref<BattleScene> battle;
  // Kept from the start, so the trigger calls before and after the hit get the same list.
  TargetList targets;
  UnitRef first;
  // The z_index to put back once the user is no longer raised.
  int rest_z = 0;

  // Also false for the empty Stage that begin_stage() returns without a battle, so the first test
  // of each sequence covers that case.
  bool on_field() const { return user && battle; }
};

// Steps shared by the three sequences: the name flashes up, the targets are kept.
Stage begin_stage(UnitScene& unit, const char* name) {
  Stage stage;
  BattleScene* battle = battle_of(unit);
  if (!battle) return stage;
  stage.user = UnitRef(&unit);
  stage.battle = rt::Ref<BattleScene>(battle);
  stage.targets = battle->current_target_unit();
  stage.first = UnitRef(first_target(*battle));
  stage.rest_z = unit.z_index;
  flash_name(unit, name);
  return stage;
}

}  // namespace

// Adds the share of health the user has left, times 100: 150 of 200 gives 75, full health 100.
rt::Task<> bonus_damage_user_low_hp(UnitScene& unit) {
  if (BattleScene* battle = battle_of(unit))
    battle->damage_flat += 100 * unit.cur_hp / unit.max_hp();
  co_return;
}

rt::Task<> bonus_dmg_cur_hp_50(UnitScene& unit) {
  BattleScene* battle = battle_of(unit);
  if (!battle) co_return;
  // Only the first target counts: at 80 health it adds 40. std::round takes an exact half away
  // from zero.
  if (const UnitScene* target = first_target(*battle))
    battle->damage_flat += std::round(target->cur_hp / 2);
}

rt::Task<> night_shade(UnitScene& unit) {
  BattleScene* battle = battle_of(unit);
  if (!battle) co_return;
  if (const UnitScene* target = first_target(*battle))
    battle->damage_mod += 0.4 * (target->rarity - 1);
}

rt::Task<> gyro_ball(UnitScene& unit) {
  if (BattleScene* battle = battle_of(unit))
    battle->damage_flat -= 120 * std::trunc(unit.speed / 100);
  co_return;
}

rt::Task<> hex(UnitScene& unit) {
  BattleScene* battle = battle_of(unit);
  if (!battle || !any_target(*battle, [](const UnitScene& t) { return t.burn_amount > 0; }))
    co_return;
  unit.flash("mod_atk");
  // Added once, however many of the targets burn.
  battle->damage_mod += 1;
}

rt::Task<> double_dmg_less_30_speed(UnitScene& unit) {
  BattleScene* battle = battle_of(unit);
  // The comparison is strict: for a user with speed 100 the limit is 69, so a target at 68
  // qualifies and one at 69 does not.
  const double limit = unit.speed - 31;
  if (battle && any_target(*battle, [limit](const UnitScene& t) { return t.speed < limit; }))
    double_power(unit);
  co_return;
}

rt::Task<> double_dmg_less_50pc_hp(UnitScene& unit) {
  BattleScene* battle = battle_of(unit);
  // Exactly half counts, so 50 of 100 doubles. One such target is enough, and the power is doubled
  // once.
  if (battle && any_target(*battle, [](const UnitScene& t) { return t.cur_hp <= t.max_hp() / 2; }))
    double_power(unit);
  co_return;
}

rt::Task<> double_damage_to_blue(UnitScene& unit) {
  BattleScene* battle = battle_of(unit);
  // Looks at the first target alone, unlike the any_target() tests above.
  const UnitScene* target = battle ? first_target(*battle) : nullptr;
  if (target && target->color == Colour::blue) double_power(unit);
  co_return;
}

rt::Task<> extra_turn_on_kill(UnitScene& unit) {
  BattleScene* battle = battle_of(unit);
  // Tests health below 1, so it finds a kill only after the hit has lowered the target's health.
  if (!battle || !any_target(*battle, [](const UnitScene& t) { return t.cur_hp < 1; })) co_return;
  UnitRef self(&unit);
  // The turn is given back before the wait, so it does not depend on the name display finishing.
  unit.played_turn = false;
  unit.recorded_data.extra_turn += 1;
  show_name(unit, "Extra Turn");
  unit.flash("mod_atk");
  co_await rt::wait(0.5);
  if (!self) co_return;
  rt::start(self.get(), delayed_hide_action_name({self}));
}

rt::Task<> seismic_toss(UnitScene& unit) {
  Stage s = begin_stage(unit, "Seismic Toss");
  if (!s.on_field()) co_return;
  co_await s.battle->unit_approach(s.user, Approach::run, false);
  if (!s.on_field()) co_return;
  co_await s.battle->trigger_before_attack_effects(s.user, s.targets);
  // The effects just run can fell the user while it is still on the field, hence the extra
  // fallen() test before the throw begins.
  if (!s.on_field() || fallen(s.user)) co_return;
  s.user->z_index = raised_z;
  if (s.first) lift_sprite_over(*s.user, *s.first, 0.1);
  co_await rt::wait(0.2);
  if (!s.on_field()) co_return;
  play_if_present(s.user, "ot_fly_charge", false);
  play_if_present(s.first, "ot_fly_charge", false);
  co_await rt::wait(1.0);
  if (!s.on_field()) co_return;
  play_if_present(s.user, "ot_fly_charge", true);
  play_if_present(s.first, "ot_fly_charge", true);
  co_await rt::wait(0.7);
  if (!s.on_field()) co_return;
  start_hit(*s.battle, s.user);
  co_await s.battle->trigger_after_attack_effects(s.user, s.targets);
  if (!s.on_field() || fallen(s.user)) co_return;
  co_await rt::wait(0.2);
  if (!s.on_field()) co_return;
  // The goal is the target's sprite offset without the 60 px of lift_sprite_over(), or (0, 0) when
  // the target is gone.
  const rt::Vec2 rest = s.first ? s.first->sprite_holder()->position : rt::Vec2{};
  slide_to(*s.user->sprite_holder(), rest, 0.2);
  co_await rt::wait(0.6);
  if (!s.on_field()) co_return;
  s.user->z_index = s.rest_z;
  co_await s.battle->unit_retreat(s.user, Retreat::run);
  if (!s.on_field()) co_return;
  co_await s.battle->trigger_after_retreat_effects(s.user, s.targets);
}

// The target comes down first, 0.8 s after the rise, and the user only once the hit has started
// 0.5 s later. The after-attack effects wait until the retreat is over, whereas seismic_toss()
// runs them before it.
rt::Task<> sky_drop(UnitScene& unit) {
  Stage s = begin_stage(unit, "Sky Drop");
  if (!s.on_field()) co_return;
  co_await s.battle->unit_approach(s.user, Approach::run, false);
  if (!s.on_field()) co_return;
  co_await s.battle->trigger_before_attack_effects(s.user, s.targets);
  if (!s.on_field()) co_return;
  s.user->z_index = raised_z;
  if (s.first) lift_sprite_over(*s.user, *s.first, 0.1);
  play_if_present(s.user, "ot_fly_charge", false);
  play_if_present(s.first, "ot_fly_charge", false);
  co_await rt::wait(0.8);
  if (!s.on_field()) co_return;
  play_if_present(s.first, "ot_fly_charge", true);
  co_await rt::wait(0.5);
  if (!s.on_field()) co_return;
  start_hit(*s.battle, s.user);
  slide_to(*s.user->sprite_holder(), {0, 0}, 0.3);
  s.user->play_backwards("ot_fly_charge");
  s.user->z_index = s.rest_z;
  co_await s.battle->unit_retreat(s.user, Retreat::run);
  if (!s.on_field()) co_return;
  co_await rt::wait(0.2);
  if (!s.on_field()) co_return;
  co_await s.battle->trigger_after_attack_effects(s.user, s.targets);
  if (!s.on_field()) co_return;
  co_await s.battle->trigger_after_retreat_effects(s.user, s.targets);
}

// Moves the whole unit instead of its sprite holder, and times the hit by the landing animation
// instead of a fixed wait.
rt::Task<> bounce(UnitScene& unit) {
  Stage s = begin_stage(unit, "Bounce");
  if (!s.on_field()) co_return;
  s.user->z_index = raised_z;
  s.user->play("ot_fly_charge");
  co_await rt::wait(0.35);
  if (!s.on_field()) co_return;
  if (s.first) {
    const rt::Vec2 spot = s.first->position;
    // The user lands 40 px short of the target, on its own side: for team 1 and a target at x =
    // 200 the goal is 240.
    slide_to(*s.user, {spot.x - 40 * toward_enemy(*s.user), spot.y}, 0.6, rt::Transition::sine);
  }
  co_await rt::wait(0.26);
  if (!s.on_field()) co_return;
  // Cleared before the animation starts; a signal left over from earlier would end the poll at
  // once.
  s.user->signal_attack = false;
  s.user->play_backwards("ot_fly_charge");
  UnitRef user = s.user;
  // Holds its own UnitRef and also ends the wait when the user is gone. The poll's result is not
  // used, so after the timeout the hit starts as if the signal had come.
  std::function<bool()> landed = [user] { return !user || user->signal_attack; };
  co_await rt::poll_until(landed, 0.01, UnitScene::animation_timeout);
  if (!s.on_field()) co_return;
  start_hit(*s.battle, s.user);
  co_await rt::wait(0.4);
  if (!s.on_field()) co_return;
  const rt::Vec2 at = s.user->position;
  // Steps 60 px back from the enemy while the after-attack effects run: team 1 goes from 240 to
  // 300.
  slide_to(*s.user, {at.x - 60 * toward_enemy(*s.user), at.y}, 0.3, rt::Transition::sine);
  co_await s.battle->trigger_after_attack_effects(s.user, s.targets);
  if (!s.on_field()) co_return;
  co_await s.battle->unit_retreat(s.user, Retreat::run);
  if (!s.on_field()) co_return;
  s.user->z_index = s.rest_z;
  co_await s.battle->trigger_after_retreat_effects(s.user, s.targets);
}

}  // namespace game::effects
