#include "game/moves/abilities/counter_abilities.h"

#include <cmath>
#include <string>
#include <utility>

#include "game/battle/battle_scene.h"
#include "game/battle/unit_scene.h"
#include "game/game.h"
#include "game/moves/move_catalogue.h"
#include "game/moves/toolkit.h"
#include "runtime/anim/animation_player.h"
#include "runtime/anim/tween.h"
#include "runtime/core/wait.h"
#include "runtime/random/random.h"
#include "runtime/render/sprite.h"

namespace game::abilities {
namespace {

using BattleRef = rt::Ref<BattleScene>;

constexpr double kStopDistance = 124;  // how far short of its target a running unit stops
constexpr double kLeanDegrees = 8;

const AbilityRecord& ability(const UnitScene& unit, const std::string& key) {
  return Game::of(unit).moves.passive.at(key);
}

// Every counter ability tests exactly the PP its record costs.
bool can_pay(const UnitScene& unit, const std::string& key) {
  return unit.pp >= ability(unit, key).cost;
}

// Forward is toward the other side: left for the player's units, right for the enemy's.
double forward(const UnitScene& unit) {
  return unit.team == 1 ? -1.0 : 1.0;
}

void set_animation_speed(UnitScene& unit, double speed) {
  if (rt::AnimationPlayer* player = unit.player()) player->speed_scale = speed;
}

// Performs the hidden record `key` for the striker where it stands, at `target` alone (a null
// target: the motion plays and nobody is hit). The striker's selected move and the battle's
// target list, as a copy, are put back afterwards.
rt::Task<> strike_at(UnitRef striker, std::string key, UnitRef target) {
  BattleScene* battle = battle_of(striker);
  if (!battle) co_return;
  const BattleRef field(battle);
  const std::string kept_move = striker->selected_attack;
  const UnitNodes kept_targets = *battle->current_target_unit();
  battle->set_current_target_unit({target});
  striker->selected_attack = key;
  MoveRecord record = battle->moves().active.at(key);
  co_await battle->execute_action(std::move(record), striker);
  if (striker) striker->selected_attack = kept_move;
  if (field) field->set_current_target_unit(kept_targets);
}

// The striker, as the battle's current actor meanwhile, runs up to the first unit of the
// battle's target list, performs the hidden record `key` on the whole list and runs home. The
// current actor (none included) and the striker's selected move are put back exactly.
rt::Task<> follow_up(UnitRef striker, std::string key) {
  BattleScene* battle = battle_of(striker);
  if (!battle) co_return;
  const BattleRef field(battle);
  const UnitRef kept_actor = battle->current_act_unit;
  const std::string kept_move = striker->selected_attack;
  battle->current_act_unit = striker;
  striker->selected_attack = key;
  co_await battle->unit_approach(striker, Approach::run, false);
  if (field && striker) {
    MoveRecord record = field->moves().active.at(key);
    co_await field->execute_action(std::move(record), striker);
  }
  if (field && striker) co_await field->unit_retreat(striker, Retreat::run);
  if (striker) striker->selected_attack = kept_move;
  if (field) field->current_act_unit = kept_actor;
}

// follow_up on `targets` instead of the battle's list, which is put back afterwards as a copy.
rt::Task<> follow_up_on(UnitRef striker, std::string key, UnitNodes targets) {
  BattleScene* battle = battle_of(striker);
  if (!battle) co_return;
  const BattleRef field(battle);
  const UnitNodes kept_targets = *battle->current_target_unit();
  battle->set_current_target_unit(std::move(targets));
  co_await follow_up(striker, std::move(key));
  if (field) field->set_current_target_unit(kept_targets);
}

// ------------------------------------------------------------------ strikes at the attacker

enum class Needs { nothing, live_target, acting_unit, low_health };

// A strike at the acting unit from where the owner stands: first, before the attacker's hit,
// or back, after it.
struct Strike {
  const char* key;     // the ability: its name shows, its PP are tested and paid
  const char* record;  // the hidden move record performed
  Needs needs = Needs::nothing;
  double pause = 0;  // before the name
  double speed = 1;  // the owner's animation speed factor during the strike
  // Above 0: the power of "counter" becomes the attacker's move power times this.
  double counter_power = 0;
};

constexpr double kSelfDestructShare = 0.2;

bool strike_allowed(const UnitScene& owner, const BattleScene& battle, Needs needs,
                    const UnitScene* attacker) {
  switch (needs) {
    case Needs::nothing:
      return true;
    case Needs::live_target:
      return check_if_targets_alive(battle);
    case Needs::acting_unit:
      return attacker != nullptr;
    case Needs::low_health:
      return owner.cur_hp <= kSelfDestructShare * owner.max_hp();
  }
  return false;
}

void write_counter_power(const UnitScene& attacker, double factor) {
  Game& game = Game::of(attacker);
  const int power = game.move_state.power_of(game.moves, attacker.selected_attack);
  game.move_state.counter_power = static_cast<int>(std::round(power * factor));
}

rt::Task<> strike(UnitRef self, Strike how) {
  BattleScene* battle = battle_of(self);
  if (!battle || !can_pay(*self, how.key)) co_return;
  const UnitRef attacker = get_acting_unit(*battle);
  if (!strike_allowed(*self, *battle, how.needs, attacker.get())) co_return;
  if (how.pause > 0) co_await rt::wait(how.pause);
  if (!self) co_return;
  co_await show_effect_name(self, how.key);
  if (!self) co_return;
  if (how.counter_power > 0 && attacker) write_counter_power(*attacker, how.counter_power);
  set_animation_speed(*self, how.speed);
  co_await strike_at(self, how.record, attacker);
  if (!self) co_return;
  set_animation_speed(*self, 1);
  co_await rt::wait(0.4);
}

constexpr Strike kMachPunch{.key = "mach_punch", .record = "mach_punch", .speed = 3};
constexpr Strike kBulletPunch{
    .key = "bullet_punch", .record = "bullet_punch", .needs = Needs::live_target, .speed = 3};
constexpr Strike kQuickAttack{.key = "quick_attack", .record = "quick_attack", .speed = 2};
constexpr Strike kExtremeSpeed{.key = "extreme_speed", .record = "extreme_speed"};
constexpr Strike kAquaJet{.key = "aqua_jet", .record = "quick_attack", .speed = 2};
constexpr Strike kWaterShuriken{.key = "water_shuriken", .record = "water_shuriken", .speed = 2};
constexpr Strike kSuckerPunch{.key = "sucker_punch", .record = "sucker_punch", .speed = 3};
constexpr Strike kCounter{.key = "counter",
                          .record = "counter",
                          .needs = Needs::acting_unit,
                          .pause = 0.3,
                          .counter_power = 1};
constexpr Strike kMirrorCoat{.key = "mirror_coat",
                             .record = "counter",
                             .needs = Needs::acting_unit,
                             .pause = 0.3,
                             .counter_power = 1};
constexpr Strike kMetalBurst{.key = "metal_burst",
                             .record = "counter",
                             .needs = Needs::acting_unit,
                             .pause = 0.3,
                             .counter_power = 1.5};
constexpr Strike kPayback{.key = "payback", .record = "payback"};
constexpr Strike kSelfDestruct{
    .key = "self-destruct", .record = "self-destruct", .needs = Needs::low_health};

// ------------------------------------------------------------------ fixed damage

// Fixed damage to the attacker, past dodges, blocks, immunity and defence.
struct FixedDamage {
  const char* key;
  bool current_actor_only = false;  // the unit whose turn runs, never an out-of-turn striker
  // The name shows and the PP go before the attacker is looked at.
  bool pays_without_attacker = false;
  bool needs_live_target = false;
  double pause = 0;              // before the name
  const char* motion = nullptr;  // played to its hit frame before the damage
  int amount = 0;                // fixed damage, when above 0
  double share = 0;              // else this share of the attacker's max HP, rounded
  bool awaited = false;          // else the damage runs on beside the closing wait
  double closing = 0;
};

constexpr FixedDamage kStealthRock{
    .key = "stealth_rock", .motion = "mt_shake", .amount = 15, .closing = 0.65};
constexpr FixedDamage kIronBarbs{
    .key = "iron_barbs", .motion = "mt_shake", .amount = 12, .closing = 0.65};
constexpr FixedDamage kRoughSkin{.key = "rough_skin",
                                 .current_actor_only = true,
                                 .needs_live_target = true,
                                 .pause = 0.6,
                                 .amount = 12,
                                 .awaited = true,
                                 .closing = 0.4};
constexpr FixedDamage kSpikyShield{
    .key = "spiky_shield", .pays_without_attacker = true, .share = 0.15, .closing = 0.3};

UnitRef living_attacker(const BattleScene& battle, bool current_actor_only) {
  const UnitRef attacker =
      current_actor_only ? battle.current_act_unit : UnitRef(get_acting_unit(battle));
  return attacker && attacker->cur_hp >= 1 ? attacker : UnitRef();
}

rt::Task<> fixed_damage(UnitRef self, FixedDamage how) {
  BattleScene* battle = battle_of(self);
  if (!battle || !can_pay(*self, how.key)) co_return;
  if (!how.pays_without_attacker) {
    if (!living_attacker(*battle, how.current_actor_only)) co_return;
    if (how.needs_live_target && !check_if_targets_alive(*battle)) co_return;
  }
  if (how.pause > 0) co_await rt::wait(how.pause);
  if (!self) co_return;
  co_await show_effect_name(self, how.key);
  if (!self) co_return;
  if (how.motion) {
    const bool hit_frame = co_await anm_atk(self, how.motion);
    (void)hit_frame;  // a missing hit frame only shortens the wait
  }
  battle = battle_of(self);
  if (!battle) co_return;
  const UnitRef attacker = living_attacker(*battle, how.current_actor_only);
  if (!attacker) co_return;
  const int amount =
      how.amount > 0 ? how.amount : static_cast<int>(std::round(attacker->max_hp() * how.share));
  const DamageTriple damage{amount, Colour::none, 1};
  if (how.awaited) {
    co_await battle->suffer_damage(attacker, damage);
  } else {
    rt::start(battle, battle->suffer_damage(attacker, damage));
  }
  co_await rt::wait(how.closing);
}

// ------------------------------------------------------------------ helpers of the rest

// The first unit named "Hivara" on the unit's side, in slot order.
UnitRef hive_queen(BattleScene& battle, const UnitScene& unit) {
  for (const UnitRef& ally : battle.own_team(unit))
    if (ally && ally->unit_name == "Hivara") return ally;
  return UnitRef();
}

// The enemies Petal Dance may pick: the other side's front row, or its back row when the front
// row is empty.
UnitNodes petal_dance_candidates(BattleScene& battle, const UnitScene& unit) {
  const TeamSlots& other = battle.target_team(unit);
  const std::size_t first = check_if_front_row_empty(other) ? 3 : 0;
  UnitNodes candidates;
  for (std::size_t i = first; i < first + 3; ++i)
    if (other[i]) candidates.push_back(other[i]);
  return candidates;
}

// The rarest enemy not already skipping its turn: the first of the highest rarity in slot
// order; rarity 0 never counts.
UnitRef rarest_enemy(BattleScene& battle, const UnitScene& unit) {
  UnitRef pick;
  int best = 0;
  for (const UnitRef& enemy : battle.target_team(unit)) {
    if (!enemy || enemy->skip_turn || enemy->rarity <= best) continue;
    pick = enemy;
    best = enemy->rarity;
  }
  return pick;
}

double radians(double degrees) {
  return degrees * M_PI / 180.0;
}

// Fake Out's rush: the unit leans back and squashes (0.2 s), then springs back while it slides
// (0.2 s) to just short of the target on its own side.
void lean_and_rush(UnitScene& unit, const UnitScene& target) {
  rt::Sprite* sprite = unit.sprite_2d();
  auto lean = rt::create_tween(&unit);
  lean->tween_property(sprite, &rt::Node2D::rotation, radians(-kLeanDegrees), 0.2);
  lean->parallel().tween_property(sprite, &rt::Node2D::scale, rt::Vec2{4.5, 3.5}, 0.2);
  lean->chain().tween_property(sprite, &rt::Node2D::rotation, 0.0, 0.2);
  lean->parallel().tween_property(sprite, &rt::Node2D::scale, rt::Vec2{4, 4}, 0.2);
  const rt::Vec2 stop = target.position - rt::Vec2{forward(unit) * kStopDistance, 0};
  auto rush = rt::create_tween(&unit);
  rush->tween_position(&unit, stop, 0.2).set_trans(rt::Transition::sine).set_delay(0.2);
}

}  // namespace

rt::Task<> mach_punch(UnitScene& unit) {
  return strike(&unit, kMachPunch);
}
rt::Task<> bullet_punch(UnitScene& unit) {
  return strike(&unit, kBulletPunch);
}
rt::Task<> quick_attack(UnitScene& unit) {
  return strike(&unit, kQuickAttack);
}
rt::Task<> extreme_speed(UnitScene& unit) {
  return strike(&unit, kExtremeSpeed);
}
rt::Task<> aqua_jet(UnitScene& unit) {
  return strike(&unit, kAquaJet);
}
rt::Task<> water_shuriken(UnitScene& unit) {
  return strike(&unit, kWaterShuriken);
}
rt::Task<> sucker_punch(UnitScene& unit) {
  return strike(&unit, kSuckerPunch);
}
rt::Task<> counter(UnitScene& unit) {
  return strike(&unit, kCounter);
}
rt::Task<> mirror_coat(UnitScene& unit) {
  return strike(&unit, kMirrorCoat);
}
rt::Task<> metal_burst(UnitScene& unit) {
  return strike(&unit, kMetalBurst);
}
rt::Task<> payback(UnitScene& unit) {
  return strike(&unit, kPayback);
}
rt::Task<> self_destruct(UnitScene& unit) {
  return strike(&unit, kSelfDestruct);
}

rt::Task<> stealth_rock(UnitScene& unit) {
  return fixed_damage(&unit, kStealthRock);
}
rt::Task<> iron_barbs(UnitScene& unit) {
  return fixed_damage(&unit, kIronBarbs);
}
rt::Task<> rough_skin(UnitScene& unit) {
  return fixed_damage(&unit, kRoughSkin);
}
rt::Task<> spiky_shield(UnitScene& unit) {
  return fixed_damage(&unit, kSpikyShield);
}

rt::Task<> retaliate(UnitScene& unit) {
  const UnitRef self(&unit);
  BattleScene* battle = battle_of(self);
  if (!battle || !can_pay(*self, "retaliate")) co_return;
  const UnitRef attacker = get_acting_unit(*battle);
  if (!attacker) co_return;
  co_await show_effect_name(self, "retaliate");
  if (!self) co_return;
  UnitNodes targets = {attacker};
  co_await follow_up_on(self, "beat_up", std::move(targets));
}

rt::Task<> beat_up(UnitScene& unit) {
  const UnitRef self(&unit);
  BattleScene* battle = battle_of(self);
  if (!battle || !can_pay(*self, "beat_up") || !check_if_targets_alive(*battle)) co_return;
  co_await show_effect_name(self, "beat_up");
  if (!self) co_return;
  co_await follow_up(self, "beat_up");
}

rt::Task<> cavalry(UnitScene& unit) {
  const UnitRef self(&unit);
  BattleScene* battle = battle_of(self);
  if (!battle || !can_pay(*self, "cavalry") || !check_if_targets_alive(*battle)) co_return;
  co_await show_effect_name(self, "cavalry");
  battle = battle_of(self);
  if (!battle) co_return;
  const UnitNodes& targets = *battle->current_target_unit();
  UnitNodes first = {targets.empty() ? UnitRef() : targets.front()};
  co_await follow_up_on(self, "cavalry", std::move(first));
}

rt::Task<> attack_order(UnitScene& unit) {
  const UnitRef self(&unit);
  BattleScene* battle = battle_of(self);
  if (!battle || !can_pay(*self, "attack_order") || !check_if_targets_alive(*battle)) co_return;
  const UnitRef queen = hive_queen(*battle, *self);
  if (!queen) co_return;
  // The queen gives the order, so the name shows over her while the drone pays for it.
  show_name(*queen, ability(*self, "attack_order").name);
  co_await rt::wait(0.3);
  battle = battle_of(self);
  if (!battle) co_return;
  co_await battle->spend_point(self, PointKind::pp, ability(*self, "attack_order").cost);
  if (!self) co_return;
  if (queen) {
    const bool hit_frame = co_await anm_atk(queen, "ot_skill");
    (void)hit_frame;  // a missing hit frame only shortens the wait
    rt::start(queen.get(), delayed_hide_action_name({queen}));
  }
  if (self) co_await follow_up(self, "attack_order");
}

rt::Task<> commander(UnitScene& unit) {
  const UnitRef self(&unit);
  BattleScene* battle = battle_of(self);
  if (!battle || !can_pay(*self, "commander") || !check_if_targets_alive(*battle)) co_return;
  const UnitRef partner = get_ally_in_column(*self);
  if (!partner) co_return;
  co_await show_effect_name(self, "commander");
  if (!self) co_return;
  slide_to(*self, self->position - rt::Vec2{forward(*self) * 60, 0}, 0.3);
  const bool hit_frame = co_await anm_atk(self, "ot_harden");
  (void)hit_frame;  // a missing hit frame only shortens the wait
  if (!partner) co_return;
  partner->play("ot_skill");
  co_await rt::wait(0.6);
  if (partner) co_await follow_up(partner, "attack_order");
  co_await rt::wait(0.1);
}

rt::Task<> petal_dance(UnitScene& unit) {
  const UnitRef self(&unit);
  BattleScene* battle = battle_of(self);
  if (!battle || !can_pay(*self, "petal_dance")) co_return;
  const UnitNodes candidates = petal_dance_candidates(*battle, *self);
  if (candidates.empty()) co_return;
  const UnitRef target = Game::of(*self).random().game.pick(candidates);
  co_await show_effect_name(self, "petal_dance");
  battle = battle_of(self);
  if (!battle) co_return;
  const std::string kept_move = self->selected_attack;
  battle->set_current_target_unit({target});
  self->selected_attack = "petal_dance";
  TargetList fresh = make_targets({target});
  co_await battle->unit_action(self, std::move(fresh));
  if (self) self->selected_attack = kept_move;
}

rt::Task<> fake_out(UnitScene& unit) {
  const UnitRef self(&unit);
  BattleScene* battle = battle_of(self);
  if (!battle || !can_pay(*self, "fake_out")) co_return;
  const UnitRef target = rarest_enemy(*battle, *self);
  if (!target) co_return;
  co_await show_effect_name(self, "fake_out");
  if (!self || !target) co_return;
  lean_and_rush(*self, *target);
  co_await rt::wait(0.2);
  if (!self) co_return;
  const bool hit_frame = co_await anm_atk(self, "mt_lunge");
  (void)hit_frame;  // a missing hit frame only shortens the wait
  if (target) {
    target->play("ht_knocked");
    show_name(*target, "Flinched!");
    rt::start(target.get(), delayed_hide_action_name({target}));
    target->skip_turn = true;
  }
  co_await rt::wait(1.0);
  if (!self) co_return;
  slide_to(*self, self->home_coords, 0.4);
  co_await rt::wait(0.6);
}

AbilityRows counter_ability_rows() {
  return {
      {"mach_punch", mach_punch, 2, "Before being attacked: Attack first with 40 POWER"},
      {"bullet_punch", bullet_punch, 2, "Before being attacked: Attack first with 40 POWER."},
      {"quick_attack", quick_attack, 2, "Before being attacked: Attack first with 30 POWER."},
      {"extreme_speed", extreme_speed, 3, "Before being attacked: Attack first with 60 POWER."},
      {"aqua_jet", aqua_jet, 2, "Before being attacked: Attack first with 30 POWER."},
      {"water_shuriken", water_shuriken, 2, "Before being attacked: Attack first with 40 POWER."},
      {"sucker_punch", sucker_punch, 2, "Before being attacked: Attack first with 60 POWER."},
      {"counter", counter, 3, "After being attacked: Strike back with the attacker's POWER."},
      {"mirror_coat", mirror_coat, 3,
       "After being attacked: Strike back with the attacker's POWER."},
      {"metal_burst", metal_burst, 4,
       "After being attacked: Strike back with 1.5x the attacker's POWER."},
      {"payback", payback, 2, "After being attacked: Strike back with 40 POWER."},
      {"self-destruct", self_destruct, 3,
       "After being attacked at 20% HP or less: Hit the attacker with 150 POWER. User faints."},
      {"retaliate", retaliate, 2, "After an ally is attacked: Hit the attacker with 25 POWER."},
      {"beat_up", beat_up, 2, "After an ally attacks: Hit its targets with 25 POWER."},
      {"cavalry", cavalry, 2, "After an ally attacks: Hit its first target with 30 POWER."},
      {"attack_order", attack_order, 1,
       "After an ally attacks: Hivara orders a hit on its targets with 70 POWER."},
      {"commander", commander, 3,
       "After attacking: The ally in user's column hits the targets with 70 POWER."},
      {"petal_dance", petal_dance, 3, "On round end: Attack a random enemy with 30 POWER."},
      {"fake_out", fake_out, 3, "Battle start: The rarest enemy skips its next turn."},
      {"stealth_rock", stealth_rock, 2, "Before being attacked: Attacker takes 15 damage."},
      {"iron_barbs", iron_barbs, 1, "Before being attacked: Attacker takes 12 damage."},
      {"rough_skin", rough_skin, 1, "After being hit: Attacker takes 12 damage."},
      {"spiky_shield", spiky_shield, 2, "After being attacked: Attacker loses 15% of its MAX HP."},
  };
}

}  // namespace game::abilities
