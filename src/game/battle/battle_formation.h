#pragma once
// The pre-battle formation (`BattleFormation`, a part of the battle scene): before a battle the
// player places up to three units of the box on the own half of the field, looks at the enemy
// team and switches the two battle options, then starts the battle. The part owns the input
// state of the screen and the hand that carries a unit; it drives the menus' party list, status
// panel and option rows through the menus interface, and the field through the scene's own
// operations. Placing writes straight into the run's party: the battle units on the field are
// built and freed as units are put down and lifted.
//
// The field cursor is the scene's `UnitField/Selector`: `Shadow`, the hand `Sprite2D` (open, or
// gripping) with the held unit's `VeslSprite`, and an animation player with "catch", "drop" and
// "idle".
#include "game/state/unit_record.h"
#include "runtime/core/node.h"
#include "runtime/core/task.h"

namespace rt {
class AnimationPlayer;
class AudioPlayer;
class Node2D;
}  // namespace rt

namespace game {

class BattleScene;
class MenusInterface;
class UnitScene;

// Which screen of the formation takes the input; `off` while a step waits or the battle runs.
enum class BattleMenuState { off, party, formation, enemy_team_search, battle_options, sv_options };

// A field cell under the cursor: row 0..2 from the top, column 0 the front row, 1 the back row.
struct FormationCell {
  int row = 1;
  int column = 1;
  int index() const { return row + 3 * column; }
  bool operator==(const FormationCell&) const = default;
};

class BattleFormation : public rt::Node {
 public:
  static constexpr int kMostPlaced = 3;
  // Rows of the options column.
  static constexpr int kAutoBattleRow = 0;
  static constexpr int kPreBattleRow = 1;
  static constexpr int kStartBattleRow = 2;

  BattleFormation();
  void ready() override;
  void fixed_update(double dt) override;

  // Opens the screen (nothing in test_mode); returns once it takes input. Kalvoth Mode builds
  // the player's box and party first.
  rt::Task<> setup_team_formation();
  // Kalvoth Mode: the player's box and party are the opponent's own records, one point faster
  // each time (the point stays in the opponent's team for the rest of the run).
  void setup_kalvoth_mode();

  BattleMenuState menu_state() const { return menu_state_; }
  void set_menu_state(BattleMenuState state) { menu_state_ = state; }
  int party_index() const { return party_index_; }
  FormationCell formation_position() const { return formation_position_; }
  const Unit& pickedup_vel() const { return pickedup_vel_; }
  int battle_options_index() const { return battle_options_index_; }
  void set_battle_options_index(int row) { battle_options_index_ = row; }

  // The list cursor to a box row (the status panel shows that unit) and the list's input.
  void select_party_row(int index);
  // Leaves the list for the options column, the cursor on battle_options_index.
  rt::Task<> start_battle_options_input();
  void select_battle_option();
  // Sets the field units up again from their box records, so changes made on the status screen
  // or by items reach the field.
  void update_party_dicts();
  void set_auto_battle();
  void set_pre_battle();

 private:
  BattleScene& battle() const;
  MenusInterface* ui() const;
  rt::Node2D* cursor() const;
  rt::AnimationPlayer* cursor_player() const;
  rt::Node2D* held_sprite() const;
  rt::AudioPlayer* battle_music() const;
  UnitList box() const;
  SharedParty party() const;
  Unit box_unit(int index) const;
  int placed_count() const;

  void party_input();
  void formation_input();
  void enemy_team_input();
  void battle_options_input();

  void enable_formation();
  void disable_formation();
  void update_formation_selector();
  void update_enemy_team_selector();
  // Shows the marker of `unit` alone among the units of `team` (1 player, 2 enemy).
  void mark_only(int team, UnitScene* unit);
  // The cursor to the cell on `side` (0 the player's, 1 the enemy's), marking the unit there.
  void point_cursor_at(int side, UnitScene* unit);
  void move_row(int step);
  void pick_from_party();
  rt::Task<> pick_from_field();
  rt::Task<> drop_vesling();
  void cancel_pickup();
  void hold(Unit record, int frame);
  void set_gripping(bool gripping);
  // Takes a placed unit's node off the field and frees it.
  void lift_off_field(int cell);
  // The status and move set-up screen for a box unit, until the player closes it.
  rt::Task<> open_status(Unit record, BattleMenuState back_to);
  rt::Task<> end_formation();
  // The battle music, the banner and the field slide to the formation layout or back.
  void slide_battle_layout(bool open, double seconds);
  // Starts `task` owned by this part.
  void run(rt::Task<> task);

  BattleMenuState menu_state_ = BattleMenuState::off;
  int party_index_ = 0;
  FormationCell formation_position_;
  Unit pickedup_vel_;
  int battle_options_index_ = 0;
};

}  // namespace game
