// The computer player: a one-step greedy search. Every affordable move is tried on every
// candidate target set; an option scores its expected damage plus a bonus for what the move's
// effects would do, and the best option goes to the action pipeline.
#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <utility>
#include <vector>

#include "game/battle/computer_player.h"
#include "game/battle/turn_loop.h"
#include "game/battle/unit_scene.h"
#include "game/game.h"
#include "game/moves/basic_effects.h"
#include "game/moves/copy_protect_effects.h"
#include "game/moves/damage_effects.h"
#include "game/moves/multi_turn_effects.h"
#include "game/moves/row_turn_effects.h"
#include "game/moves/side_effects.h"
#include "game/moves/toolkit.h"
#include "runtime/random/random.h"

namespace game {
namespace {

// ------------------------------------------------------------------ scoring options
UnitNodes occupied_slots(const TeamSlots& side, int from, int count) {
  UnitNodes units;
  for (int i = from; i < from + count; ++i)
    if (side[i]) units.push_back(side[i]);
  return units;
}

// Each unit alone as one option.
std::vector<UnitNodes> one_each(const UnitNodes& units) {
  std::vector<UnitNodes> options;
  for (const UnitRef& unit : units) options.push_back({unit});
  return options;
}

bool affordable(const UnitScene& unit, const MoveRecord* move) {
  return move && unit.ap >= move->cost;
}

// ------------------------------------------------------------------ effect bonuses
struct BonusContext {
  BattleScene& battle;
  UnitScene& unit;
  const MoveRecord& move;
  UnitScene& target;
  double damage;  // the move's damage on the target
  double factor;  // the rule's figure from the table
};

// Takes the bonus so far and returns the new one: most rules add, a few replace it.
using BonusRule = double (*)(const BonusContext&, double bonus);

struct EffectBonus {
  Effect effect;
  BonusRule rule;
  double factor = 0;
};

bool below_share(const UnitScene& unit, double share) {
  return unit.cur_hp < unit.max_hp() * share;
}

// The units next to the target on its own side.
UnitNodes neighbours(const BonusContext& c) {
  const TeamSlots& side = c.battle.own_team(c.target);
  UnitNodes units;
  for (int slot : adjacent_slots(c.target.team_slot()))
    if (side[slot - 1]) units.push_back(side[slot - 1]);
  return units;
}

bool slot_empty(const BonusContext& c, int slot) {
  return !c.battle.own_team(c.target)[slot - 1];
}

double hit_dodger(const BonusContext& c, double b) {
  return c.target.recorded_data.number("dodges") > 90 ? b - 300 : b;
}
double burn_share(const BonusContext& c, double b) {
  return b + std::round(c.target.max_hp() * c.factor);
}
double splash_burn(const BonusContext& c, double b) {
  return b + static_cast<double>(neighbours(c).size()) * std::round(c.target.max_hp() * 0.1);
}
// Splash damage is estimated as a bare hit of `factor` power on the target, once per neighbour.
double splash_hit(const BonusContext& c, double b) {
  const PartialMove splash{static_cast<int>(c.factor), c.move.color};
  const int amount = c.battle.calculate_damage(splash, c.unit, c.target).amount;
  return b + static_cast<double>(neighbours(c).size()) * amount;
}
double slow_down(const BonusContext& c, double b) {
  return c.target.speed + c.target.temp_speed > 50 ? b + 99 : b;
}
double chain_hits(const BonusContext& c, double b) {
  for (const UnitRef& next : neighbours(c))
    b += c.battle.calculate_damage(c.move, c.unit, *next).amount;
  return b;
}
double faster_than_target(const BonusContext& c, double b) {
  return c.target.speed < c.unit.speed - 31 ? b + c.damage : b;
}
double target_at_half(const BonusContext& c, double b) {
  return c.target.cur_hp <= c.target.max_hp() / 2 ? b + c.damage : b;
}
double rarity_hit(const BonusContext& c, double b) {
  return b + 40.0 * (c.target.rarity - 1);
}
double rolling(const BonusContext& c, double b) {
  const RecordedData& data = c.unit.recorded_data;
  return data.has("rollout") ? b + 15 * data.number("rollout") : b;
}
double half_target_hp(const BonusContext& c, double b) {
  return b + c.target.cur_hp * 0.5;
}
double repeated_hits(const BonusContext& c, double b) {
  return b + c.factor * c.damage;
}
double pull_forward(const BonusContext& c, double b) {
  const int slot = c.target.team_slot();
  return slot >= 4 && slot <= 6 && slot_empty(c, slot - 3) ? b + 50 : b;
}
double push_back(const BonusContext& c, double b) {
  const int slot = c.target.team_slot();
  return slot >= 1 && slot <= 3 && slot_empty(c, slot + 3) ? b + 50 : b;
}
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
  const bool guarded = c.unit.recorded_data.flag("AI_protected");
  if (!c.unit.in_back_row() || check_if_front_row_empty(c.battle.own_team(c.unit)))
    return guarded ? 10 : 9999999;
  const bool covers = c.unit.passive == "cover" || c.unit.passive == "wall";
  return covers && !guarded ? 9999999 : b;
}
double speed_penalty(const BonusContext& c, double b) {
  return b - 120 * std::trunc(c.unit.speed / 100);
}
double break_guard(const BonusContext& c, double b) {
  return c.target.recorded_data.number("protect") > 0 ? b + 9999999 : b;
}
double blue_target(const BonusContext& c, double b) {
  return c.target.color == "blue" ? b + c.damage : b;
}
double front_heal(const BonusContext& c, double b) {
  return !c.unit.in_back_row() && below_share(c.unit, 0.6) ? b + 50 : b;
}
double heal_target(const BonusContext& c, double b) {
  return below_share(c.target, 0.6) ? b + 100 : b;
}

const std::vector<EffectBonus>& effect_bonuses() {
  using namespace effects;
  static const std::vector<EffectBonus> table = {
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
  return table;
}

}  // namespace

double ComputerPlayer::option_score(UnitScene& unit, const MoveRecord& move,
                                    const UnitNodes& targets, double base, bool with_damage) {
  double score = base;
  for (const UnitRef& target : targets) {
    if (with_damage) score += battle_.calculate_damage(move, unit, *target).amount;
    score += AI_calculate_action_effect_damage(unit, move, target.get());
  }
  return score;
}

void ComputerPlayer::score_options(UnitScene& unit, const MoveRecord& move,
                                   std::vector<UnitNodes> options, bool shuffled, double base,
                                   bool with_damage) {
  if (shuffled) Game::of(battle_).random().game.shuffle(options);
  for (const UnitNodes& targets : options) {
    if (targets.empty()) continue;
    const double score = option_score(unit, move, targets, base, with_damage);
    if (score > memory_.score) memory_ = AiOption{score, &move, targets};
  }
  battle_.set_current_target_unit(memory_.targets);
}

// "team" choices stand as they are.
void ComputerPlayer::prefer_cheaper_move(UnitScene& unit, const MoveRecord* first,
                                         const MoveRecord* second) {
  const MoveRecord* cheaper = second && (!first || second->cost < first->cost) ? second : first;
  const AiOption kept = memory_;
  if (!kept.move || kept.move->target == TargetKind::team || !affordable(unit, cheaper)) return;
  memory_ = AiOption{};
  AI_test_atk_slot(unit, *cheaper);
  const AiOption& retest = memory_;
  const UnitScene* first_target = retest.targets.empty() ? nullptr : retest.targets[0].get();
  if (retest.move && first_target && retest.score >= first_target->cur_hp) return;
  memory_ = kept;
  battle_.set_current_target_unit(kept.targets);
}

void ComputerPlayer::play_ai_turn(UnitScene& unit) {
  AI_find_most_damage(unit);
  if (!memory_.move) {
    battle_.turns().pass_turn(unit);
    return;
  }
  rt::start(&battle_, battle_.unit_action(&unit, battle_.current_target_unit()));
}

void ComputerPlayer::AI_find_most_damage(UnitScene& unit) {
  memory_ = AiOption{};
  const MoveRecord* first = battle_.moves().active.find(unit.atk1);
  const MoveRecord* second = battle_.moves().active.find(unit.atk2);
  if (affordable(unit, first)) AI_test_atk_slot(unit, *first);
  if (affordable(unit, second)) AI_test_atk_slot(unit, *second);
  prefer_cheaper_move(unit, first, second);
  const MoveRecord* struggle = battle_.moves().active.find("struggle");
  if (!memory_.move && struggle) AI_test_atk_slot(unit, *struggle);
  const AiOption& choice = memory_;
  if (!choice.move) {
    // Nothing to act on: an empty list rather than the placeholder.
    battle_.set_current_target_unit();
    return;
  }
  battle_.set_current_target_unit(choice.targets);
  unit.selected_attack = battle_.moves().active.key_of(*choice.move);
}

void ComputerPlayer::AI_test_atk_slot(UnitScene& unit, const MoveRecord& move) {
  using Test = void (ComputerPlayer::*)(UnitScene&, const MoveRecord&);
  static const std::array<std::pair<TargetKind, Test>, 8> tests = {{
      {TargetKind::single, &ComputerPlayer::AI_test_single_atk},
      {TargetKind::row, &ComputerPlayer::AI_test_row_atk},
      {TargetKind::column, &ComputerPlayer::AI_test_column_atk},
      {TargetKind::any, &ComputerPlayer::AI_test_any_atk},
      {TargetKind::team, &ComputerPlayer::AI_test_team_atk},
      {TargetKind::self, &ComputerPlayer::AI_test_self_atk},
      {TargetKind::ally, &ComputerPlayer::AI_test_ally_atk},
      {TargetKind::all, &ComputerPlayer::AI_test_all_atk},
  }};
  for (const auto& [kind, test] : tests)
    if (move.target == kind) (this->*test)(unit, move);
}

void ComputerPlayer::AI_test_single_atk(UnitScene& unit, const MoveRecord& move) {
  const TeamSlots& side = battle_.target_team(unit);
  score_options(unit, move, one_each(occupied_slots(side, BattleScene::offered_row_start(side), 3)),
                true, 0);
}

void ComputerPlayer::AI_test_row_atk(UnitScene& unit, const MoveRecord& move) {
  const TeamSlots& side = battle_.target_team(unit);
  UnitNodes row = occupied_slots(side, BattleScene::offered_row_start(side), 3);
  Game::of(battle_).random().game.shuffle(row);
  score_options(unit, move, {row}, false, 0);
}

void ComputerPlayer::AI_test_column_atk(UnitScene& unit, const MoveRecord& move) {
  const TeamSlots& side = battle_.target_team(unit);
  const int start = BattleScene::offered_row_start(side);
  std::vector<UnitNodes> options;
  for (int i = start; i < start + 3; ++i) {
    if (!side[i]) continue;
    options.push_back({side[i]});
    if (start == 0 && side[i + 3]) options.back().push_back(side[i + 3]);
  }
  score_options(unit, move, options, true, 0);
}

void ComputerPlayer::AI_test_any_atk(UnitScene& unit, const MoveRecord& move) {
  score_options(unit, move, one_each(occupied_slots(battle_.target_team(unit), 0, 6)), true, 0);
}

void ComputerPlayer::AI_test_team_atk(UnitScene& unit, const MoveRecord& move) {
  score_options(unit, move, {occupied_slots(battle_.target_team(unit), 0, 6)}, false, 1);
}

void ComputerPlayer::AI_test_self_atk(UnitScene& unit, const MoveRecord& move) {
  score_options(unit, move, {{&unit}}, false, -1, false);
}

void ComputerPlayer::AI_test_ally_atk(UnitScene& unit, const MoveRecord& move) {
  score_options(unit, move, one_each(occupied_slots(battle_.own_team(unit), 0, 6)), true, 0);
}

void ComputerPlayer::AI_test_all_atk(UnitScene& unit, const MoveRecord& move) {
  UnitNodes first_six;
  for (std::size_t i = 0; i < battle_.units_in_play.size() && i < 6; ++i)
    if (battle_.units_in_play[i]) first_six.push_back(battle_.units_in_play[i]);
  score_options(unit, move, one_each(first_six), true, 0);
}

double ComputerPlayer::AI_calculate_action_effect_damage(UnitScene& unit, const MoveRecord& move,
                                                         UnitScene* target) {
  if (!target) return 0;
  double bonus = 0;
  if (target->burn_amount > 0 &&
      std::round(target->max_hp() * target->burn_amount / 100) >= target->cur_hp)
    bonus -= 200;
  const double damage = battle_.calculate_damage(move, unit, *target).amount;
  if (damage >= target->cur_hp && target->ap > 0) bonus += 100;
  for (Effect effect : move.effect)
    for (const EffectBonus& entry : effect_bonuses())
      if (entry.effect == effect)
        bonus = entry.rule({battle_, unit, move, *target, damage, entry.factor}, bonus);
  return bonus;
}

}  // namespace game
