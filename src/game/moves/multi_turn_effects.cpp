#include "game/moves/multi_turn_effects.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <string>
#include <utility>

#include "game/battle/battle_scene.h"
#include "game/battle/unit_scene.h"
#include "game/moves/side_effects.h"
#include "game/moves/toolkit.h"
#include "runtime/anim/animation_player.h"
#include "runtime/anim/tween.h"
#include "runtime/core/wait.h"
#include "runtime/render/sprite.h"

namespace game::effects {
namespace {

constexpr double kHidden = 99;            // dodges of a unit off the field for its strike
constexpr double kDeathEffectsWait = 10;  // upper bound on waiting for a target's death effects

// The targets of the charge that are still on the field (dead ones included).
UnitNodes remembered_targets(const UnitScene& unit) {
  UnitNodes targets;
  if (const UnitRefs* memory = unit.recorded_data.get<UnitRefs>("target_memory"))
    std::copy_if(memory->begin(), memory->end(), std::back_inserter(targets),
                 [](const UnitRef& t) { return static_cast<bool>(t); });
  return targets;
}

void remember_targets(UnitScene& unit, const BattleScene& battle) {
  unit.recorded_data.set("target_memory", UnitRefs(*battle.current_target_unit()));
}

void set_sprite_shown(UnitScene& unit, bool shown) {
  if (rt::Node2D* holder = unit.sprite_holder()) holder->set_visible(shown);
}

void set_animation_speed(UnitScene& unit, double speed) {
  if (rt::AnimationPlayer* player = unit.player()) player->speed_scale = speed;
}

// Files the strike for the round end and remembers the targets it will hit.
void file_strike(UnitScene& unit, BattleScene& battle, Effect strike) {
  battle.effects_in_play.add(Phase::on_round_end, &unit, strike);
  remember_targets(unit, battle);
}

// ------------------------------------------------------------------ standard two-turn moves

struct StandardCharge {
  Effect strike;
  const char* text;
  bool hide_at_once;  // the text goes at once and the 0.4 s before it is skipped
};

rt::Task<> standard_charge(UnitRef self, StandardCharge charge) {
  BattleScene* battle = battle_of(self);
  if (!battle) co_return;
  file_strike(*self, *battle, charge.strike);
  self->play("ot_charge");
  show_name(*self, charge.text);
  co_await battle->spend_point(self, PointKind::ap, battle->selected_move(*self).cost);
  if (!self) co_return;
  if (!charge.hide_at_once) {
    co_await rt::wait(0.4);
    if (!self) co_return;
  }
  hide_name(*self);
  co_await rt::wait(0.4);
}

// The round-end half: the hidden record `key` performed as a full action on the remembered
// targets, with the unit named as the out-of-turn actor meanwhile.
rt::Task<> standard_strike(UnitRef self, Effect strike, std::string key) {
  BattleScene* battle = battle_of(self);
  if (!battle) co_return;
  battle->set_current_target_unit(remembered_targets(*self));
  battle->effects_in_play.remove(Phase::on_round_end, self.get(), strike);
  if (!check_if_targets_alive(*battle)) co_return;
  const std::string kept = self->selected_attack;
  self->selected_attack = key;
  battle->current_delayed_actor = self;
  co_await battle->unit_action(self, battle->current_target_unit());
  if (!self) co_return;
  self->recorded_data.set("target_memory", UnitRefs{});
  self->selected_attack = kept;
  if (BattleScene* now = battle_of(self)) now->current_delayed_actor = nullptr;
}

// ------------------------------------------------------------------ vanishing two-turn moves

rt::Task<> vanishing_charge(UnitRef self, Effect strike, std::string animation) {
  BattleScene* battle = battle_of(self);
  if (!battle) co_return;
  file_strike(*self, *battle, strike);
  hide_name(*self);
  self->play(animation);
  self->recorded_data.dodges = kHidden;
  co_await rt::wait(1.0);
  if (!self) co_return;
  set_sprite_shown(*self, false);
}

// How a vanishing strike differs between fly, dig and shadow force.
struct VanishingStrike {
  Effect strike;
  const char* key;
  const char* name;
  double name_time;          // the name stands this long before the unit moves
  bool hide_name_in_flight;  // else the name goes before the unit moves
  double short_of;           // the landing point lies this far short of the target
  double travel;             // seconds to the landing point
  double before_emerge;      // seconds after setting off until the unit comes out
  const char* emerge;        // played to its hit frame as the unit comes out
  bool emerge_backwards;
  double emerge_speed;  // animation speed while coming out
  bool shown_after_first_poll;
  double after_hit;  // seconds between starting the hit and backing off
  double after_backoff;
  bool wait_for_death_effects;  // a dying target's death effects finish before the retreat
  double before_retreat;
};

constexpr VanishingStrike kFly{.strike = fly_fire,
                               .key = "fly_fire",
                               .name = "Fly",
                               .name_time = 0.4,
                               .hide_name_in_flight = true,
                               .short_of = 40,
                               .travel = 0.6,
                               .before_emerge = 0.26,
                               .emerge = "ot_fly_charge",
                               .emerge_backwards = true,
                               .emerge_speed = 1,
                               .shown_after_first_poll = true,
                               .after_hit = 0.4,
                               .after_backoff = 0,
                               .wait_for_death_effects = true,
                               .before_retreat = 0};
constexpr VanishingStrike kDig{.strike = dig_fire,
                               .key = "dig_fire",
                               .name = "Dig",
                               .name_time = 0.8,
                               .hide_name_in_flight = false,
                               .short_of = 40,
                               .travel = 0.6,
                               .before_emerge = 0.6,
                               .emerge = "ot_dig",
                               .emerge_backwards = true,
                               .emerge_speed = 2,
                               .shown_after_first_poll = false,
                               .after_hit = 0.2,
                               .after_backoff = 0.6,
                               .wait_for_death_effects = false,
                               .before_retreat = 0};
constexpr VanishingStrike kShadowForce{.strike = shadow_force_fire,
                                       .key = "shadow_force_fire",
                                       .name = "Shadow Force",
                                       .name_time = 0.4,
                                       .hide_name_in_flight = true,
                                       .short_of = 90,
                                       .travel = 0.5,
                                       .before_emerge = 0.26,
                                       .emerge = "mt_shadow_force",
                                       .emerge_backwards = false,
                                       .emerge_speed = 1,
                                       .shown_after_first_poll = false,
                                       .after_hit = 0.5,
                                       .after_backoff = 0,
                                       .wait_for_death_effects = true,
                                       .before_retreat = 0.3};

// Forward is toward the other side: left for the player's units, right for the enemy's.
double forward(const UnitScene& unit) {
  return unit.team == 1 ? -1.0 : 1.0;
}

void glide(UnitScene& unit, rt::Vec2 to, double seconds) {
  auto tween = rt::create_tween(&unit);
  tween->tween_position(&unit, to, seconds).set_trans(rt::Transition::sine);
}

// Leaves the hiding place under the first remembered target (in place when it is gone).
rt::Task<> land_at_target(UnitRef self, const VanishingStrike* how) {
  BattleScene* battle = battle_of(self);
  if (!battle) co_return;
  const UnitNodes& targets = *battle->current_target_unit();
  const UnitRef target = targets.empty() ? UnitRef() : targets.front();
  const rt::Vec2 landing =
      target ? target->position - rt::Vec2{forward(*self) * how->short_of, 0} : self->position;
  show_name(*self, how->name);
  co_await rt::wait(how->name_time);
  if (!self) co_return;
  if (!how->hide_name_in_flight) hide_name(*self);
  glide(*self, landing, how->travel);
  co_await rt::wait(how->before_emerge);
  if (!self) co_return;
  if (how->hide_name_in_flight) hide_name(*self);
}

rt::Task<> emerge(UnitRef self, const VanishingStrike* how) {
  set_animation_speed(*self, how->emerge_speed);
  if (!how->shown_after_first_poll) set_sprite_shown(*self, true);
  self->signal_attack = false;
  self->play(how->emerge, how->emerge_backwards ? -1.0 : 1.0, how->emerge_backwards);
  co_await rt::wait(0.01);
  if (!self) co_return;
  set_sprite_shown(*self, true);
  std::function<bool()> hit = [self] { return !self || self->signal_attack; };
  co_await rt::poll_until(hit, 0.01, UnitScene::animation_timeout);
}

rt::Task<> hit_and_back_off(UnitRef self, const VanishingStrike* how) {
  BattleScene* battle = battle_of(self);
  if (!battle) co_return;
  rt::start(battle, battle->deal_damage(self));
  co_await rt::wait(how->after_hit);
  if (!self) co_return;
  set_animation_speed(*self, 1);
  glide(*self, self->position - rt::Vec2{forward(*self) * 60, 0}, 0.3);
  if (how->after_backoff > 0) co_await rt::wait(how->after_backoff);
}

rt::Task<> after_attack(UnitRef self, const VanishingStrike* how) {
  BattleScene* battle = battle_of(self);
  if (!battle) co_return;
  co_await battle->trigger_after_attack_effects(self, battle->current_target_unit());
  if (!self || !how->wait_for_death_effects) co_return;
  std::function<bool()> settled = [self] {
    BattleScene* now = battle_of(self);
    return !now || !now->effect_triggering;
  };
  co_await rt::poll_until(settled, 0.1, kDeathEffectsWait);
  if (!self || how->before_retreat <= 0) co_return;
  co_await rt::wait(how->before_retreat);
}

rt::Task<> go_home(UnitRef self) {
  BattleScene* battle = battle_of(self);
  if (!battle) co_return;
  co_await battle->unit_retreat(self, Retreat::run);
  if (!self) co_return;
  self->z_index = 1;
  if (BattleScene* now = battle_of(self))
    co_await now->trigger_after_retreat_effects(self, now->current_target_unit());
}

// The round-end half of fly, dig and shadow force. It checks no target: against a fallen one
// the unit still comes out at its spot and its hit finds nobody.
rt::Task<> vanishing_strike(UnitRef self, const VanishingStrike* how) {
  BattleScene* battle = battle_of(self);
  if (!battle) co_return;
  battle->effects_in_play.remove(Phase::on_round_end, self.get(), how->strike);
  // A second charge in one round files a second pair; the first strike used the targets.
  const UnitRefs* memory = self->recorded_data.get<UnitRefs>("target_memory");
  if (!memory || memory->empty()) co_return;
  self->recorded_data.dodges = 0.0;
  battle->set_current_target_unit(remembered_targets(*self));
  const std::string kept = self->selected_attack;
  battle->current_delayed_actor = self;
  self->selected_attack = how->key;
  self->z_index = 2;
  co_await land_at_target(self, how);
  if (!self) co_return;
  co_await emerge(self, how);
  if (!self) co_return;
  co_await hit_and_back_off(self, how);
  if (!self) co_return;
  co_await after_attack(self, how);
  if (!self) co_return;
  co_await go_home(self);
  if (!self) co_return;
  self->recorded_data.set("target_memory", UnitRefs{});
  self->selected_attack = kept;
  self->temp_speed -= 100;
  if (BattleScene* now = battle_of(self)) now->current_delayed_actor = nullptr;
}

// ------------------------------------------------------------------ multi-hit

struct MultiHit {
  Effect self_effect;  // taken out of the copy that the extra hits perform
  int extra_hits = 1;
  double speed = 0;           // animation speed from the start; 0 keeps it
  bool wait_running = true;   // let a running animation end first
  double lead_pause = 0;      // before the first extra hit, ahead of its target check
  double pause = 0;           // before every later extra hit (before the only one, motionless)
  int normal_speed_from = 0;  // from this extra hit (counted from 1) on, speed 1; 0 never
  bool motionless = false;    // the copy plays no motion, and 0.4 s follow the hit
  bool settle = false;        // at the end: let the animation end, then 0.4 s
};

constexpr MultiHit kAddAtk{.self_effect = add_atk};
constexpr MultiHit kAdd2Atk{
    .self_effect = add_2_atk, .extra_hits = 2, .speed = 2, .pause = 0.2, .settle = true};
constexpr MultiHit kComet{.self_effect = add_comet_atk,
                          .extra_hits = 3,
                          .speed = 3,
                          .lead_pause = 0.2,
                          .pause = 0.2,
                          .normal_speed_from = 3,
                          .settle = true};
constexpr MultiHit kSecondHit{
    .self_effect = second_hit, .wait_running = false, .pause = 0.4, .motionless = true};

bool any_target_alive(const BattleScene& battle) {
  const UnitNodes& targets = *battle.current_target_unit();
  return std::any_of(targets.begin(), targets.end(),
                     [](const UnitRef& t) { return t && is_alive(*t); });
}

// The move in use without the multi-hit effect: each run of it is one more ordinary hit.
MoveRecord extra_hit_record(const UnitScene& unit, const MultiHit* how) {
  MoveRecord copy = selected_record(unit);
  auto& fns = copy.effect;
  fns.erase(std::remove(fns.begin(), fns.end(), how->self_effect), fns.end());
  if (how->motionless) copy.motion = Motion::none;
  return copy;
}

// One extra hit unless every target has fallen; false when the sequence should stop.
rt::Task<bool> one_more_hit(UnitRef self, MoveRecord copy, double pause) {
  BattleScene* battle = battle_of(self);
  if (!battle || !any_target_alive(*battle)) co_return false;
  if (pause > 0) {
    co_await rt::wait(pause);
    battle = battle_of(self);
    if (!battle) co_return false;
  }
  co_await battle->execute_action(std::move(copy), self);
  co_return static_cast<bool>(self);
}

rt::Task<> settle(UnitRef self) {
  co_await self->wait_animation_end();
  if (!self) co_return;
  co_await rt::wait(0.4);
}

rt::Task<> multi_hit(UnitRef self, const MultiHit* how) {
  if (!battle_of(self)) co_return;
  if (how->speed > 0) set_animation_speed(*self, how->speed);
  if (how->wait_running) {
    co_await self->wait_animation_end();
    if (!self) co_return;
  }
  BattleScene* battle = battle_of(self);
  bool go_on = battle && check_if_targets_alive(*battle);
  if (go_on && how->lead_pause > 0) {
    co_await rt::wait(how->lead_pause);
    if (!self) co_return;
  }
  const MoveRecord copy = extra_hit_record(*self, how);
  for (int hit = 1; go_on && hit <= how->extra_hits; ++hit) {
    if (hit == how->normal_speed_from) set_animation_speed(*self, 1);
    const double pause = (hit > 1 || how->motionless) ? how->pause : 0;
    const bool landed = co_await one_more_hit(self, copy, pause);
    go_on = landed;
  }
  if (!self) co_return;
  set_animation_speed(*self, 1);
  if (go_on && how->settle) co_await settle(self);
  if (go_on && how->motionless) co_await rt::wait(0.4);
}

}  // namespace

rt::Task<> solar_beam_charge(UnitScene& unit) {
  return standard_charge(&unit, {solar_beam_fire, "Charging...", true});
}
rt::Task<> skull_bash_charge(UnitScene& unit) {
  return standard_charge(&unit, {skull_bash_fire, "Charging...", false});
}
rt::Task<> sky_attack_charge(UnitScene& unit) {
  return standard_charge(&unit, {sky_attack_fire, "Charging...", false});
}
rt::Task<> razor_wind_charge(UnitScene& unit) {
  return standard_charge(&unit, {razor_wind_fire, "Charging...", false});
}
rt::Task<> zap_cannon_charge(UnitScene& unit) {
  return standard_charge(&unit, {zap_cannon_fire, "Locking On...", false});
}
rt::Task<> focus_punch_charge(UnitScene& unit) {
  return standard_charge(&unit, {focus_punch_fire, "Focusing...", false});
}

rt::Task<> fly_charge(UnitScene& unit) {
  return vanishing_charge(&unit, fly_fire, "ot_fly_charge");
}
rt::Task<> dig_charge(UnitScene& unit) {
  return vanishing_charge(&unit, dig_fire, "ot_dig");
}

// Shadow force sways and fades the creature out instead of playing an animation.
rt::Task<> shadow_force_charge(UnitScene& unit) {
  UnitRef self(&unit);
  BattleScene* battle = battle_of(unit);
  if (!battle) co_return;
  file_strike(unit, *battle, shadow_force_fire);
  hide_name(unit);
  unit.recorded_data.dodges = kHidden;
  rt::Sprite* sprite = unit.sprite_2d();
  auto sway = rt::create_tween(&unit);
  sway->tween_skew(sprite, 9 * M_PI / 180, 0.8);
  sway->tween_skew(sprite, -4 * M_PI / 180, 0.6);
  sway->tween_skew(sprite, 0, 0.3);
  auto fade = rt::create_tween(&unit);
  fade->tween_property(sprite, &rt::Node2D::self_modulate, rt::Color(1, 1, 1, 0), 1.0);
  co_await rt::wait(1.7);
  if (!self) co_return;
  set_sprite_shown(*self, false);
}

rt::Task<> solar_beam_fire(UnitScene& unit) {
  return standard_strike(&unit, solar_beam_fire, "solar_beam_fire");
}
rt::Task<> skull_bash_fire(UnitScene& unit) {
  return standard_strike(&unit, skull_bash_fire, "skull_bash_fire");
}
rt::Task<> sky_attack_fire(UnitScene& unit) {
  return standard_strike(&unit, sky_attack_fire, "sky_attack_fire");
}
rt::Task<> razor_wind_fire(UnitScene& unit) {
  return standard_strike(&unit, razor_wind_fire, "razor_wind_fire");
}
rt::Task<> zap_cannon_fire(UnitScene& unit) {
  return standard_strike(&unit, zap_cannon_fire, "zap_cannon_fire");
}
rt::Task<> focus_punch_fire(UnitScene& unit) {
  return standard_strike(&unit, focus_punch_fire, "focus_punch_fire");
}
rt::Task<> fly_fire(UnitScene& unit) {
  return vanishing_strike(&unit, &kFly);
}
rt::Task<> dig_fire(UnitScene& unit) {
  return vanishing_strike(&unit, &kDig);
}
rt::Task<> shadow_force_fire(UnitScene& unit) {
  return vanishing_strike(&unit, &kShadowForce);
}

rt::Task<> wish_charge(UnitScene& unit) {
  UnitRef self(&unit);
  BattleScene* battle = battle_of(unit);
  if (!battle) co_return;
  battle->effects_in_play.add(Phase::on_round_end, &unit, wish_trigger);
  unit.play_backwards("ot_rest");
  show_name(unit, "Charging...");
  co_await rt::wait(0.9);
  if (!self) co_return;
  hide_name(*self);
}

rt::Task<> wish_trigger(UnitScene& unit) {
  UnitRef self(&unit);
  BattleScene* battle = battle_of(unit);
  if (!battle) co_return;
  battle->effects_in_play.remove(Phase::on_round_end, &unit, wish_trigger);
  show_name(unit, "Wish");
  co_await rt::wait(0.6);
  if (!self) co_return;
  rt::start(self.get(), heal_70pc(*self));
  co_await rt::wait(0.6);
  if (!self) co_return;
  hide_name(*self);
}

rt::Task<> add_atk(UnitScene& unit) {
  return multi_hit(&unit, &kAddAtk);
}
rt::Task<> add_2_atk(UnitScene& unit) {
  return multi_hit(&unit, &kAdd2Atk);
}
rt::Task<> add_comet_atk(UnitScene& unit) {
  return multi_hit(&unit, &kComet);
}
rt::Task<> second_hit(UnitScene& unit) {
  return multi_hit(&unit, &kSecondHit);
}

rt::Task<> chain(UnitScene& unit) {
  UnitRef self(&unit);
  BattleScene* battle = battle_of(unit);
  if (!battle) co_return;
  const TeamSlots opponents = battle->target_team(unit);
  co_await rt::wait(0.1);
  battle = battle_of(self);
  if (!battle) co_return;
  const MoveRecord& move = selected_record(*self);
  // Held, so that a death set off by a hit cannot take the list away under the walk.
  const TargetList targets = battle->current_target_unit();
  for (std::size_t i = 0; i < targets->size(); ++i) {
    const UnitRef target = (*targets)[i];
    if (!target) continue;
    const std::vector<int> near = get_adjacent_allies(*target);
    for (const UnitRef& other : opponents) {
      if (!other || std::find(near.begin(), near.end(), other->team_slot()) == near.end()) continue;
      rt::start(battle,
                battle->suffer_damage(other, battle->calculate_damage(move, *self, *other)));
    }
  }
  co_await rt::wait(0.8);
}

rt::Task<> rollout_count(UnitScene& unit) {
  if (BattleScene* battle = battle_of(unit)) {
    battle->damage_flat += 16 * unit.recorded_data.rollout;
    unit.recorded_data.rollout += 1;
    unit.flash("mod_atk");
  }
  co_return;
}

}  // namespace game::effects
