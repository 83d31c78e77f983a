// Versus Mode from the title: the point-limit select, both drafts with their refusals and
// swaps, the hand-over, the battle with copies of the teams, and holding Cancel to leave.
#include "game/menus/versus_scene.h"

#include <gtest/gtest.h>

#include "game/battle/battle_scene.h"
#include "game/battle/unit_scene.h"
#include "game/menus/menus_node.h"
#include "game/menus/status_panel.h"
#include "game/menus/title_scene.h"
#include "runtime/render/label.h"
#include "runtime/render/rich_text_label.h"
#include "support/booted_game.h"

namespace game::test {
namespace {

using rt::Action;

class VersusTest : public BootedGame {
 protected:
  // Opens Versus Mode from the title and takes the point limit `choice` steps right of the first.
  void open(int choice) {
    launch_to_menu();
    taps(Action::down, kVersusMode);
    tap(Action::Accept);
    ASSERT_TRUE(run_to_scene("VersusMode"));
    run_for(0.15);
    taps(Action::right, choice);
    tap(Action::Accept);
    run_for(0.25);
    ASSERT_EQ(versus().input_state, VersusInput::rarity);
  }
  VersusScene& versus() { return *scene_as<VersusScene>(); }
  MenusNode& menus() { return *current_menus(game->globals); }
  std::string counter() { return versus().find_as<rt::Label>("Draft/Points")->text; }
  // From the tabs: the tab of `rarity`, the first cell of its pool, carried `ups` slots up from
  // where the slot cursor starts and placed there.
  void place_first_of(int rarity, int ups = 0) {
    while (versus().rarity_index != rarity - 1) tap(Action::right);
    tap(Action::Accept);
    tap(Action::Accept);
    ASSERT_EQ(versus().input_state, VersusInput::formation_state);
    taps(Action::up, ups);
    tap(Action::Accept);
  }
  // From the slots: down to Confirm and Accept.
  void confirm() {
    while (versus().formation_index != 6 && versus().formation_index != 3) tap(Action::down);
    tap(Action::down);
    ASSERT_TRUE(versus().confirm_selected());
    tap(Action::Accept);
  }
  // Both players place one rarity-1 unit and confirm; the battle starts.
  void draft_both_sides() {
    for (int player = 1; player <= 2; ++player) {
      place_first_of(1);
      confirm();
    }
    ASSERT_NE(versus().battle(), nullptr);
  }
};

TEST_F(VersusTest, ADraftWithinTheLimitSwapsRefusesAndStartsTheBattleWithCopiesAtLevelNine) {
  open(0);
  EXPECT_EQ(versus().point_limit, 5);
  EXPECT_EQ(counter(), "Points: 5");
  place_first_of(3);
  EXPECT_EQ(counter(), "Points: 2");
  tap(Action::Cancel);  // back to the tabs
  place_first_of(2);    // onto the same slot: the rarity-3 unit comes back into the hand
  ASSERT_NE(versus().unit_held, nullptr);
  EXPECT_EQ(versus().unit_held->rix.rarity, 3);
  EXPECT_EQ(counter(), "Points: 3");
  tap(Action::up);
  tap(Action::Accept);
  EXPECT_EQ(versus().unit_held, nullptr);
  EXPECT_EQ(counter(), "Points: 0");

  tap(Action::Cancel);
  while (versus().rarity_index != 0) tap(Action::left);
  tap(Action::Accept);
  tap(Action::Accept);  // any further unit goes over the limit
  EXPECT_EQ(versus().input_state, VersusInput::pool);
  EXPECT_EQ(versus().unit_held, nullptr);
  tap(Action::Cancel);
  tap(Action::Cancel);
  confirm();
  EXPECT_EQ(versus().cur_player, 2);
  EXPECT_EQ(versus().input_state, VersusInput::rarity);
  EXPECT_EQ(versus().rarity_index, 0);
  EXPECT_EQ(counter(), "Points: 5");
  EXPECT_EQ(versus().find_as<rt::RichTextLabel>("Draft/TurnLine")->text,
            "[color=c52018]Player 2[/color] picking...");

  place_first_of(1);
  confirm();
  BattleScene* fight = versus().battle();
  ASSERT_NE(fight, nullptr);
  EXPECT_FALSE(versus().find_as<rt::Node2D>("Draft")->is_visible());
  EXPECT_FALSE(menus().status_panel()->is_visible());
  EXPECT_EQ(fight->find_as<rt::Label>("BattleResults/PlayerTeam/Label")->text, "PLAYER 1");
  EXPECT_EQ(fight->find_as<rt::Label>("BattleResults/EnemyTeam/Label")->text, "PLAYER 2");
  run_until([fight] { return fight->player_team[3] && fight->enemy_team[4]; }, 1);
  const VersusTeam& p1 = versus().player1_party;
  for (int index : {3, 4}) {
    UnitScene& unit = *fight->player_team[index];
    EXPECT_EQ(unit.level, 9);
    EXPECT_EQ(unit.unit_dict->species, p1.at(index)->species);
    const auto& pool = versus().pool_units[unit.unit_dict->rix.rarity];
    EXPECT_EQ(std::find(pool.begin(), pool.end(), unit.unit_dict), pool.end());
  }
  EXPECT_EQ(fight->enemy_team[4]->level, 9);
  EXPECT_NE(fight->enemy_team[4]->unit_dict, fight->player_team[4]->unit_dict);
}

TEST_F(VersusTest, InfoSetsUpTheMovesOfTheUnitLastShownAndKeepsThemInThatTeamsCopy) {
  open(0);
  EXPECT_EQ(menus().status_panel()->modulate.a, 1.0f);
  place_first_of(1);  // onto slot 5
  const Unit pool_unit = versus().pool_units[1].front();
  tap(Action::up);  // slot 4 is empty: the panel keeps the pool unit
  EXPECT_EQ(versus().displayed_unit, pool_unit);
  EXPECT_EQ(menus().status_panel()->shown(), pool_unit);
  tap(Action::down);
  const Unit copy = versus().cur_party().at(4);
  ASSERT_EQ(versus().displayed_unit, copy);
  const int chosen = copy->slot1_selected;

  tap(Action::Info);
  EXPECT_EQ(versus().input_state, VersusInput::off);
  EXPECT_EQ(menus().state, UiState::status);
  EXPECT_EQ(menus().status_panel()->shown(), copy);
  run_for(0.2);
  tap(Action::Accept);  // switches the first move box
  run_for(0.3);
  tap(Action::Cancel);
  run_for(0.1);
  EXPECT_EQ(menus().state, UiState::off);
  EXPECT_EQ(versus().input_state, VersusInput::formation_state);
  EXPECT_NE(copy->slot1_selected, chosen);
  EXPECT_EQ(pool_unit->slot1_selected, chosen);
  tap(Action::up);
  EXPECT_EQ(versus().formation_index, 4);
}

TEST_F(VersusTest, AMoveChoiceOnAPoolUnitReachesLaterPicksOfIt) {
  open(0);
  tap(Action::Accept);
  tap(Action::Accept);  // holds the first unit; slot 5 is empty, so the panel keeps it
  const Unit pool_unit = versus().pool_units[1].front();
  ASSERT_EQ(versus().displayed_unit, pool_unit);
  const int chosen = pool_unit->slot1_selected;
  tap(Action::Info);
  run_for(0.2);
  tap(Action::Accept);
  run_for(0.3);
  tap(Action::Cancel);
  run_for(0.1);
  ASSERT_EQ(versus().input_state, VersusInput::formation_state);
  EXPECT_NE(pool_unit->slot1_selected, chosen);
  tap(Action::Accept);
  const Unit placed = versus().cur_party().at(4);
  ASSERT_NE(placed, nullptr);
  EXPECT_NE(placed, pool_unit);
  EXPECT_EQ(placed->slot1_selected, pool_unit->slot1_selected);
}

TEST_F(VersusTest, AFourthUnitIsRefusedWithoutALimit) {
  open(4);
  EXPECT_EQ(counter(), "Points: 999");
  for (int ups : {0, 1, 2}) {  // slots 5, 4 and 6
    place_first_of(1, ups);
    tap(Action::Cancel);
  }
  EXPECT_EQ(versus().cur_party().unit_count(), 3);
  tap(Action::Accept);
  tap(Action::Accept);
  EXPECT_EQ(versus().input_state, VersusInput::pool);
  EXPECT_EQ(versus().unit_held, nullptr);
  EXPECT_EQ(versus().cur_party().unit_count(), 3);
}

TEST_F(VersusTest, ThePoolCursorWrapsWithinRowsAndScrollsAtTheGridsEdges) {
  open(0);
  tap(Action::Accept);
  ASSERT_EQ(versus().input_state, VersusInput::pool);
  const int cells = static_cast<int>(versus().pool_units[1].size());
  const int rows = (cells + 5) / 6;
  const int last_row_start = 6 * (rows - 1);
  ASSERT_GT(rows, VersusScene::kVisibleRows);
  ASSERT_LT(cells - last_row_start, 6) << "the walk below needs a short last row";
  struct Step {
    Action key;
    int index;
    int scroll;
  };
  std::vector<Step> walk = {
      {Action::left, 5, 0},
      {Action::right, 0, 0},
      {Action::up, cells - 1, rows - VersusScene::kVisibleRows},
      {Action::right, 0, 0},  // past the end of the short last row
      {Action::up, cells - 1, rows - VersusScene::kVisibleRows},
      {Action::down, 0, 0},
  };
  for (int row = 1; row < VersusScene::kVisibleRows; ++row)
    walk.push_back({Action::down, 6 * row, 0});
  walk.push_back({Action::down, 6 * VersusScene::kVisibleRows, 1});  // the bottom row scrolls
  for (int row = VersusScene::kVisibleRows - 1; row >= 1; --row)
    walk.push_back({Action::up, 6 * row, 1});
  walk.push_back({Action::up, 0, 0});  // the top row scrolls back
  for (const Step& step : walk) {
    tap(step.key);
    EXPECT_EQ(versus().pool_index, step.index);
    EXPECT_EQ(versus().scroll_rows(), step.scroll) << "at " << step.index;
    EXPECT_EQ(versus().displayed_unit, versus().pool_units[1].at(step.index));
  }
}

TEST_F(VersusTest, HoldingCancelFor53FramesLeavesAnywhereAnd52DoNot) {
  struct Case {
    bool in_battle;
    int frames;
    bool leaves;
  };
  for (const Case& c : {Case{false, 52, false}, Case{false, 53, true}, Case{true, 52, false},
                        Case{true, 53, true}}) {
    SCOPED_TRACE(::testing::Message() << c.frames << (c.in_battle ? " in battle" : " drafting"));
    shut_down();
    open(0);
    if (c.in_battle) draft_both_sides();
    hold(Action::Cancel, c.frames);
    run_for(0.1);
    EXPECT_EQ(scene_name(), c.leaves ? "TitleScene" : "VersusMode");
  }
}

TEST_F(VersusTest, LettingGoOfCancelStartsTheCountAgain) {
  open(0);
  hold(Action::Cancel, 40);
  hold(Action::Cancel, 40);
  run_for(0.1);
  EXPECT_EQ(scene_name(), "VersusMode");
}

}  // namespace
}  // namespace game::test
