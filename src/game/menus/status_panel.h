#pragma once
// The unit status panel (`StatusMenu`, a child of the menus node) and its move set-up. It shows
// one unit record: species, colour, rarity, level, health, attack and speed with bars,
// experience, AP and PP pips, the evolution level and three skill boxes (move slot 1, the
// ability slot, move slot 2). While it has the input the player switches a box between its two
// options, or switches a move box off; the choice is written into the unit record at once.
//
// Parts other screens reach by name: `Stats/Level`, `Stats/HP`, `Stats/ATK`, `Stats/SPD`,
// `Stats/Bars/HealthBar`, `Stats/Bars/ATKBar`, `Stats/Bars/SPDBar`, and `Moves/Box0..2` with
// `Option1`, `Option2`, `MoveBG`, `Switch` and `Selector`.
#include <array>

#include "game/state/unit_record.h"
#include "runtime/core/node2d.h"
#include "runtime/core/task.h"

namespace rt {
class Label;
}

namespace game {

class MenusNode;

class StatusPanel : public rt::Node2D {
 public:
  // Drawn at this alpha while a move box is switched off.
  static constexpr double kSwitchedOffAlpha = 0.431;

  StatusPanel();

  // Shows a record; null leaves the panel as it is.
  void update_status(Unit unit);
  // Gives the move set-up the input (state `status`); callers set `party_index` first.
  void enable_status_menu();
  void status_input();
  // Back to the party list of the pause menu, once the move info has slid out.
  rt::Task<> disable_status_menu();

  int status_move_index() const { return status_move_index_; }
  // The record the panel shows last.
  const Unit& shown() const { return shown_; }
  rt::Node2D* move_box(int index) const { return boxes_[index]; }
  rt::Node2D* move_info() const { return move_info_; }
  rt::Node2D* disable_hint() const { return disable_hint_; }

 private:
  MenusNode& menus() const;
  // The unit the switches act on: the box entry under the party list's cursor, or in Versus
  // Mode the unit shown last. Null when the box is empty.
  Unit panel_unit() const;
  int& selection(UnitRecord& unit, int box) const;
  void paint_box(int box, const UnitRecord& unit);
  void animate_switch(int box, const UnitRecord& unit);
  void select_movebox(int index);
  void unselect_movebox(int index);
  void update_move_info();
  void slide_move_info(bool in);
  void switch_move();
  void disable_move();
  void enable_move();
  rt::Task<> take_input_after(double seconds);
  void update_points(const UnitRecord& unit);

  std::array<rt::Node2D*, 3> boxes_{};
  rt::Node2D* move_info_ = nullptr;
  rt::Node2D* disable_hint_ = nullptr;
  Unit shown_;
  int status_move_index_ = 0;
};

}  // namespace game
