#pragma once
// The party screen (`Status`, a child of the menus node): the party list (`Party/VList`, one row
// per box unit with its cursor `Party/Selector`), the formation display (`Party/Formation`: six
// slot views, the editor's cursor `Selector` whose `Sprite` shows the held unit, and the
// affinity chart) and the battle options (`Party/Options`: `AutoBattle`, `PreBattle`, and the
// rows only the battle's own formation shows: `StartBattle`, `BG3` and `BFOptions` with `Shop`,
// `ItemShop`, `Quit`). The status panel beside it shows the unit under the cursor.
//
// The player picks a unit up from the list or a slot and places it; at most three stand in the
// formation. Every change is written into the run's party at once. The list shows ten rows (four
// beside a shop) and scrolls to keep the cursor in view.
#include "game/state/unit_record.h"
#include "runtime/core/node2d.h"
#include "runtime/core/task.h"

namespace rt {
class ColorRect;
class RichTextLabel;
}  // namespace rt

namespace game {

class MenusNode;

class PartyScreen : public rt::Node2D {
 public:
  static constexpr int kVisibleRows = 10;
  static constexpr int kMostPlaced = 3;
  static constexpr const char* auto_battle_on = "Auto Battle: [color=379dab]ON[/color]";
  static constexpr const char* auto_battle_off = "Auto Battle: [color=999999]OFF[/color]";
  static constexpr const char* pre_battle_on = "Pre-Battle: [color=379dab]FORMATION[/color]";
  static constexpr const char* pre_battle_off = "Pre-Battle: [color=999999]OFF[/color]";

  PartyScreen();
  void process(double dt) override;

  void setup_party_menu();
  void setup_formation();
  // The pause menu's party entry: dims it, opens the screen and gives it the input.
  rt::Task<> open_from_pause_menu();
  rt::Task<> show_party_menu();
  rt::Task<> hide_party_menu();
  // Its panels leave the screen; the state is left to the caller.
  void slide_away();
  // The party list and the status panel alone, beside a shop.
  void slide_in_beside(double seconds);
  void slide_away_beside(double seconds);
  // The status panel and the formation display beside the versus draft: they stand in place,
  // the display at `formation_at`, and fade in; the draft hides them when its battle starts.
  void fade_in_beside_draft(rt::Vec2 formation_at, double seconds);
  void hide_beside_draft();
  // The list, the option rows and the status panel beside the battle's shifted field, for the
  // battle's own formation (the streak's column too in the streak), and away again.
  void show_beside_field(double seconds);
  void hide_beside_field(double seconds);
  // The list's cursor beside an option row: column 0 Auto Battle, Pre-Battle, start battle;
  // column 1 the streak's Shop, Item Shop, Quit.
  void select_option_row(int column, int row);
  void party_input();
  void formation_input();
  void battle_options_input();
  void disable_party();
  void enable_party();
  void update_battle_options();
  void set_auto_battle();
  void set_pre_battle();

  int party_index() const { return party_index_; }
  // Moves the list's cursor to a box index (clamped to the box) and scrolls it into view.
  void set_party_index(int index);
  // The screen point just right of the list's panel, level with the cursor's row.
  rt::Vec2 beside_cursor_row() const;
  const Unit& displayed_unit() const { return displayed_unit_; }
  void set_displayed_unit(Unit unit) { displayed_unit_ = std::move(unit); }
  int formation_index() const { return formation_index_; }
  bool vel_pickedup() const { return vel_pickedup_; }
  int battle_options_index() const { return battle_options_index_; }
  // The first box row the list shows.
  int scroll() const { return scroll_; }

  rt::Node2D* party_menu() const { return party_; }
  rt::Node2D* party_list() const { return list_; }
  rt::Node2D* list_selector() const { return selector_; }
  rt::Node2D* slot_view(int slot) const;
  // The formation editor's cursor; its `Sprite` shows the held unit.
  rt::Node2D* formation_cursor() const { return formation_selector_; }

 private:
  MenusNode& menus() const;
  void place_list_selector();
  // How many rows the list shows at once: ten, fewer beside a shop.
  void set_visible_rows(int rows);
  void scroll_into_view();
  void show_box_entry(int index);
  void show_slot_unit(int slot);
  void grey_placed_names();
  rt::Task<> refresh_slots_after(double seconds);
  void refresh_slots();
  void party_pickup_vel();
  void formation_pickup_vel();
  void equip_vel();
  void hold(bool held);
  void drop_held();
  void move_formation_cursor(int slot);
  rt::Task<> start_formation_after(double seconds, bool with_slot_five);
  void start_formation_input();
  void end_formation_input();
  rt::Task<> open_status_after(double seconds);
  void start_battle_options_input(int index);
  rt::Task<> take_options_after(double seconds);
  void select_battle_option(int index);
  rt::Node2D* option_row(int column, int row) const;
  void settle_after_field();
  void back_to_list(int row);
  void slide(rt::Node2D* panel, double x, double seconds, double delay);

  rt::Node2D* party_ = nullptr;
  rt::ColorRect* list_back_ = nullptr;
  rt::Node2D* list_ = nullptr;
  rt::Node2D* selector_ = nullptr;
  rt::Node2D* formation_ = nullptr;
  rt::Node2D* formation_selector_ = nullptr;
  rt::Node2D* options_ = nullptr;
  rt::RichTextLabel* auto_label_ = nullptr;
  rt::RichTextLabel* pre_label_ = nullptr;
  Unit displayed_unit_;
  int party_index_ = 0;
  int scroll_ = 0;
  int visible_rows_ = kVisibleRows;
  int formation_index_ = 5;
  bool vel_pickedup_ = false;
  int battle_options_index_ = 0;
  // The list's cursor stands beside a battle option rather than a row.
  bool on_option_ = false;
  int option_column_ = 0;
};

}  // namespace game
