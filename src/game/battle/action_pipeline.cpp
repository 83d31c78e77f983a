// The action pipeline (`ActionPipeline`): one action of a unit with its name banner, AP payment,
// the run to the target, the attack motion up to its hit frame, the move's effects, the run home
// and, for damaging moves, the trigger phases around the hit.
#include "game/battle/action_pipeline.h"

#include "game/battle/turn_loop.h"
#include "game/battle/unit_scene.h"
#include "runtime/core/wait.h"

namespace game {

rt::Task<> ActionPipeline::unit_action(UnitRef unit, TargetList targets, bool free_action,
                                       bool extra_turn) {
  if (!unit) co_return;
  const TurnToken turn = battle_.turns().turn_token();
  if (battle_.current_act_unit) {
    battle_.current_act_unit->marker("Active")->hide();
    battle_.current_act_unit->played_turn = true;
  }
  const MoveRecord& record = battle_.selected_move(*unit);
  if (!record.is_damaging() && unit->ap >= record.cost)
    co_await status_action(unit, free_action, extra_turn, turn);
  else
    co_await damaging_action(unit, targets, free_action, extra_turn, turn);
}

rt::Task<> ActionPipeline::status_action(UnitRef unit, bool free_action, bool extra_turn,
                                         TurnToken turn) {
  if (!battle_.selected_move(*unit).hide_name) co_await pay_action_cost(unit, free_action);
  if (!unit) co_return;
  const MoveRecord record = battle_.selected_move(*unit);
  co_await battle_.unit_approach(unit, record.approach, record.ranged);
  if (!unit) co_return;
  unit->signal_attack = false;
  if (record.motion != Motion::none)
    co_await unit->play_to_hit_frame(std::string(key_of(record.motion)));
  co_await battle_.execute_action_effect(record, unit);
  if (!unit) co_return;
  co_await unit->wait_animation_end();
  co_await battle_.unit_retreat(unit, battle_.selected_move(*unit).retreat);
  if (unit && unit == battle_.current_act_unit && !extra_turn)
    rt::start(&battle_, battle_.turns().end_unit_turn(turn));
}

rt::Task<> ActionPipeline::pay_action_cost(UnitRef unit, bool free_action) {
  const MoveRecord& record = battle_.selected_move(*unit);
  const bool named = !record.name.empty();
  const int cost = record.cost;
  if (named) rt::start(unit.get(), battle_.show_action_name(unit));
  if (cost > 0 && free_action) {
    co_await rt::wait(0.8);
  } else if (cost > 0) {
    co_await battle_.spend_point(unit, PointKind::ap, cost);
  } else if (named) {
    rt::start(unit.get(), show_points_for(unit, 1.0));
  }
  if (unit) rt::start(unit.get(), battle_.hide_action_name(unit));
}

rt::Task<> ActionPipeline::damaging_action(UnitRef unit, TargetList targets, bool free_action,
                                           bool extra_turn, TurnToken turn) {
  co_await pay_action_cost(unit, free_action);
  if (!unit) co_return;
  // An AP shortfall turns the action into struggle, aimed at one unit of its own: the trigger
  // phases follow the struggle's target, not the targets of the move it replaced.
  if (unit->selected_attack == "struggle") targets = battle_.current_target_unit();
  const MoveRecord record = battle_.selected_move(*unit);
  co_await battle_.unit_approach(unit, record.approach, record.ranged);
  co_await battle_.trigger_before_attack_effects(unit, targets);
  if (battle_.fell(unit)) {
    rt::start(&battle_, battle_.turns().end_unit_turn(turn));
    co_return;
  }
  co_await battle_.execute_action(record, unit);
  co_await battle_.trigger_after_attack_effects(unit, targets);
  if (battle_.fell(unit)) {
    rt::start(&battle_, battle_.turns().end_unit_turn(turn));
    co_return;
  }
  co_await battle_.unit_retreat(unit, battle_.selected_move(*unit).retreat);
  co_await battle_.trigger_after_retreat_effects(unit, targets);
  if (battle_.fell(unit)) {
    rt::start(&battle_, battle_.turns().end_unit_turn(turn));
    co_return;
  }
  if (unit == battle_.current_act_unit && !extra_turn)
    rt::start(&battle_, battle_.turns().end_unit_turn(turn));
  if (unit->selected_attack == "struggle") unit->selected_attack = unit->front_card_move();
}

rt::Task<> ActionPipeline::show_points_for(UnitRef unit, double seconds) {
  if (!unit) co_return;
  unit->ap_box()->show();
  co_await rt::wait(seconds);
  if (unit) unit->ap_box()->hide();
}

}  // namespace game
