#include "game/moves/abilities/guarding_abilities.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "game/battle/battle_scene.h"
#include "game/battle/unit_scene.h"
#include "game/game.h"
#include "game/moves/toolkit.h"
#include "game/state/colour_chart.h"
#include "runtime/anim/tween.h"
#include "runtime/core/wait.h"
#include "runtime/render/sprite.h"

namespace game::abilities {
namespace {

constexpr double kOffField = 90;      // dodges above this: the unit has left the field
constexpr double kStepBack = 80;      // how far a covered unit steps back from the other side
constexpr double kStepAside = 50;     // how far the creature steps back from its decoy
constexpr double kDecoyPatience = 7;  // longest the decoy waits for the attacker's hit frame
constexpr int kShieldFrame = 979;
constexpr int kNormalFrame = 978;
constexpr const char* kQueen = "Hivara";
constexpr const char* kDecoyImage = "Files/Sprites/substitute.png";
const rt::Color kDecoyGrey = rt::Color::hex("#999999");

double deg(double degrees) {
  return degrees * M_PI / 180.0;
}

bool listed(const UnitNodes& list, const UnitRef& unit) {
  return std::find(list.begin(), list.end(), unit) != list.end();
}

void erase_from(UnitNodes& list, const UnitRef& unit) {
  auto it = std::find(list.begin(), list.end(), unit);
  if (it != list.end()) list.erase(it);
}

bool holds_dodge_or_block(const UnitRef& unit) {
  return unit && (unit->recorded_data.dodges > 0 || unit->recorded_data.protect > 0);
}

// The battle's new target list holds only `unit`; the list the action started with stays.
void aim_at_only(BattleScene& battle, const UnitRef& unit) {
  battle.set_current_target_unit({unit});
}

// The ability record's name over `owner` while it pays `amount` PP, then, `pause` seconds later,
// the name starts to hide. The record's own cost is not read: some abilities pay another amount.
rt::Task<> announce(UnitRef owner, std::string key, int amount, double pause = 0) {
  BattleScene* battle = battle_of(owner);
  if (!battle) co_return;
  show_name(*owner, Game::of(*owner).moves.passive.at(key).name);
  co_await battle->spend_point(owner, PointKind::pp, amount);
  if (!owner) co_return;
  if (pause > 0) {
    co_await rt::wait(pause);
    if (!owner) co_return;
  }
  hide_name(*owner);
}

// True when the attacker's selected move hits the defender with the weak factor; a colourless
// move hits in the attacker's own colour.
bool super_effective(const UnitScene& attacker, const UnitScene& defender) {
  const Colour move_color = selected_record(attacker).color;
  const Colour color = move_color == Colour::none ? attacker.color : move_color;
  return Game::of(defender).vesl_types.affinity(defender.color, color) == ColourChart::weak;
}

// ---------------------------------------------------------------- taking a target's place
enum class Reach { adjacent, anywhere, queen };

struct SwapForm {
  const char* key;
  int needs, pays;
  Reach reach;
  bool field_checks;  // an off-field owner or a candidate holding a dodge or block stops it
  bool over_queen;    // named over the queen it serves, who answers with her skill pose
  double pause;       // between the payment and hiding the name
  double defense_gain;
  double owner_slide;  // seconds the owner takes to the covered unit's place
};

constexpr SwapForm kCover{"cover", 1, 1, Reach::adjacent, true, false, 0.3, 0, 0.2};
constexpr SwapForm kWall{"wall", 2, 2, Reach::adjacent, true, false, 0.3, 0.2, 0.3};
constexpr SwapForm kGuardian{"guardian", 2, 3, Reach::anywhere, true, false, 0, 0.2, 0.3};
constexpr SwapForm kDefendOrder{"defend_order", 1, 1, Reach::queen, false, true, 0, 0.2, 0.3};

bool within_reach(const SwapForm& form, const UnitScene& owner, const UnitScene& other) {
  switch (form.reach) {
    case Reach::adjacent: {
      const std::vector<int> near = get_adjacent_allies(owner);
      return std::find(near.begin(), near.end(), other.team_slot()) != near.end();
    }
    case Reach::anywhere:
      return true;
    case Reach::queen:
      return other.unit_name == kQueen;
  }
  return false;
}

// The first current target the owner may stand in for: not itself, not already in a swap.
UnitRef unit_to_cover(const BattleScene& battle, const SwapForm& form, const UnitRef& owner) {
  for (const UnitRef& target : *battle.current_target_unit()) {
    if (target && target != owner && !listed(battle.units_covering, target) &&
        within_reach(form, *owner, *target))
      return target;
  }
  return UnitRef();
}

// "Defend Order" over the queen while she strikes her pose; the drone pays.
rt::Task<> order_from_queen(UnitRef owner, UnitRef queen, SwapForm form) {
  BattleScene* battle = battle_of(owner);
  if (!battle || !queen) co_return;
  show_name(*queen, Game::of(*owner).moves.passive.at(form.key).name);
  co_await rt::wait(0.3);
  [[maybe_unused]] const bool posed = co_await anm_atk(queen, "ot_skill");
  if (queen) rt::start(queen.get(), delayed_hide_action_name({queen}));
  battle = battle_of(owner);
  if (!battle) co_return;
  co_await battle->spend_point(owner, PointKind::pp, form.pays);
  co_await rt::wait(0.2);
}

// The owner takes the covered unit's entry of the current list (dropping its own entry first)
// and its place on the field; the covered unit steps back from the other side. Both stay out
// of place until the battle returns displaced units.
void take_place(BattleScene& battle, UnitScene& owner, UnitScene& covered, double owner_slide) {
  UnitNodes& targets = *battle.current_target_unit();
  erase_from(targets, &owner);
  auto place = std::find(targets.begin(), targets.end(), UnitRef(&covered));
  if (place != targets.end()) *place = &owner;
  battle.units_out_of_place.push_back(&covered);
  battle.units_out_of_place.push_back(&owner);
  owner.z_index = covered.z_index + 1;
  const double back = covered.team == 1 ? kStepBack : -kStepBack;
  slide_to(owner, covered.position, owner_slide);
  slide_to(covered, covered.position + rt::Vec2{back, 0}, 0.2);
}

rt::Task<> swap_in(UnitRef owner, SwapForm form) {
  BattleScene* battle = battle_of(owner);
  if (!battle || owner->pp < form.needs) co_return;
  if (form.field_checks && owner->recorded_data.dodges > kOffField) co_return;
  const UnitRef covered = unit_to_cover(*battle, form, owner);
  if (!covered || listed(battle->units_covering, owner)) co_return;
  if (form.field_checks && holds_dodge_or_block(covered)) co_return;
  battle->units_covering.push_back(owner);
  battle->units_covering.push_back(covered);
  if (form.over_queen) {
    co_await order_from_queen(owner, covered, form);
  } else {
    co_await announce(owner, form.key, form.pays, form.pause);
  }
  battle = battle_of(owner);
  if (!battle || !covered) co_return;
  owner->temp_defense += form.defense_gain;
  take_place(*battle, *owner, *covered, form.owner_slide);
  co_await rt::wait(0.3);
}

// ---------------------------------------------------------------- provocation
struct ProvokeForm {
  const char* key;
  int pp;
  int dodges;  // given to the owner before it draws the attack
};

constexpr ProvokeForm kTaunt{"taunt", 2, 0};
constexpr ProvokeForm kPrank{"prank", 3, 1};

rt::Task<> provoke(UnitRef owner, ProvokeForm form) {
  BattleScene* battle = battle_of(owner);
  if (!battle || owner->pp < form.pp) co_return;
  // Only the unit whose turn runs is provoked, and only once in that turn.
  const UnitRef attacker = battle->current_act_unit;
  if (!attacker || attacker->recorded_data.taunted) co_return;
  attacker->recorded_data.taunted = true;
  co_await announce(owner, form.key, form.pp);
  battle = battle_of(owner);
  if (!battle) co_return;
  owner->recorded_data.dodges += form.dodges;
  aim_at_only(*battle, owner);
  owner->play("ot_sing");
  co_await rt::wait(0.3);
  if (!attacker) co_return;
  attacker->play("ot_angry");
  co_await rt::wait(1.0);
  battle = battle_of(owner);
  if (!battle || !attacker) co_return;
  co_await battle->unit_approach(attacker, Approach::run, false);
}

// ---------------------------------------------------------------- dodges and blocks
struct CounterForm {
  const char* key;
  int pp;
  double RecordedData::*counter;  // the dodges or the blocks left
  int gain;
  bool only_when_spent;  // does nothing while the owner still holds one
};

constexpr CounterForm kDoubleTeam{"double_team", 2, &RecordedData::dodges, 1, false};
// Tests and pays 3 PP although its record lists 2.
constexpr CounterForm kTripleTeam{"triple_team", 3, &RecordedData::dodges, 3, false};
constexpr CounterForm kMinimize{"minimize", 2, &RecordedData::dodges, 1, false};
constexpr CounterForm kMindReader{"mind_reader", 3, &RecordedData::dodges, 1, false};
constexpr CounterForm kDetect{"detect", 3, &RecordedData::protect, 1, true};
constexpr CounterForm kBarrier{"barrier", 3, &RecordedData::protect, 1, true};

rt::Task<> raise_counter(UnitRef owner, CounterForm form) {
  if (!owner || owner->pp < form.pp) co_return;
  if (form.only_when_spent && owner->recorded_data.*form.counter > 0) co_return;
  co_await announce(owner, form.key, form.pp);
  if (owner) owner->recorded_data.*form.counter += form.gain;
}

// ---------------------------------------------------------------- the decoy
rt::Sprite* add_decoy(UnitScene& owner) {
  auto* decoy = owner.sprite_holder()->make_child<rt::Sprite>("Substitute", kDecoyImage);
  decoy->modulate = rt::Color(1, 1, 1, 0);
  decoy->scale = {1.5, 0};
  return decoy;
}

// The decoy pops up while the creature steps back behind it, greyed.
void raise_decoy(UnitScene& owner, rt::Sprite& decoy) {
  rt::Sprite* creature = owner.sprite_2d();
  auto tween = rt::create_tween(&owner);
  tween->set_parallel();
  tween->tween_modulate(&decoy, rt::Color(), 0.1);
  tween->tween_scale(&decoy, {1.8, 4}, 0.18);
  // The holder mirrors the enemy side, so +x steps back on both sides.
  tween->tween_position(creature, creature->position + rt::Vec2{kStepAside, 0}, 0.2);
  tween->tween_modulate(creature, kDecoyGrey, 0.2);
}

void settle_decoy(UnitScene& owner, rt::Sprite& decoy) {
  auto tween = rt::create_tween(&owner);
  tween->tween_scale(&decoy, {3.5, 2.5}, 0.3);
  tween->tween_scale(&decoy, {3, 3}, 0.15);
}

// The decoy takes the blow: a black flash, a tilt and a squash; 0.2 s.
void jolt_decoy(UnitScene& owner, rt::Sprite& decoy) {
  const rt::Ref<rt::Sprite> held(&decoy);
  auto flash = rt::create_tween(&owner);
  flash->tween_callback([held] {
    if (held) held->self_modulate = rt::Color(0, 0, 0);
  });
  flash->tween_interval(0.12);
  flash->tween_callback([held] {
    if (held) held->self_modulate = rt::Color();
  });
  auto tilt = rt::create_tween(&owner);
  tilt->tween_rotation(&decoy, deg(-18), 0.06);
  tilt->tween_rotation(&decoy, deg(24), 0.08);
  auto squash = rt::create_tween(&owner);
  squash->tween_scale(&decoy, {2.5, 3.5}, 0.06);
  squash->tween_scale(&decoy, {3.2, 2.8}, 0.08);
  squash->tween_scale(&decoy, {3, 3}, 0.06);
}

void rock_decoy(UnitScene& owner, rt::Sprite& decoy) {
  auto tween = rt::create_tween(&owner);
  tween->tween_rotation(&decoy, deg(-6), 0.2);
  tween->tween_rotation(&decoy, deg(6), 0.2);
  tween->tween_rotation(&decoy, 0, 0.2);
}

// The creature comes back to its resting place, untinted, while the decoy fades.
void drop_decoy(UnitScene& owner, rt::Sprite& decoy) {
  rt::Sprite* creature = owner.sprite_2d();
  auto tween = rt::create_tween(&owner);
  tween->set_parallel();
  tween->tween_position(creature, rt::Vec2{}, 0.4);
  tween->tween_modulate(creature, rt::Color(), 0.4);
  tween->tween_modulate(&decoy, rt::Color(1, 1, 1, 0), 0.12);
}

}  // namespace

// ---------------------------------------------------------------- the abilities
rt::Task<> cover(UnitScene& unit) {
  return swap_in(&unit, kCover);
}
rt::Task<> wall(UnitScene& unit) {
  return swap_in(&unit, kWall);
}
rt::Task<> guardian(UnitScene& unit) {
  return swap_in(&unit, kGuardian);
}
rt::Task<> defend_order(UnitScene& unit) {
  return swap_in(&unit, kDefendOrder);
}

rt::Task<> taunt(UnitScene& unit) {
  return provoke(&unit, kTaunt);
}
rt::Task<> prank(UnitScene& unit) {
  return provoke(&unit, kPrank);
}

rt::Task<> wide_guard(UnitScene& unit) {
  const UnitRef self(&unit);
  BattleScene* battle = battle_of(self);
  if (!battle || self->pp < 2) co_return;
  const UnitNodes& targets = *battle->current_target_unit();
  if (targets.size() == 1 && targets.front() == self) co_return;
  co_await show_effect_name(self, "wide_guard");
  [[maybe_unused]] const bool braced = co_await anm_atk(self, "ot_harden");
  battle = battle_of(self);
  if (!battle) co_return;
  aim_at_only(*battle, self);
  co_await rt::wait(0.3);
}

rt::Task<> substitute(UnitScene& unit) {
  const UnitRef self(&unit);
  BattleScene* battle = battle_of(self);
  if (!battle || self->pp < 3) co_return;
  const UnitRef attacker(get_acting_unit(*battle));
  if (!attacker) co_return;
  co_await show_effect_name(self, "substitute");
  battle = battle_of(self);
  if (!battle) co_return;
  // The hit passes the owner by; only the decoy shows it on screen.
  erase_from(*battle->current_target_unit(), self);
  const rt::Ref<rt::Sprite> decoy(add_decoy(*self));
  raise_decoy(*self, *decoy);
  co_await rt::wait(0.05);
  if (!self || !decoy) co_return;
  rt::start(self.get(), substitute_attacked(self, attacker, decoy));
  co_await rt::wait(0.2);
  if (!self || !decoy) co_return;
  settle_decoy(*self, *decoy);
  co_await rt::wait(0.3);
}

rt::Task<> substitute_attacked(UnitRef unit, UnitRef attacker, rt::Ref<rt::Sprite> decoy) {
  if (attacker) attacker->signal_attack = false;
  co_await rt::wait(0.2);
  std::function<bool()> struck = [attacker] { return !attacker || attacker->signal_attack; };
  [[maybe_unused]] const bool in_time = co_await rt::poll_until(struck, 0.01, kDecoyPatience);
  if (!unit || !decoy) co_return;
  play_sound(*unit, "hit_weak");
  jolt_decoy(*unit, *decoy);
  co_await rt::wait(0.2);
  if (!unit || !decoy) co_return;
  rock_decoy(*unit, *decoy);
  co_await rt::wait(0.66);
  if (!unit || !decoy) co_return;
  drop_decoy(*unit, *decoy);
  co_await rt::wait(0.3);
  if (decoy) decoy->queue_free();
}

rt::Task<> double_team(UnitScene& unit) {
  return raise_counter(&unit, kDoubleTeam);
}
rt::Task<> triple_team(UnitScene& unit) {
  return raise_counter(&unit, kTripleTeam);
}
rt::Task<> minimize(UnitScene& unit) {
  return raise_counter(&unit, kMinimize);
}
rt::Task<> mind_reader(UnitScene& unit) {
  return raise_counter(&unit, kMindReader);
}
rt::Task<> detect(UnitScene& unit) {
  return raise_counter(&unit, kDetect);
}
rt::Task<> barrier(UnitScene& unit) {
  return raise_counter(&unit, kBarrier);
}

rt::Task<> premonition(UnitScene& unit) {
  const UnitRef self(&unit);
  if (self->pp < 4) co_return;
  co_await show_effect_name(self, "premonition");
  [[maybe_unused]] const bool shuddered = co_await anm_atk(self, "mt_shudder");
  BattleScene* battle = battle_of(self);
  if (!battle) co_return;
  const UnitNodes targets = *battle->current_target_unit();
  for (const UnitRef& target : targets) {
    if (!target) continue;
    show_name(*target, "Dodge Up");
    target->flash("mod_speed");
    target->recorded_data.dodges += 1;
  }
  co_await delayed_hide_action_name(targets);
}

rt::Task<> no_guard(UnitScene& unit) {
  const UnitRef self(&unit);
  BattleScene* battle = battle_of(self);
  if (!battle || self->pp < 2) co_return;
  const UnitNodes& targets = *battle->current_target_unit();
  if (std::none_of(targets.begin(), targets.end(), holds_dodge_or_block)) co_return;
  co_await show_effect_name(self, "no_guard");
  battle = battle_of(self);
  if (!battle) co_return;
  for (const UnitRef& target : *battle->current_target_unit()) {
    if (!holds_dodge_or_block(target)) continue;
    target->recorded_data.dodges = 0.0;
    target->recorded_data.protect = 0.0;
    target->flash("mod_speed", true);
  }
  co_await rt::wait(0.65);
}

rt::Task<> wonder_guard(UnitScene& unit) {
  const UnitRef self(&unit);
  BattleScene* battle = battle_of(self);
  if (!battle || self->pp < 1) co_return;
  const UnitScene* attacker = get_acting_unit(*battle);
  if (!attacker || super_effective(*attacker, *self)) co_return;
  co_await show_effect_name(self, "wonder_guard");
  if (!self) co_return;
  self->flash("mod_def");
  // Large enough that every ordinary hit comes to 0 until the next reset.
  self->temp_defense += 99999999999.0;
  co_await rt::wait(0.65);
}

rt::Task<> impervious(UnitScene& unit) {
  const UnitRef self(&unit);
  BattleScene* battle = battle_of(self);
  if (!battle || self->pp < 1) co_return;
  const UnitScene* attacker = get_acting_unit(*battle);
  if (!attacker || !super_effective(*attacker, *self)) co_return;
  co_await show_effect_name(self, "impervious");
  if (!self) co_return;
  self->temp_defense += 0.6;
  self->flash("mod_def");
  co_await rt::wait(0.2);
  if (!self) co_return;
  show_name(*self, "Defense Up");
  co_await rt::wait(0.7);
  if (self) hide_name(*self);
}

rt::Task<> kings_shield(UnitScene& unit) {
  const UnitRef self(&unit);
  BattleScene* battle = battle_of(self);
  if (!battle || self->pp < 2) co_return;
  battle->effects_in_play.add(Phase::on_turn_start, self.get(), kings_shield_end);
  co_await show_effect_name(self, "king's_shield");
  if (!self) co_return;
  self->play("ot_skill");
  co_await rt::wait(0.25);
  if (!self) co_return;
  self->sprite_2d()->frame = kShieldFrame;
  self->temp_defense += 0.25;
  self->flash("mod_def");
  co_await rt::wait(0.2);
  if (!self) co_return;
  show_name(*self, "Defense Up");
  rt::start(self.get(), delayed_hide_action_name({self}));
  co_await rt::wait(0.6);
}

rt::Task<> kings_shield_end(UnitScene& unit) {
  const UnitRef self(&unit);
  BattleScene* battle = battle_of(self);
  if (!battle || self->sprite_2d()->frame == kNormalFrame) co_return;
  battle->effects_in_play.remove(Phase::on_turn_start, self.get(), kings_shield_end);
  self->play("ot_skill");
  co_await rt::wait(0.25);
  if (self) self->sprite_2d()->frame = kNormalFrame;
}

rt::Task<> endure(UnitScene& unit) {
  const UnitRef self(&unit);
  BattleScene* battle = battle_of(self);
  // A unit does not endure what befalls it during its own action.
  if (!battle || self->pp < 3 || get_acting_unit(*battle) == self.get()) co_return;
  co_await rt::wait(1.0);
  if (!self) co_return;
  co_await show_effect_name(self, "endure");
  [[maybe_unused]] const bool posed = co_await anm_atk(self, "ot_skill");
  battle = battle_of(self);
  if (!battle) co_return;
  self->cur_hp = 1;
  rt::start(self.get(), battle->healthbar_damage(self));
  self->flash("heal");
  co_await rt::wait(0.65);
}

AbilityRows guarding_ability_rows() {
  return {
      {"cover", cover, 1, "If user is not targeted, defend adjacent ally from an attack."},
      {"wall", wall, 2, "When an adjacent ally is attacked: Take the hit and gain 0.2 DEFENSE."},
      {"guardian", guardian, 3, "When an ally is attacked: Take the hit and gain 0.2 DEFENSE."},
      {"defend_order", defend_order, 1,
       "When Hivara is attacked: Take the hit and gain 0.2 DEFENSE."},
      {"taunt", taunt, 2, "When an ally is attacked: The attacker targets only the user."},
      {"prank", prank, 3,
       "When an ally is attacked: User gains 1 DODGE and the attacker targets only the user."},
      {"wide_guard", wide_guard, 2, "Before being attacked: Only the user is hit."},
      {"substitute", substitute, 3, "Before being attacked: A decoy takes the hit."},
      {"double_team", double_team, 2, "Before being attacked: User gains 1 DODGE."},
      {"triple_team", triple_team, 2, "Before being attacked: User gains 3 DODGE."},
      {"minimize", minimize, 2, "Before being attacked: User gains 1 DODGE."},
      {"mind_reader", mind_reader, 3, "Before being attacked: User gains 1 DODGE."},
      {"detect", detect, 3, "Before being attacked: User gains 1 BLOCK if it has none."},
      {"barrier", barrier, 3, "Before being attacked: User gains 1 BLOCK if it has none."},
      {"premonition", premonition, 4, "When an ally is attacked: Every target gains 1 DODGE."},
      {"no_guard", no_guard, 2, "Before attacking: Targets lose every DODGE and BLOCK."},
      {"wonder_guard", wonder_guard, 1,
       "Before being attacked: User takes no damage unless the attack is super effective."},
      {"impervious", impervious, 1,
       "Before being attacked by a super effective attack: User gains 0.6 DEFENSE."},
      {"king's_shield", kings_shield, 2, "Before being attacked: User gains 0.25 DEFENSE."},
      {"endure", endure, 3, "On unit death: User survives with 1 HP."},
  };
}

}  // namespace game::abilities
