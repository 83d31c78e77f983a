// The turn loop (`BattleTurnLoop`): battle start, turn start and end, waiting and rounds. Each
// turn start and turn end is started without waiting for it, so no chain of callers builds up.
#include "game/battle/turn_loop.h"

#include <algorithm>
#include <iostream>

#include "game/battle/battle_results.h"
#include "game/battle/clone_boss_battle.h"
#include "game/battle/computer_player.h"
#include "game/battle/other_world_boss.h"
#include "game/battle/player_commands.h"
#include "game/battle/unit_scene.h"
#include "game/game.h"
#include "runtime/core/wait.h"

namespace game {
namespace {

bool contains(const UnitNodes& list, const UnitRef& unit) {
  return std::find(list.begin(), list.end(), unit) != list.end();
}

// The first unit of `list` not yet in `done`: walking a list that effects change while it is
// walked this way reaches every unit once, whatever was removed or added meanwhile.
UnitRef first_not_in(const UnitNodes& list, const UnitNodes& done) {
  // Empty references are skipped, so a freed unit still in the list can't stop the walk.
  for (const UnitRef& unit : list)
    if (unit && !contains(done, unit)) return unit;
  return UnitRef();
}

}  // namespace

// Ends by starting the first turn on the scene node or, when a side is already empty, by finishing
// before any start effect fires.
rt::Task<> BattleTurnLoop::battle_start() {
  battle_ended_ = false;
  Globals& globals = Game::of(battle_).globals;
  if (globals.versus_kalvoth) co_await battle_.clone_boss().kalvoth_event();
  // A hub battle switches to the battle hint here and back at its end; the streak's scene puts
  // the battle hint up once and keeps it through every battle and formation of the run.
  if (!globals.test_mode && !globals.sv_mode && globals.ui) globals.ui->toggle_hint();
  co_await battle_.other_world_boss().varkul_battle();
  // The index loop reads the size again on each pass, so a list that grew during a unit's setup
  // would neither break the walk nor leave the newcomer out.
  for (std::size_t i = 0; i < battle_.units_in_play.size(); ++i)
    if (UnitScene* unit = battle_.units_in_play[i].get()) battle_.unit_post_setup(*unit);
  battle_.enemy_team_copy = battle_.enemy_team;
  battle_.player_team_copy = battle_.player_team;
  if (battle_.side_wiped(1) || battle_.side_wiped(2)) {
    finish_battle();
    co_return;
  }
  for (UnitRef unit = first_not_in(battle_.units_in_play, battle_.battle_start_effect_memory); unit;
       unit = first_not_in(battle_.units_in_play, battle_.battle_start_effect_memory)) {
    // Noted before the await: the unit already counts as done while its effects run, and the next
    // search moves past it.
    battle_.battle_start_effect_memory.push_back(unit);
    co_await battle_.trigger_effects(unit, Phase::on_battle_start);
  }
  battle_.sort_by_speed();
  if (UnitScene* first = battle_.get_next_turn()) rt::start(&battle_, start_unit_turn(first));
}

rt::Task<> BattleTurnLoop::start_unit_turn(UnitRef unit) {
  if (!unit) co_return;
  battle_.reset_temp_buffs();
  battle_.set_current_target_unit();
  // A unit coming back from a wait has had its turn start effects already, so they don't fire a
  // second time.
  if (!unit->waiting) {
    co_await battle_.trigger_effects(unit, Phase::on_turn_start);
    if (!unit) co_return;
    // The unit's own turn start effects can fell it. Its turn then ends at once, but it must be
    // the acting unit first, because end_unit_turn takes the unit from there.
    if (unit->cur_hp <= 0) {
      battle_.current_act_unit = unit;
      rt::start(&battle_, end_unit_turn(++turn_token_));
      co_return;
    }
  }
  unit->waiting = false;
  battle_.current_act_unit = unit;
  // With the counter at 6 this turn becomes 7. end_unit_turn(7) raises it to 8, so a second call
  // with 7 returns at its first check.
  const TurnToken turn = ++turn_token_;
  if (unit->ap < 1 || unit->skip_turn) {
    if (unit->skip_turn) {
      // Cleared here so that one skip costs one turn.
      unit->skip_turn = false;
      rt::start(&battle_, battle_.show_action_name(unit, "Turn Skipped"));
      co_await rt::wait(1.0);
      if (unit) rt::start(&battle_, battle_.hide_action_name(unit));
      co_await rt::wait(0.3);
    }
    rt::start(&battle_, end_unit_turn(turn));
    co_return;
  }
  unit->marker("Active")->show();
  unit->selected_attack = unit->front_card_move();
  // Team 1 is played by hand unless set to auto battle; in versus mode both sides are.
  const bool by_hand =
      (unit->team == 1 && !unit->auto_battle) || Game::of(battle_).globals.versus_mode;
  if (!by_hand) {
    battle_.computer().play_ai_turn(*unit);
    co_return;
  }
  co_await battle_.show_unit_ui(unit);
  // The turn may have ended or the unit gone while its display opened; input is then not started
  // for it.
  if (unit && turn == turn_token_) rt::start(&battle_, battle_.commands().player_input());
}

rt::Task<> BattleTurnLoop::end_unit_turn(TurnToken turn) {
  if (turn != turn_token_) co_return;
  battle_.set_current_target_unit();
  const UnitRef unit = battle_.current_act_unit;
  if (!unit) co_return;
  // Raised before the first await, so another end request with the same token does nothing while
  // the effects below are still running.
  ++turn_token_;
  unit->recorded_data.taunted = false;
  unit->temp_speed = 0;
  // With one extra turn left, the count drops to 0 and played_turn is left as it was, so the unit
  // can act again this round. Its next turn end marks it as played.
  if (unit->recorded_data.extra_turn > 0)
    unit->recorded_data.extra_turn -= 1;
  else
    unit->played_turn = true;
  co_await battle_.trigger_effects(unit, Phase::on_turn_end);
  co_await battle_.suffer_burn(unit);
  co_await close_turn(unit);
}

rt::Task<> BattleTurnLoop::close_turn(UnitRef unit) {
  // Effects or burn may have removed the unit, yet the rest must still run or no further turn
  // would start.
  if (unit) {
    unit->z_index = 1;
    unit->marker("Active")->hide();
  }
  battle_.current_act_unit = UnitRef();
  co_await battle_.return_units_out_of_place();
  battle_.damage_mod = 1;
  battle_.damage_flat = 0;
  battle_.reset_temp_buffs();
  if (battle_.side_wiped(1) || battle_.side_wiped(2)) {
    std::cout << "knockout 1" << std::endl;
    finish_battle();
    co_return;
  }
  // Empty references count as played, otherwise a freed unit would hold the round open for good.
  const bool round_over = std::all_of(battle_.units_in_play.begin(), battle_.units_in_play.end(),
                                      [](const UnitRef& u) { return !u || u->played_turn; });
  if (round_over) {
    co_await fire_round_end();
    co_await battle_.return_units_out_of_place();
    // Round end effects can fell units too, hence a second look at both sides before the next
    // round is set up.
    if (battle_.side_wiped(1) || battle_.side_wiped(2)) {
      std::cout << "knockout 2" << std::endl;
      finish_battle();
      co_return;
    }
    battle_.sort_by_speed();
    for (const UnitRef& u : battle_.units_in_play)
      if (u) u->played_turn = u->waiting = false;
  }
  // Turns without AP end as soon as they start, so without this check a battle with no AP left
  // would go round without end.
  if (!any_unit_has_ap()) {
    std::cout << "out of AP" << std::endl;
    co_await fire_round_end();
    finish_battle();
    co_return;
  }
  if (UnitScene* next = battle_.get_next_turn()) rt::start(&battle_, start_unit_turn(next));
}

rt::Task<> BattleTurnLoop::fire_round_end() {
  // A fresh list on each call lets the effects fire again next round, unlike the battle start
  // memory, which is kept on the battle.
  UnitNodes fired;
  for (UnitRef unit = first_not_in(battle_.units_in_play, fired); unit;
       unit = first_not_in(battle_.units_in_play, fired)) {
    fired.push_back(unit);
    co_await battle_.trigger_effects(unit, Phase::on_round_end);
  }
}

bool BattleTurnLoop::any_unit_has_ap() const {
  // A fallen unit still on the field while its death effects run can never spend its AP.
  return std::any_of(battle_.units_in_play.begin(), battle_.units_in_play.end(),
                     [](const UnitRef& u) { return u && u->cur_hp > 0 && u->ap > 0; });
}

rt::Task<> BattleTurnLoop::unit_wait(UnitRef unit) {
  if (!unit) co_return;
  const TeamSlots& team = battle_.own_team(*unit);
  // Waiting needs another teammate who has neither played nor waited this round. If one mate has
  // played and the other is waiting, the request is refused.
  const bool allowed = std::any_of(team.begin(), team.end(), [&unit](const UnitRef& mate) {
    return mate && mate != unit && !mate->waiting && !mate->played_turn;
  });
  unit->marker("Active")->hide();
  unit->ap_box()->hide();
  rt::start(&battle_, battle_.hide_unit_ui(unit, false));
  // Set even when the wait is refused: start_unit_turn then skips the turn start effects, clears
  // the flag and gives the commands back.
  unit->waiting = true;
  rt::start(&battle_, battle_.show_action_name(unit, allowed ? "Waiting..." : "Can't wait!"));
  co_await rt::wait(0.6);
  if (!unit) co_return;
  rt::start(&battle_, battle_.hide_action_name(unit));
  if (!allowed) {
    rt::start(&battle_, start_unit_turn(unit));
    co_return;
  }
  co_await rt::wait(0.3);
  battle_.sort_by_speed();
  if (UnitScene* next = battle_.get_next_turn()) rt::start(&battle_, start_unit_turn(next));
}

void BattleTurnLoop::finish_battle() {
  // Several paths can find the battle over; the flag lets just the first start the end sequence,
  // until continue_battle clears it.
  if (battle_ended_) return;
  battle_ended_ = true;
  rt::start(&battle_, battle_.results().end_battle());
}

void BattleTurnLoop::continue_battle() {
  battle_ended_ = false;
  battle_.sort_by_speed();
  if (UnitScene* next = battle_.get_next_turn()) rt::start(&battle_, start_unit_turn(next));
}

void BattleTurnLoop::pass_turn(UnitScene& unit) {
  unit.ap_box()->hide();
  // Uses the token of the turn now running, so the unit passed in should be the one acting.
  rt::start(&battle_, end_unit_turn(turn_token()));
}

}  // namespace game
