#pragma once
// Versus Mode (`VersusScene`, "Files/Scenes/Versus/versus_mode"): two players on one device
// choose a point limit, then player 1 and player 2 in turn place up to three level-9 units from
// five pools ordered by rarity, and the two teams fight with every unit commanded by hand.
// Holding Cancel anywhere in the scene, the battle included, goes back to the title.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/menus/hold_to_leave.h"
#include "game/menus/versus_team.h"
#include "runtime/core/node2d.h"
#include "runtime/core/task.h"

namespace game {

class BattleScene;
class MenusNode;
class PartyScreen;

constexpr const char* versus_scene_path = "Files/Scenes/Versus/versus_mode";

// Which input the frame handler reads: none (the point-limit select, the Confirm button, the
// status screen, the battle), the rarity tabs, the current tab's pool, or the team slots.
enum class VersusInput { off, rarity, pool, formation_state };

class VersusScene : public rt::Node2D {
 public:
  static constexpr int kPoolColumns = 6;
  static constexpr double kRowPitch = 72;
  static constexpr int kVisibleRows = 8;
  // Cursor heights in the grid area at which a move scrolls the grid.
  static constexpr double kScrollDownFrom = 736;
  static constexpr double kScrollUpFrom = 332;
  static constexpr int kFirstSlot = 5;

  VersusScene();
  void ready() override;
  void fixed_update(double dt) override;
  void process(double dt) override;

  // Species keys by rarity 0 to 5; rarity 0 stays empty.
  std::array<std::vector<std::string>, 6> vels;
  // The record each pool cell carries, made when the scene starts, by rarity and cell.
  std::array<std::vector<Unit>, 6> pool_units;
  VersusInput input_state = VersusInput::off;
  int rarity_index = 0;
  int pool_index = 0;
  int formation_index = kFirstSlot;
  Unit unit_held;
  int point_limit = 0;
  VersusTeam player1_party, player2_party;
  int cur_player = 1;
  // The unit last shown in the status panel.
  Unit displayed_unit;

  VersusTeam& cur_party() { return cur_player == 1 ? player1_party : player2_party; }
  // True while the cursor sits on the Confirm button.
  bool confirm_selected() const { return confirm_selected_; }
  // The battle once it has started, else null.
  BattleScene* battle() const;
  int scroll_rows() const { return scroll_rows_; }

  // Fills the pools from the species catalogue and makes one record per cell.
  void setups_vels();
  void update_point_counter();
  void update_rarity_selector();
  void update_pool_selector();
  void setup_party(int player);

 private:
  void build_screen();
  void build_rank_select();
  void build_grids();
  void build_confirm();
  PartyScreen& formation_panel() const;
  rt::Node2D& slot_cursor() const;
  rt::Task<> start_up();
  rt::Task<> show_rank_select();
  void rarity_input();
  void pool_input();
  void formation_input();
  void start_rarity_input();
  void end_rarity_input();
  void start_pool_input();
  void end_pool_input();
  void start_formation_input();
  void end_formation_input();
  void move_pool_cursor(int index);
  void scroll_to(int rows);
  rt::Task<> flash_cant_pickup();
  void add_unit_to_party();
  void pickup_from_party();
  void move_slot_cursor(int slot);
  rt::Task<> open_status_screen();
  rt::Task<> confirm_input();
  void confirm_team();
  void setup_player2_pick();
  void battle_start();
  void show_unit(const Unit& unit);
  void refresh_slots();
  void show_held_sprite();
  void leave_to_title();
  // Switches the frame handler to `state` from the next frame on.
  void enter(VersusInput state);

  // The scene's own menus node: its status panel and formation display serve the draft.
  MenusNode* menus_ = nullptr;
  int scroll_rows_ = 0;
  bool confirm_selected_ = false;
  bool leaving_ = false;
  std::uint64_t entered_frame_ = static_cast<std::uint64_t>(-1);
  HoldToLeave hold_;
};

}  // namespace game
