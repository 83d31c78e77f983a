#pragma once
// The Battle Selvane streak (`BattleStreak`, a part of the battle scene): thirty battles in a
// row with one battle scene that lives for the whole run. It sets the run up, picks each next
// enemy party from the encounter sets by stage, runs the flow between two battles (prize,
// restock, a fresh enemy side, the player's side restored, the map marker's step, the
// formation or the countdown), keeps the run health with its bar, the streak's own column of
// the formation screen (card shop, item shop, quit) and the streak's booster odds.
//
// It works with the streak scene's nodes beside the battle: `Encounters`, `SVMap` (the
// `GridContainer` of 30 cells, each with `LowerGrass` and `UpperGrass`, and the marker
// `MapPlayer` with its `AnimationPlayer` and `Sprite`), `QuitConfirm` (with `Buttons/Selector`),
// `ScreenTint` and `BattlePlayer`. A battle outside that scene has no run to set up.
#include <array>

#include "game/state/shop_interface.h"
#include "game/state/unit_spec.h"
#include "runtime/core/math.h"
#include "runtime/core/node.h"
#include "runtime/core/ref.h"
#include "runtime/core/task.h"

namespace rt {
class Node2D;
}

namespace game {

class BattleScene;
class EncounterSets;
class UnitScene;

class BattleStreak : public rt::Node, public StreakInterface {
 public:
  static constexpr int kBattles = 30;
  // The marker's cells in order, snaking over 15 columns by 2 rows from the top-left cell:
  // element n is the cell of battle n + 1.
  static constexpr std::array<int, kBattles> sv_path = {0,  15, 16, 1,  2,  17, 18, 3,  4,  19,
                                                        20, 5,  6,  21, 22, 7,  8,  23, 24, 9,
                                                        10, 25, 26, 11, 12, 27, 28, 13, 14, 29};
  static constexpr int kMapColumns = 15;
  // Where the quit box's cursor stands over Yes and No.
  static constexpr rt::Vec2 kQuitYesAt{580, 369};
  static constexpr rt::Vec2 kQuitNoAt{772, 369};

  // The prize of a battle at a stage.
  static int sv_prize(int sv_level);
  // The booster rarity a roll of 1 to 100 gives at a stage.
  static int booster_rarity(int sv_level, int roll);
  // The bar's colour for run health once its flash is over.
  static rt::Color health_colour(double player_hp);

  BattleStreak();
  void ready() override;

  // Awaited by the start-up before the two sides are built: money, the streak's box and party,
  // the shuffled encounter sets, the first enemy and the shop stock. In test_mode it switches
  // the streak off instead.
  rt::Task<> setup_sv_mode();
  // True inside the streak scene, where the run has its encounter sets.
  bool in_run() const;

  // Counts the next battle (stages change at battles 10, 20 and 30, with 1 BP each) and returns
  // its enemy party.
  TeamSpec sv_get_next_enemy();
  // Clears the old enemy side off the field and takes the next party as the run's enemy party.
  void sv_spawn_next_enemy();
  // Between two battles: restock, prize, a clean field with both sides rebuilt, the map step,
  // the enemy's entry, then the formation, an immediate start or the countdown.
  rt::Task<> sv_end_battle();
  rt::Task<> sv_battle_countdown();
  rt::Task<> sv_animate_enemy_spawn();
  // The player's units of the last battle stand again, healed, in their starting slots.
  void setup_player_team();
  rt::Task<> reposition_unit(rt::Ref<UnitScene> unit);
  void sv_get_money();
  rt::Task<> sv_get_bp(int amount) override;
  // A lost battle costs run health (more in the last battle); none left ends the run on the
  // results screen. False when the run has ended.
  rt::Task<bool> sv_lose_health();
  rt::Task<> flash_player_healthbar();

  // The streak's column of the formation screen.
  rt::Task<> enable_sv_options_input();
  void select_sv_option();
  void sv_options_input();
  rt::Task<> sv_show_shop();
  rt::Task<> sv_hide_shop() override;
  rt::Task<> sv_show_item_shop();
  rt::Task<> sv_quit_game();

  Unit sv_booster_pull(int booster_index) override;
  void generate_sv_shop_cards();
  rt::Task<> update_sv_map();
  rt::Task<> animate_stop_walk();

 private:
  BattleScene& battle() const;
  rt::Node* scene() const;
  EncounterSets* encounters() const;
  rt::Node2D* map_cell(int cell) const;
  rt::Node2D* map_player() const;
  rt::Node2D* hud_node(const char* path) const;
  // Frees a unit node after cancelling what it runs and taking it out of the battle's lists.
  void free_unit(UnitScene& unit);
  // Every unit node under the field of `team` (2: the enemy, summons included; 1: the player's
  // summons, which are not in the start-of-battle copy).
  void free_field_units(int team);
  // Takes the list cursor back from the streak's column to a row of the party list.
  void back_to_party_row(int row);
  rt::Task<> fade_quit_box(bool open);

  int sv_battle_index_ = 0;
};

}  // namespace game
