#pragma once
// The computer player (`ComputerPlayer`), a part of the battle scene: a one-step greedy search
// that scores every affordable move on every candidate target set and hands the best option to
// the action pipeline. Its memory of the best option so far is its own; effects that aim as the
// computer would (the random move) reset it and score one move through this interface.
#include "game/battle/battle_scene.h"

namespace game {

// The computer player's best option so far (`ai_highest_damage_memory`). A null move is the
// "unit_atk1" placeholder: nothing chosen yet.
struct AiOption {
  static constexpr double reset_score = -99999999999999999.0;
  double score = reset_score;
  const MoveRecord* move = nullptr;
  UnitNodes targets = {UnitRef()};
};

class ComputerPlayer {
 public:
  explicit ComputerPlayer(BattleScene& battle) : battle_(battle) {}

  // Chooses and starts the unit's action, or passes its turn when it has nothing to act on.
  void play_ai_turn(UnitScene& unit);
  // Resets the memory, scores both moves (and "struggle" when neither serves) and selects the
  // chosen one; the battle's target list becomes the chosen targets.
  void AI_find_most_damage(UnitScene& unit);
  // Scores one move by its target kind; an option replaces the memory only with a strictly
  // higher score. The memory's targets become the battle's target list.
  void AI_test_atk_slot(UnitScene& unit, const MoveRecord& move);
  // What the move's effects are worth on `target` beyond its plain damage.
  double AI_calculate_action_effect_damage(UnitScene& unit, const MoveRecord& move,
                                           UnitScene* target);

  const AiOption& ai_highest_damage_memory() const { return memory_; }
  void reset_memory(AiOption start = AiOption{}) { memory_ = std::move(start); }

 private:
  void AI_test_single_atk(UnitScene& unit, const MoveRecord& move);
  void AI_test_row_atk(UnitScene& unit, const MoveRecord& move);
  void AI_test_column_atk(UnitScene& unit, const MoveRecord& move);
  void AI_test_any_atk(UnitScene& unit, const MoveRecord& move);
  void AI_test_team_atk(UnitScene& unit, const MoveRecord& move);
  void AI_test_self_atk(UnitScene& unit, const MoveRecord& move);
  void AI_test_ally_atk(UnitScene& unit, const MoveRecord& move);
  void AI_test_all_atk(UnitScene& unit, const MoveRecord& move);
  // Scores every option (shuffled first, so that equal scores fall at random) and keeps the
  // best that beats the memory strictly.
  void score_options(UnitScene& unit, const MoveRecord& move, std::vector<UnitNodes> options,
                     bool shuffled, double base, bool with_damage = true);
  double option_score(UnitScene& unit, const MoveRecord& move, const UnitNodes& targets,
                      double base, bool with_damage);
  // A cheaper move expected to knock its first target out beats the stronger, dearer choice.
  void prefer_cheaper_move(UnitScene& unit, const MoveRecord* first, const MoveRecord* second);

  BattleScene& battle_;
  AiOption memory_;
};

}  // namespace game
