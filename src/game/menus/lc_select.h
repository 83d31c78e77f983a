#pragma once
// The League Challenge character select (`LcSelect`, "Files/Scenes/LeagueChallenge/lc_menu"),
// laid over the title: every League Challenge character in a grid of twelve columns, a preview
// of the one under the selector (walking portrait, badge, colours and starters), unlocking with
// BP, and the pick that starts a League Challenge run. The title slides it in and out and
// closes it on Cancel; its sounds play on the title's interface-sound player.
#include <string>
#include <vector>

#include "game/opponents/lc_pools.h"
#include "runtime/core/node2d.h"
#include "runtime/core/task.h"

namespace game {

class Globals;
class TitleScene;

// The select's own copy of the League Challenge table.
class LcData : public rt::Node {
 public:
  LcData() : rt::Node("LCData") {}
  const LcPools catalogue;

 protected:
  std::unique_ptr<rt::Node> clone() const override { return std::make_unique<LcData>(); }
};

enum class LcSelectState { locked, select };

class LcSelect : public rt::Node2D {
 public:
  static constexpr int kColumns = 12;
  // The walk cycle of the preview: the down-facing standing and stepping frames.
  static constexpr int kWalkFrames[] = {5, 8, 5, 11};
  static constexpr double kWalkStep = 0.3;

  LcSelect();
  void ready() override;
  void process(double dt) override;

  LcSelectState state = LcSelectState::locked;
  int selector_index = 0;
  // The grid's keys in cell order: the table's keys without the Kalvoth Mode record.
  std::vector<std::string> character_list;

  // A character whose event flag has not been set yet: it looks like a blank cell, shows no
  // preview and can be neither bought nor picked, whatever the unlock table says.
  static bool is_hidden(const std::string& key, const Globals& globals);

  void setup_character_select();
  void selector_input();
  // Bounds the index (the last cell is never selected), moves the selector, fills the preview.
  void update_selector();
  void update_deck_details();
  void pick_character();
  rt::Task<> buy_character();
  rt::Task<> animate_character_preview();

 protected:
  std::unique_ptr<rt::Node> clone() const override { return std::make_unique<LcSelect>(); }

 private:
  const LcPools& pools() const;
  const std::string& selected_key() const { return character_list.at(selector_index); }
  void build_panels();
  // The select takes input 0.3 s after it opens.
  rt::Task<> take_input_soon();
  void add_cell(const std::string& key, int index);
  void dress_cell(int index);
  void update_bp_label();
  void add_starter_row(const LcStarter& starter, int row);
  // The title the select lies over, whose player sounds play on; null outside a title.
  TitleScene* title() const;
};

}  // namespace game
