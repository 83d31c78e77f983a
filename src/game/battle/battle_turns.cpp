// The turn loop: battle start, turn start and end, waiting, rounds and the turn order. Each turn
// start and turn end is started without waiting for it, so no chain of callers builds up.
#include <algorithm>
#include <iostream>

#include "game/battle/battle_results.h"
#include "game/battle/battle_scene.h"
#include "game/battle/computer_player.h"
#include "game/battle/player_commands.h"
#include "game/battle/unit_scene.h"
#include "game/game.h"
#include "runtime/anim/tween.h"
#include "runtime/core/wait.h"

namespace game {
namespace {

bool contains(const UnitNodes& list, const UnitRef& unit) {
  return std::find(list.begin(), list.end(), unit) != list.end();
}

// The first unit of `list` not yet in `done`: walking a list that effects change while it is
// walked this way reaches every unit once, whatever was removed or added meanwhile.
UnitRef first_not_in(const UnitNodes& list, const UnitNodes& done) {
  for (const UnitRef& unit : list)
    if (unit && !contains(done, unit)) return unit;
  return UnitRef();
}

}  // namespace

rt::Task<> BattleScene::battle_start() {
  battle_ended_ = false;
  Globals& globals = Game::of(*this).globals;
  if (!globals.test_mode && globals.ui) globals.ui->toggle_hint();
  for (std::size_t i = 0; i < units_in_play.size(); ++i)
    if (UnitScene* unit = units_in_play[i].get()) unit_post_setup(*unit);
  enemy_team_copy = enemy_team;
  player_team_copy = player_team;
  if (side_wiped(1) || side_wiped(2)) {
    finish_battle();
    co_return;
  }
  for (UnitRef unit = first_not_in(units_in_play, battle_start_effect_memory); unit;
       unit = first_not_in(units_in_play, battle_start_effect_memory)) {
    battle_start_effect_memory.push_back(unit);
    co_await trigger_effects(unit, Phase::on_battle_start);
  }
  sort_by_speed();
  if (UnitScene* first = get_next_turn()) rt::start(this, start_unit_turn(first));
}

rt::Task<> BattleScene::start_unit_turn(UnitRef unit) {
  if (!unit) co_return;
  reset_temp_buffs();
  current_target_unit = make_targets();
  if (!unit->waiting) {
    co_await trigger_effects(unit, Phase::on_turn_start);
    if (!unit) co_return;
    if (unit->cur_hp <= 0) {
      current_act_unit = unit;
      rt::start(this, end_unit_turn(++turn_token_));
      co_return;
    }
  }
  unit->waiting = false;
  current_act_unit = unit;
  const TurnToken turn = ++turn_token_;
  if (unit->ap < 1 || unit->skip_turn) {
    if (unit->skip_turn) {
      unit->skip_turn = false;
      rt::start(this, show_action_name(unit, "Turn Skipped"));
      co_await rt::wait(1.0);
      if (unit) rt::start(this, hide_action_name(unit));
      co_await rt::wait(0.3);
    }
    rt::start(this, end_unit_turn(turn));
    co_return;
  }
  unit->marker("Active")->show();
  unit->selected_attack = unit->front_card_move();
  const bool by_hand =
      (unit->team == 1 && !unit->auto_battle) || Game::of(*this).globals.versus_mode;
  if (!by_hand) {
    computer().play_ai_turn(*unit);
    co_return;
  }
  co_await show_unit_ui(unit);
  if (unit && turn == turn_token_) rt::start(this, commands().player_input());
}

rt::Task<> BattleScene::end_unit_turn(TurnToken turn) {
  if (turn != turn_token_) co_return;
  current_target_unit = make_targets();
  const UnitRef unit = current_act_unit;
  if (!unit) co_return;
  ++turn_token_;
  unit->recorded_data.set("taunted", false);
  unit->temp_speed = 0;
  if (unit->recorded_data.number("extra_turn") > 0)
    unit->recorded_data.add("extra_turn", -1);
  else
    unit->played_turn = true;
  co_await trigger_effects(unit, Phase::on_turn_end);
  co_await suffer_burn(unit);
  co_await close_turn(unit);
}

// The rest of a turn end once the acting unit's own effects and burn are done: the round end
// when everybody has played, the battle's end, or the next turn.
rt::Task<> BattleScene::close_turn(UnitRef unit) {
  if (unit) {
    unit->z_index = 1;
    unit->marker("Active")->hide();
  }
  current_act_unit = UnitRef();
  co_await return_units_out_of_place();
  damage_mod = 1;
  damage_flat = 0;
  reset_temp_buffs();
  if (side_wiped(1) || side_wiped(2)) {
    std::cout << "knockout 1" << std::endl;
    finish_battle();
    co_return;
  }
  const bool round_over = std::all_of(units_in_play.begin(), units_in_play.end(),
                                      [](const UnitRef& u) { return !u || u->played_turn; });
  if (round_over) {
    co_await fire_round_end();
    co_await return_units_out_of_place();
    if (side_wiped(1) || side_wiped(2)) {
      std::cout << "knockout 2" << std::endl;
      finish_battle();
      co_return;
    }
    sort_by_speed();
    for (const UnitRef& u : units_in_play)
      if (u) u->played_turn = u->waiting = false;
  }
  if (!any_unit_has_ap()) {
    std::cout << "out of AP" << std::endl;
    co_await fire_round_end();
    finish_battle();
    co_return;
  }
  if (UnitScene* next = get_next_turn()) rt::start(this, start_unit_turn(next));
}

rt::Task<> BattleScene::fire_round_end() {
  UnitNodes fired;
  for (UnitRef unit = first_not_in(units_in_play, fired); unit;
       unit = first_not_in(units_in_play, fired)) {
    fired.push_back(unit);
    co_await trigger_effects(unit, Phase::on_round_end);
  }
}

bool BattleScene::any_unit_has_ap() const {
  // A fallen unit still on the field while its death effects run can never spend its AP.
  return std::any_of(units_in_play.begin(), units_in_play.end(),
                     [](const UnitRef& u) { return u && u->cur_hp > 0 && u->ap > 0; });
}

rt::Task<> BattleScene::unit_wait(UnitRef unit) {
  if (!unit) co_return;
  const TeamSlots& team = own_team(*unit);
  const bool allowed = std::any_of(team.begin(), team.end(), [&unit](const UnitRef& mate) {
    return mate && mate != unit && !mate->waiting && !mate->played_turn;
  });
  unit->marker("Active")->hide();
  unit->ap_box()->hide();
  rt::start(this, hide_unit_ui(unit, false));
  unit->waiting = true;
  rt::start(this, show_action_name(unit, allowed ? "Waiting..." : "Can't wait!"));
  co_await rt::wait(0.6);
  if (!unit) co_return;
  rt::start(this, hide_action_name(unit));
  if (!allowed) {
    rt::start(this, start_unit_turn(unit));
    co_return;
  }
  co_await rt::wait(0.3);
  sort_by_speed();
  if (UnitScene* next = get_next_turn()) rt::start(this, start_unit_turn(next));
}

double BattleScene::get_effective_speed(const UnitScene& unit) const {
  const double speed = unit.speed + unit.temp_speed;
  return unit.in_back_row() ? speed * 0.7 : speed;
}

void BattleScene::sort_by_speed(UnitNodes& units) {
  units.erase(std::remove(units.begin(), units.end(), UnitRef()), units.end());
  // A bubble sort swapping only on a strict difference, so equal speeds keep their order.
  for (bool swapped = true; swapped;) {
    swapped = false;
    for (std::size_t i = 0; i + 1 < units.size(); ++i) {
      const double a = get_effective_speed(*units[i]), b = get_effective_speed(*units[i + 1]);
      if (trick_room ? a > b : a < b) {
        std::swap(units[i], units[i + 1]);
        swapped = true;
      }
    }
  }
  if (&units != &units_in_play) units_in_play = units;
  UnitNodes waiting;
  for (const UnitRef& unit : units_in_play)
    if (unit->waiting) waiting.push_back(unit);
  for (const UnitRef& unit : waiting)
    units_in_play.erase(std::find(units_in_play.begin(), units_in_play.end(), unit));
  for (const UnitRef& unit : waiting) {
    auto mate = std::find_if(units_in_play.begin(), units_in_play.end(), [&](const UnitRef& u) {
      return u->team == unit->team && !u->waiting && !u->played_turn;
    });
    units_in_play.insert(mate == units_in_play.end() ? mate : mate + 1, unit);
  }
}

UnitScene* BattleScene::get_next_turn() const {
  for (const UnitRef& unit : units_in_play)
    if (unit && !unit->played_turn) return unit.get();
  return nullptr;
}

void BattleScene::remove_unit(UnitScene& unit) {
  const UnitRef gone(&unit);
  TeamSlots& team = unit.team == 1 ? player_team : enemy_team;
  std::replace(team.begin(), team.end(), gone, UnitRef());
  units_in_play.erase(std::remove(units_in_play.begin(), units_in_play.end(), gone),
                      units_in_play.end());
}

rt::Task<> BattleScene::return_units_out_of_place() {
  units_covering.clear();
  if (units_out_of_place.empty()) co_return;
  for (const UnitRef& unit : units_out_of_place)
    if (unit) rt::create_tween(unit.get())->tween_position(unit.get(), unit->home_coords, 0.3);
  units_out_of_place.clear();
  co_await rt::wait(0.45);
}

void BattleScene::reset_temp_buffs() {
  helping_hand = false;
  for (const UnitRef& unit : units_in_play) {
    if (!unit) continue;
    unit->unit_immune = false;
    unit->temp_power = 0;
    unit->temp_defense = 0;
  }
}

void BattleScene::finish_battle() {
  if (battle_ended_) return;
  battle_ended_ = true;
  rt::start(this, results().end_battle());
}

bool BattleScene::side_wiped(int side) const {
  const TeamSlots& team = side == 1 ? player_team : enemy_team;
  return std::all_of(team.begin(), team.end(), [](const UnitRef& u) { return !u; });
}

double BattleScene::share_lost(int side) const {
  const double total = side == 1 ? player_hp : enemy_hp;
  if (total <= 0) return 0;
  double left = 0;
  for (const UnitRef& unit : side == 1 ? player_team_copy : enemy_team_copy)
    if (unit && unit->cur_hp > 0) left += unit->cur_hp;
  return 1 - left / total;
}

TeamSlots& BattleScene::own_team(const UnitScene& unit) {
  return unit.team == 1 ? player_team : enemy_team;
}

TeamSlots& BattleScene::target_team(const UnitScene& unit) {
  return unit.team == 1 ? enemy_team : player_team;
}

}  // namespace game
