// The computer player: a one-step greedy search. Every affordable move is tried on every
// candidate target set; an option scores its expected damage plus a bonus for what the move's
// effects would do (the catalogue's bonus rows), and the best option goes to the action
// pipeline.
#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include "game/battle/computer_player.h"
#include "game/battle/effect_bonus.h"
#include "game/battle/turn_loop.h"
#include "game/battle/unit_scene.h"
#include "game/game.h"
#include "runtime/random/random.h"

namespace game {
namespace {

// ------------------------------------------------------------------ scoring options
UnitNodes occupied_slots(const TeamSlots& side, int from, int count) {
  // The range is not checked, so `from` and `count` must stay within the side's slots: 3 and 3
  // cover indices 3 to 5.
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
  // A move that was not found is null and counts as unaffordable. Action points equal to the cost
  // are enough.
  return move && unit.ap >= move->cost;
}

}  // namespace

double ComputerPlayer::option_score(UnitScene& unit, const MoveRecord& move,
                                    const UnitNodes& targets, double base, bool with_damage) {
  // Scores add up over the targets: from a base of 0, damage of 30 and 20 with a bonus of 100 on
  // the second target gives 150. Wide moves therefore gain with each unit they reach.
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
  // Only a strictly higher score replaces the best option, so among equals the first one tried
  // wins. Shuffling makes that a random pick.
  if (shuffled) Game::of(battle_).random().game.shuffle(options);
  for (const UnitNodes& targets : options) {
    // Without this an option with no targets would still score its base and could be chosen.
    if (targets.empty()) continue;
    const double score = option_score(unit, move, targets, base, with_damage);
    if (score > memory_.score) memory_ = AiOption{score, &move, targets};
  }
  battle_.set_current_target_unit(memory_.targets);
}

// "team" choices stand as they are.
void ComputerPlayer::prefer_cheaper_move(UnitScene& unit, const MoveRecord* first,
                                         const MoveRecord* second) {
  // At equal cost the first move is taken.
  const MoveRecord* cheaper = second && (!first || second->cost < first->cost) ? second : first;
  const AiOption kept = memory_;
  if (!kept.move || kept.move->target == TargetKind::team || !affordable(unit, cheaper)) return;
  // The memory is cleared so that the cheaper move is judged alone and not against the option
  // found before.
  memory_ = AiOption{};
  AI_test_atk_slot(unit, *cheaper);
  const AiOption& retest = memory_;
  const UnitScene* first_target = retest.targets.empty() ? nullptr : retest.targets[0].get();
  // The cheaper move wins if its score reaches the health of its first target: 45 against 40
  // health is enough, even if the dearer move scored 90.
  if (retest.move && first_target && retest.score >= first_target->cur_hp) return;
  // The retest has also overwritten the battle's current targets, so both are put back.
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
  // The fallback for a unit with no usable option. It is tried without a check of its cost.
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
  // Each kind stands in the table once, so at most one test runs. A kind not listed would leave
  // the memory untouched.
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
  // There is a single option here, so what gets shuffled is the order of the targets within it.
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
    // The unit behind joins only when the front row is on offer: index 1 takes 4 along. From a
    // start of 3, adding 3 would run past the six slots.
    if (start == 0 && side[i + 3]) options.back().push_back(side[i + 3]);
  }
  score_options(unit, move, options, true, 0);
}

void ComputerPlayer::AI_test_any_atk(UnitScene& unit, const MoveRecord& move) {
  score_options(unit, move, one_each(occupied_slots(battle_.target_team(unit), 0, 6)), true, 0);
}

void ComputerPlayer::AI_test_team_atk(UnitScene& unit, const MoveRecord& move) {
  // The base of 1 puts a team move ahead of an option that would otherwise score the same.
  score_options(unit, move, {occupied_slots(battle_.target_team(unit), 0, 6)}, false, 1);
}

void ComputerPlayer::AI_test_self_atk(UnitScene& unit, const MoveRecord& move) {
  // Damage is left out, as the target is the unit itself. The base of -1 means the effects must
  // earn more than 1 to beat an option scoring 0.
  score_options(unit, move, {{&unit}}, false, -1, false);
}

void ComputerPlayer::AI_test_ally_atk(UnitScene& unit, const MoveRecord& move) {
  score_options(unit, move, one_each(occupied_slots(battle_.own_team(unit), 0, 6)), true, 0);
}

void ComputerPlayer::AI_test_all_atk(UnitScene& unit, const MoveRecord& move) {
  UnitNodes first_six;
  // Each of the first six units in play is an option of its own, whichever side it is on.
  for (std::size_t i = 0; i < battle_.units_in_play.size() && i < 6; ++i)
    if (battle_.units_in_play[i]) first_six.push_back(battle_.units_in_play[i]);
  score_options(unit, move, one_each(first_six), true, 0);
}

double ComputerPlayer::AI_calculate_action_effect_damage(UnitScene& unit, const MoveRecord& move,
                                                         UnitScene* target) {
  if (!target) return 0;
  double bonus = 0;
  // With 80 maximum health and a burn of 10 the burn takes 8, so a target at 8 health or less
  // loses 200 points: it is about to fall without this move.
  if (target->burn_amount > 0 &&
      std::round(target->max_hp() * target->burn_amount / 100) >= target->cur_hp)
    bonus -= 200;
  const double damage = battle_.calculate_damage(move, unit, *target).amount;
  // A finishing blow earns 100 only against a target that still has action points to spend.
  if (damage >= target->cur_hp && target->ap > 0) bonus += 100;
  for (Effect effect : move.effect)
    for (const EffectBonus& entry : battle_.moves().effect_bonuses)
      if (entry.effect == effect)
        bonus = entry.rule({battle_, unit, move, *target, damage, entry.factor}, bonus);
  return bonus;
}

}  // namespace game
