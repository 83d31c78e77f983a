#pragma once
// The end of a battle (`BattleResults`), a part of the battle scene: the result by the share of
// health each side lost, the result panel, the hub's records of a result, experience with
// level-ups and evolutions for the fielded units and the box, the glitch species' level drain,
// and the routing on (the Versus end menu, the streak, or the hub's post-battle talk, prize, run
// health and stage change). Its sequences run on the scene node.
#include <optional>
#include <string>

#include "game/battle/battle_scene.h"

namespace rt {
class Label;
}

namespace game {

class BattleResults {
 public:
  explicit BattleResults(BattleScene& battle) : battle_(battle) {}

  // Fills the placeholder panels `BattleResults`, `BoxExp` and `VersusMenu`.
  void build_result_panels();
  // The whole end sequence. Started only through the turn loop's finish_battle.
  rt::Task<> end_battle();
  // True when the player won, false when not; nothing in test_mode.
  rt::Task<std::optional<bool>> get_battle_result();
  // Experience for the fielded units, then for the box.
  rt::Task<> start_exp();
  // The hub's side of a finished battle: prize, run health, stage change, the battle music.
  rt::Task<> post_battle();
  void end_battle_bgm();
  // The glitch species drains a level from a unit of its side after the battle.
  rt::Task<> glitchel_event(UnitRef glitchel);

 private:
  // The last burn ticks and "on_battle_end" of every unit in play, each unit once.
  rt::Task<> fire_battle_end();
  // The result panel: both scores count up, the winner's panel flashes, a win's bonus notices.
  rt::Task<> show_result_panel(double player_ratio, double enemy_ratio, bool won);
  rt::Task<> count_up_scores(double player_ratio, double enemy_ratio);
  rt::Task<> flash_winner(bool won);
  rt::Task<> show_bonus(std::string text);
  void result_notification(std::string text);
  rt::Task<> bounce_score(rt::Ref<rt::Label> score, int mult);
  // The hub's records of a result: the opponent's progression, the counters, booster_due.
  void record_hub_result(bool won);
  // Experience for this battle: per unit below level 9, and three quarters of it per box unit.
  double exp_amount() const;
  void fill_box_rows();
  rt::Task<> give_team_exp(double amount);
  rt::Task<> get_exp(UnitRef unit);
  rt::Task<> level_up(UnitRef unit);
  rt::Task<> unit_evolve(UnitRef unit);
  rt::Task<> give_box_exp(double amount);
  rt::Task<> get_box_exp(double amount);
  rt::Task<> box_unit_exp(Unit record, rt::Ref<rt::Node2D> row);
  rt::Task<> box_level_up(rt::Ref<rt::Node2D> row);
  rt::Task<> box_evolution(rt::Ref<rt::Node2D> row);
  // Units leave the field with their entry animation played backwards, then 0.8 s pass.
  rt::Task<> leave_field();
  // A hub battle's farewell: the field fades, then the opponent's post-battle talk.
  rt::Task<> post_battle_talk();
  // The experience bar of a unit that is done: it fades, with a fallen unit shown for it.
  void fade_exp_display(UnitScene& unit);
  // The prize of a hub battle, before it is paid.
  double hub_prize(bool won) const;
  rt::Task<> show_versus_menu();
  void play_battle_result_bgm();
  // The glitch unit moves to its prey, drains one level and goes back.
  rt::Task<> drain_level(UnitRef glitchel, UnitRef target);
  rt::Task<> level_down(UnitRef unit);

  BattleScene& battle_;
};

}  // namespace game
