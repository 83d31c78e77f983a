// Damage and its consequences: the damage formula, the ordinary hit, damage intake with its
// health bar and sounds, dodges and blocks, burn and its tick, death, and the dispatch of the
// trigger phases around an attack.
#include <algorithm>
#include <cmath>
#include <optional>

#include "game/battle/battle_scene.h"
#include "game/battle/unit_scene.h"
#include "game/game.h"
#include "runtime/anim/animation_player.h"
#include "runtime/anim/tween.h"
#include "runtime/audio/audio_player.h"
#include "runtime/core/wait.h"
#include "runtime/render/label.h"

namespace game {
namespace {

// What the formula knows of a move: a full record has all of these; a bare power and colour
// (PartialMove) none of the optional ones.
struct DamageSource {
  // This holds the power actually used for the hit, which hit_target() takes from move_state and
  // which may therefore differ from the power in the move record.
  double power;
  Colour color;
  std::optional<int> cost;
  std::optional<TargetKind> target;
  // Borrowed, not owned: source_of() points it at the effect list inside the MoveRecord, so that
  // record has to outlive this struct. Null means that the burn discount is not considered.
  const std::vector<Effect>* effects = nullptr;
};

// Cheap moves are weakened and costly ones strengthened: 1 gives 0.75, 3 gives 1.15, and 4 or more
// gives 1.2. A cost of 2, like 0, falls through to the neutral 1.0.
double cost_factor(int cost) {
  if (cost == 1) return 0.75;
  if (cost == 3) return 1.15;
  return cost > 3 ? 1.2 : 1.0;
}

// Wider moves do less to each unit they hit. Kinds other than team and row keep the full amount.
double target_factor(TargetKind target) {
  if (target == TargetKind::team) return 0.7;
  return target == TargetKind::row ? 0.85 : 1.0;
}

// One match is enough, and the caller applies its discount once however many burn effects the move
// carries.
bool has_burn_effect(const std::vector<Effect>& list, const std::vector<Effect>& burns) {
  for (Effect fn : burns)
    if (std::find(list.begin(), list.end(), fn) != list.end()) return true;
  return false;
}

// Hits far beyond any health bar are capped so the amount stays a valid whole number.
constexpr double kMostDamage = 1e9;

// Relies on affinity being exactly 1 for a neutral hit; a value even slightly below or above it
// selects the weak or the strong sound.
const char* hit_sound(double affinity) {
  if (affinity == 1) return "hit";
  return affinity < 1 ? "hit_weak" : "hit_strong";
}

// The const_cast only serves to build a UnitRef for the comparison; the unit is not changed
// through it.
bool stands_on_side(const TeamSlots& team, const UnitScene& unit) {
  return std::find(team.begin(), team.end(), UnitRef(const_cast<UnitScene*>(&unit))) != team.end();
}

bool listed(const UnitNodes& list, const UnitRef& unit) {
  return std::find(list.begin(), list.end(), unit) != list.end();
}

// The label pulses and the badge nudges right and back, as when a burn is added or ticks.
void pulse_burn_badge(UnitScene& unit, double last_step) {
  rt::Node2D* badge = unit.burn_badge();
  auto* label = badge->find_as<rt::Node2D>("Label");
  const rt::Vec2 home = badge->position;
  // The label grows while the badge shifts by 4, the badge returns, and then the label shrinks
  // over last_step. With 0.05 s for each of the first two steps, a last_step of 0.2 makes 0.3 s in
  // all.
  auto tween = rt::create_tween(&unit);
  tween->tween_property(label, &rt::Node2D::scale, rt::Vec2{2, 2}, 0.05);
  tween->parallel().tween_position(badge, home + rt::Vec2{4, 0}, 0.05);
  tween->chain().tween_position(badge, home, 0.05);
  tween->chain().tween_property(label, &rt::Node2D::scale, rt::Vec2{1, 1}, last_step);
}

}  // namespace

namespace {

// Worked example: power 100 and attack 48 give 10 * 12 * 0.5 = 60. With damage_mod 1, damage_flat
// 0, a cost of 2, a single target, no burn effect, affinity 2 and a divisor of 1.5, the result is
// 60 * 2 / 1.5 = 80.
DamageTriple damage_of(const BattleScene& battle, const DamageSource& action, const UnitScene& unit,
                       const UnitScene& target) {
  // The floor of 1 keeps a strongly negative temp_power from putting a negative number under the
  // square root.
  const double attack = std::max(1.0, unit.power() + unit.temp_power);
  double damage = std::sqrt(std::max(0.0, action.power)) * std::sqrt(attack * 3) * 0.5;
  // The flat bonus is added before the cost, target, burn, affinity and defence factors, so it is
  // scaled by them as well.
  damage = damage * battle.damage_mod + battle.damage_flat;
  // A colourless move borrows the attacker's colour. The resolved colour is returned too, so the
  // popup shows the one that the affinity was computed with.
  const Colour color = action.color == Colour::none ? unit.color : action.color;
  if (action.cost) damage *= cost_factor(*action.cost);
  if (action.target) damage *= target_factor(*action.target);
  if (action.effects && has_burn_effect(*action.effects, battle.moves().burn_effects))
    damage *= 0.85;
  const double affinity = Game::of(battle).vesl_types.affinity(target.color, color);
  damage *= affinity;
  // A divisor lowered below 0 blocks every move; one near 0 is taken as 0.1, so the figure
  // stays finite.
  const double divisor = target.defense + target.temp_defense;
  damage = divisor < 0 ? 0 : damage / std::max(divisor, 0.1);
  // Written as a negation so that NaN, which fails every comparison, also becomes 0. An amount of
  // 0.9 is dropped rather than rounded up to 1.
  if (!(damage >= 1)) damage = 0;
  // The cap has to come before the cast, because converting a double beyond the range of int is
  // undefined.
  return {static_cast<int>(std::round(std::min(damage, kMostDamage))), color, affinity};
}

// Power is a separate argument because a hit uses the current value from move_state, while
// calculate_damage() uses the one in the record. The result points into action, which must stay
// alive while it is used.
DamageSource source_of(const MoveRecord& action, int power) {
  return {double(power), action.color, action.cost, action.target, &action.effect};
}

}  // namespace

DamageTriple BattleScene::calculate_damage(const MoveRecord& action, const UnitScene& unit,
                                           const UnitScene& target) const {
  return damage_of(*this, source_of(action, action.power), unit, target);
}

// With cost, target and effects absent, their factors are skipped, which equals a factor of 1 for
// each.
DamageTriple BattleScene::calculate_damage(const PartialMove& action, const UnitScene& unit,
                                           const UnitScene& target) const {
  return damage_of(*this, {double(action.power), action.color, {}, {}, nullptr}, unit, target);
}

// Targets are handled one after another: a hit, including a death it causes, is awaited before the
// next target is looked at, while a dodge or block is started and passed over at once.
rt::Task<> BattleScene::deal_damage(UnitRef unit) {
  // By index over the live list: effects of earlier hits may change it.
  for (std::size_t i = 0; unit && i < current_target_unit()->size(); ++i) {
    const UnitRef target = (*current_target_unit())[i];
    // dodge() and protect() set unit_immune, so a unit met again while the flag stands is skipped
    // without losing another charge.
    if (!target || target->cur_hp < 1 || target->unit_immune) continue;
    RecordedData& data = target->recorded_data;
    if (data.dodges > 0) {
      // An illusion works only while the unit stands on its home spot. Away from it the hit lands,
      // the dodge charge is kept, and protect is not consulted, since that branch is reached only
      // with no dodges left.
      const bool caught = data.flag("dark_illusion") && target->position != target->home_coords;
      if (!caught) {
        dodge(*target);
        continue;
      }
    } else if (data.protect > 0) {
      protect(*target);
      continue;
    }
    co_await hit_target(unit, target);
  }
}

// Dereferences both refs without a test: deal_damage() has just checked them, and nothing is
// awaited before the damage has been computed.
rt::Task<> BattleScene::hit_target(UnitRef unit, UnitRef target) {
  const MoveRecord& action = selected_move(*unit);
  target->player()->stop();
  if (action.dmg_motion != Motion::none) target->play(std::string(key_of(action.dmg_motion)));
  const Game& game = Game::of(*this);
  const int power = game.move_state.power_of(game.moves, unit->selected_attack);
  const DamageTriple damage = damage_of(*this, source_of(action, power), *unit, *target);
  co_await suffer_damage(target, damage);
}

rt::Task<> BattleScene::suffer_damage(UnitRef unit, DamageTriple damage) {
  if (!unit) co_return;
  // A frozen unit reacts only after 1.28 s. The damage was fixed before this wait, and the unit
  // may be gone after it, hence the second test.
  if (unit->is_playing("ht_frozen")) {
    co_await rt::wait(1.28);
    if (!unit) co_return;
  }
  // Rounding down keeps HP whole: 50.5 less 20 leaves 30. The result may be negative, which
  // healthbar_damage() clamps for display.
  unit->cur_hp = std::floor(unit->cur_hp - damage.amount);
  unit->flash("hurt");
  // Popup and health bar are started, not awaited, so they run alongside the sound and a possible
  // death.
  rt::start(unit.get(), unit->popup_damage(damage.amount, damage.color, damage.affinity));
  rt::start(unit.get(), healthbar_damage(unit));
  unit->audio()->stop();
  unit->play_sound(hit_sound(damage.affinity));
  // A unit already taken off its side does not die a second time.
  if (unit->cur_hp < 1 && stands_on_side(own_team(*unit), *unit)) co_await unit_death(unit);
}

// Spends one charge and makes the unit immune, so that later passes skip it. The illusion flag
// lasts for a single dodge; further charges use the ordinary duck.
void BattleScene::dodge(UnitScene& unit) {
  unit.recorded_data.dodges -= 1;
  rt::start(&unit, unit.popup_damage("dodge", Colour::none, 1));
  unit.unit_immune = true;
  if (unit.recorded_data.flag("dark_illusion")) {
    unit.play("dg_illusion");
    unit.recorded_data.set("dark_illusion", false);
  } else {
    unit.play("dg_duck");
  }
  unit.play_sound("dodge");
}

void BattleScene::protect(UnitScene& unit) {
  unit.recorded_data.protect -= 1;
  rt::start(&unit, unit.popup_damage("block", Colour::none, 1));
  unit.unit_immune = true;
  unit.play("dg_protect");
  unit.play_sound("block");
}

rt::Task<> BattleScene::healthbar_damage(UnitRef unit) {
  if (!unit) co_return;
  double ratio = unit->cur_hp / unit->max_hp();
  // A living unit keeps a visible sliver: 1 HP of 500 would be 0.002 and is drawn as 0.01.
  if (unit->cur_hp > 0.9) ratio = std::max(ratio, 0.01);
  // HP can lie below 0 after a heavy hit, so the bar's scale is bounded here.
  ratio = std::clamp(ratio, 0.0, 1.0);
  rt::create_tween(unit.get())
      ->tween_property(unit->healthbar(), &rt::Node2D::scale, rt::Vec2{ratio, 1}, 0.1);
  rt::start(unit.get(), update_healthbar_shadow(unit));
  co_await rt::wait(0.1);
}

// Copies the bar's scale after the delay rather than when started, so the shadow follows the
// latest value if more hits have landed meanwhile.
rt::Task<> BattleScene::update_healthbar_shadow(UnitRef unit) {
  co_await rt::wait(0.4);
  if (!unit) co_return;
  rt::create_tween(unit.get())
      ->tween_property(unit->healthbar_shadow(), &rt::Node2D::scale, unit->healthbar()->scale, 0.1);
}

rt::Task<> BattleScene::unit_death(UnitRef unit) {
  // Deaths can overlap, so they are counted. With two running, the first to finish its effects
  // leaves the count at 1 and effect_triggering stays true; the last one clears it.
  ++dying_;
  effect_triggering = true;
  co_await trigger_effects(unit, Phase::on_death);
  effect_triggering = --dying_ > 0;
  // Death effects may have restored HP or freed the unit; in either case the removal and the death
  // animation are skipped.
  if (!unit || unit->cur_hp > 0) co_return;
  remove_unit(*unit);
  co_await rt::wait(0.01);
  if (!unit) co_return;
  unit->play("ot_death");
  unit->play_sound("faint");
  co_await trigger_on_death_effects(unit);
}

rt::Task<> BattleScene::trigger_effects(UnitRef unit, Phase phase) {
  // By position over the live list: effects file and remove pairs while it is walked.
  for (std::size_t i = 0; unit && i < effects_in_play[phase].size(); ++i) {
    // Copied, because the awaited effect may change the list and invalidate a reference into it.
    const EffectPair pair = effects_in_play[phase][i];
    if (pair.unit != unit || !pair.effect) continue;
    // A fallen unit's effects no longer fire, but for its death effects while it has no HP.
    const bool alive = unit->cur_hp > 0;
    // Tested anew for each pair, so an effect that heals a dying unit to 1 HP or more stops its
    // remaining death effects, and one that kills a unit stops its ordinary ones.
    if (phase == Phase::on_death ? unit->cur_hp >= 1 : !alive) continue;
    co_await pair.effect(*unit);
  }
}

rt::Task<> BattleScene::apply_burn(UnitNodes targets, double amount) {
  co_await rt::wait(0.2);
  for (const UnitRef& unit : targets) {
    if (!unit || unit->cur_hp < 1) continue;
    const RecordedData& data = unit->recorded_data;
    // A pending dodge or block keeps the burn off without being used up.
    if (data.dodges > 0 || data.protect > 0) continue;
    if (data.burn_immunity) {
      rt::start(unit.get(), show_action_name(unit, "Burn Immune"));
      continue;
    }
    rt::start(unit.get(), show_action_name(unit, "Burned"));
    unit->burn_amount += amount;
    unit->flash("burn");
    unit->play_sound("burn");
    // The cast drops the fraction, so a burn of 12.7 is shown as 12 while burn_amount keeps the
    // full value.
    unit->burn_badge()->find_as<rt::Label>("Label")->text =
        std::to_string(static_cast<long long>(unit->burn_amount));
    unit->burn_badge()->show();
    pulse_burn_badge(*unit, 0.2);
  }
  co_await rt::wait(0.4);
  for (const UnitRef& unit : targets)
    if (unit) rt::start(unit.get(), hide_action_name(unit));
  co_await rt::wait(0.4);
}

rt::Task<> BattleScene::suffer_burn(UnitRef unit) {
  // A null unit stands for the unit whose turn it is.
  const UnitRef burned = unit ? unit : current_act_unit;
  if (!burned || burned->burn_amount < 1 || burned->cur_hp < 1) co_return;
  const bool flame_body = burned->recorded_data.flame_body;
  if (!flame_body) {
    rt::start(burned.get(), show_action_name(burned, "Burned"));
    co_await rt::wait(0.4);
    if (!burned) co_return;
    rt::start(burned.get(), hide_action_name(burned));
    burned->play_sound("hit");
  }
  // burn_amount is a percentage of maximum HP: 12 on a unit with 200 HP gives 24.
  int damage = static_cast<int>(std::round(burned->max_hp() * burned->burn_amount / 100));
  // Tripled before the branch below, so the factor applies to healing through flame body as well
  // as to damage.
  if (burned->unit_name == "GLITCHEL.") damage *= 3;
  if (!flame_body) {
    burned->cur_hp -= damage;
    burned->flash("hurt");
    burned->play("ht_flinched");
    rt::start(burned.get(), burned->popup_damage(damage, Colour::none, 1));
  } else {
    rt::start(burned.get(), show_action_name(burned, "Flame Body"));
    co_await rt::wait(0.6);
    if (!burned) co_return;
    // Flame body turns 60% of the tick into healing, rounded down: 24 gives 14.
    burned->cur_hp += std::clamp(std::floor(damage * 0.6), 0.0, burned->max_hp());
    burned->flash("heal");
    rt::start(burned.get(), burned->popup_damage(damage, Colour::green, -1));
    co_await rt::wait(0.3);
    if (!burned) co_return;
    rt::start(burned.get(), hide_action_name(burned));
  }
  const bool perma = burned->recorded_data.perma_burned;
  // An ordinary burn is spent by one tick; a permanent one keeps its amount and its badge.
  if (!perma) burned->burn_amount = 0;
  co_await healthbar_damage(burned);
  if (!burned) co_return;
  pulse_burn_badge(*burned, 0.1);
  co_await rt::wait(0.25);
  if (!burned) co_return;
  if (!perma) burned->burn_badge()->hide();
  if (burned->cur_hp < 1) co_await unit_death(burned);
  co_await rt::wait(0.6);
}

// Runs the phases in a fixed order: targets, the attacker's allies, bystanders on the other side,
// then the attacker itself. The attacker may fall to an effect along the way, which ends the
// sequence.
rt::Task<> BattleScene::trigger_before_attack_effects(UnitRef unit, TargetList targets) {
  // Cover-type abilities replace entries of `targets` while it is walked.
  for (std::size_t i = 0; i < targets->size(); ++i) {
    const UnitRef target = (*targets)[i];
    if (target) co_await trigger_effects(target, Phase::before_attacked);
  }
  if (fell(unit)) co_return;
  for (std::size_t i = 0; i < units_in_play.size(); ++i) {
    const UnitRef ally = units_in_play[i];
    if (ally && ally != unit && ally->team == unit->team)
      co_await trigger_effects(ally, Phase::before_ally_attacking);
  }
  if (fell(unit)) co_return;
  // Units in targets are left out, because they have already had their before_attacked phase.
  for (std::size_t i = 0; i < units_in_play.size(); ++i) {
    const UnitRef other = units_in_play[i];
    if (other && other->team != unit->team && !listed(*targets, other))
      co_await trigger_effects(other, Phase::before_ally_attacked);
  }
  if (fell(unit)) co_return;
  co_await trigger_effects(unit, Phase::before_attacking);
}

rt::Task<> BattleScene::trigger_after_attack_effects(UnitRef unit, TargetList /*targets*/) {
  co_await trigger_effects(unit, Phase::after_attacking);
  if (fell(unit)) co_return;
  // Walks the scene's current target list instead of the argument, by index because effects may
  // change it.
  for (std::size_t i = 0; i < current_target_unit()->size(); ++i) {
    const UnitRef target = (*current_target_unit())[i];
    if (target) co_await trigger_effects(target, Phase::after_attacked);
  }
}

rt::Task<> BattleScene::trigger_after_retreat_effects(UnitRef unit, TargetList targets) {
  for (std::size_t i = 0; unit && i < units_in_play.size(); ++i) {
    const UnitRef ally = units_in_play[i];
    if (ally && ally != unit && ally->team == unit->team)
      co_await trigger_effects(ally, Phase::after_ally_attacking);
  }
  if (fell(unit)) co_return;
  for (std::size_t i = 0; i < units_in_play.size(); ++i) {
    const UnitRef other = units_in_play[i];
    if (other && other->team != unit->team && !listed(*targets, other))
      co_await trigger_effects(other, Phase::after_ally_attacked);
  }
}

rt::Task<> BattleScene::trigger_on_death_effects(UnitRef unit) {
  if (!unit) co_return;
  // Saved before the first wait, since the fallen unit may be freed while the effects of others
  // run.
  const int team = unit->team;
  for (std::size_t i = 0; i < units_in_play.size(); ++i) {
    const UnitRef other = units_in_play[i];
    if (other && other->team != team) co_await trigger_effects(other, Phase::on_enemy_death);
  }
  for (std::size_t i = 0; i < units_in_play.size(); ++i) {
    const UnitRef ally = units_in_play[i];
    if (ally && ally != unit && ally->team == team)
      co_await trigger_effects(ally, Phase::on_ally_death);
  }
}

// A freed unit counts as fallen too, so callers can go on to dereference the ref after a false
// result.
bool BattleScene::fell(const UnitRef& unit) const {
  return !unit || unit->cur_hp < 1;
}

}  // namespace game
