// The Battle Selvane streak: prizes, booster odds and stock, run health with its bar, the flow
// between two battles (the field restored, held Cancel, the battle hint kept up), the streak's
// options column with the quit box, a run lost to the title and a run of thirty wins with its BP,
// map and save.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <vector>

#include "game/battle/selvane_fixture.h"
#include "game/battle/unit_scene.h"
#include "game/menus/hud.h"
#include "game/menus/results_screen.h"
#include "runtime/render/color_rect.h"
#include "runtime/render/label.h"
#include "runtime/render/rich_text_label.h"

namespace game::test {
namespace {

using rt::Action;

TEST(StreakTables, PrizeRarityAndHealthColourFollowTheStage) {
  struct Roll {
    int sv_level, roll, rarity;
  };
  const Roll rolls[] = {{0, 1, 1},   {0, 75, 1}, {0, 76, 2}, {0, 98, 2}, {0, 99, 3},
                        {0, 100, 5}, {1, 65, 1}, {1, 66, 2}, {1, 96, 3}, {1, 99, 4},
                        {2, 20, 1},  {2, 21, 2}, {2, 89, 3}, {2, 99, 4}, {3, 5, 1},
                        {3, 6, 2},   {3, 81, 3}, {3, 97, 4}, {3, 100, 5}};
  for (const Roll& r : rolls)
    EXPECT_EQ(BattleStreak::booster_rarity(r.sv_level, r.roll), r.rarity)
        << "stage " << r.sv_level << " roll " << r.roll;
  for (int roll = 1; roll <= 100; ++roll) EXPECT_NE(BattleStreak::booster_rarity(0, roll), 4);

  const std::pair<int, int> prizes[] = {{0, 15}, {1, 30}, {2, 45}, {3, 45}};
  for (const auto& [level, prize] : prizes) EXPECT_EQ(BattleStreak::sv_prize(level), prize);

  const std::pair<double, const char*> colours[] = {
      {60, "#18c320"}, {50, "#cd9d20"}, {25, "#cd9d20"}, {20, "#e64039"}};
  for (const auto& [hp, colour] : colours)
    EXPECT_EQ(BattleStreak::health_colour(hp), rt::Color::hex(colour)) << hp;
}

class StreakTest : public SelvaneTest {
 protected:
  void run_task(rt::Task<> task) {
    rt::TaskRef running = rt::start(&battle(), std::move(task));
    ASSERT_TRUE(run_until([&running] { return running.done(); }, 10));
  }
  rt::Task<> lose_health(rt::Ref<BattleStreak> streak) {
    [[maybe_unused]] const bool goes_on = co_await streak->sv_lose_health();
  }
  rt::ColorRect* health_bar() {
    return dynamic_cast<rt::ColorRect*>(menus().hud_player()->find("Bar"));
  }
  rt::Vec2 marker_at() {
    rt::Node* map = scene()->find("SVMap");
    return map->find_as<rt::Node2D>("MapPlayer")->global_position();
  }
  rt::Vec2 cell_at(int cell) {
    rt::Node* grid = scene()->find("SVMap/GridContainer");
    return grid->child(static_cast<std::size_t>(cell))->as_node2d()->global_position() +
           rt::Vec2{16, 16};
  }
  // From the list's first row round to the start entry, then right into the streak's column.
  void open_streak_column() {
    tap(Action::up);
    ASSERT_TRUE(run_until(
        [this] { return formation().menu_state() == BattleMenuState::battle_options; }, 1));
    tap(Action::right);
    ASSERT_TRUE(
        run_until([this] { return formation().menu_state() == BattleMenuState::sv_options; }, 1));
  }
  // Steps until the battle in play has decided its result.
  bool battle_decided(double limit = 600) {
    return run_until([this] { return !battle().battle_result.empty(); }, limit);
  }
};

TEST_F(StreakTest, TheStockHoldsSixBoostersOfNoColourMoreThanTwiceAtTheStagesLevels) {
  open_streak({unit("verdling")}, {1}, true);
  ASSERT_TRUE(formation_opens());
  for (int stock = 0; stock < 20; ++stock) {
    streak().generate_sv_shop_cards();
    ASSERT_EQ(menus().sv_shop_stock.size(), 6u);
    std::map<Colour, int> colours;
    for (const Unit& card : menus().sv_shop_stock) {
      ++colours[card->rix.color];
      EXPECT_GE(card->lv, 1);
      EXPECT_LE(card->lv, 3);
      EXPECT_NE(card->rix.rarity, 4);
      EXPECT_EQ(std::count(run().player_box->begin(), run().player_box->end(), card), 0);
    }
    for (const auto& [colour, count] : colours) EXPECT_LE(count, 2) << key_of(colour);
  }
  battle().sv_level = 1;
  for (int pull = 0; pull < 40; ++pull) {
    const Unit card = streak().sv_booster_pull(pull % 6);
    EXPECT_GE(card->lv, 3);
    EXPECT_LE(card->lv, 6);
  }
}

// A loss costs 20 and flashes the bar to its band's colour; a loss in the last battle costs 120
// more and so always ends the run on the results screen, which leads to the title.
TEST_F(StreakTest, RunHealthFallsByTwentyAndTheLastBattleEndsTheRunOnDefeat) {
  open_streak({unit("verdling")}, {1}, true);
  ASSERT_TRUE(formation_opens());
  run().player_hp = 70;
  run_task(lose_health(&streak()));
  run_for(0.4);  // the rest of the flash
  EXPECT_DOUBLE_EQ(run().player_hp, 50);
  EXPECT_EQ(health_bar()->color, rt::Color::hex("#cd9d20"));
  EXPECT_DOUBLE_EQ(health_bar()->scale.x, 0.5);

  battle().sv_level = 3;
  run_task(lose_health(&streak()));
  EXPECT_DOUBLE_EQ(run().player_hp, 0);
  EXPECT_EQ(battle().sv_result, "defeat");
  ASSERT_TRUE(run_until([this] { return menus().results_screen()->is_visible(); }, 3));
  run_for(1.5);
  EXPECT_EQ(menus().results_screen()->result_label()->text, "DEFEAT");
  tap(Action::Accept);
  EXPECT_TRUE(run_to_scene("TitleScene", 5));
}

TEST_F(StreakTest, ALostStreakEndsOnDefeatAndGoesBackToTheTitle) {
  open_streak({straggler()}, {1}, false);
  run().player_hp = 20;
  ASSERT_TRUE(battle_decided());
  EXPECT_EQ(battle().battle_result, "lose");
  ASSERT_TRUE(run_until([this] { return menus().results_screen()->is_visible(); }, 30));
  run_for(1.5);
  EXPECT_EQ(menus().results_screen()->result_label()->text, "DEFEAT");
  EXPECT_EQ(run().battles_lost, 1);
  EXPECT_EQ(run().battles_fought, 1);
  tap(Action::Accept);
  EXPECT_TRUE(run_to_scene("TitleScene", 5));
}

// Between two battles the player's side stands again as the last battle began: fallen units at
// full health, a shoved unit back in its starting slot, summons of both sides gone; the enemy
// side is a new party.
TEST_F(StreakTest, BetweenBattlesThePlayersSideStandsAgainAndANewEnemyComes) {
  open_streak({champion(), straggler("kindlet")}, {1, 3}, false);
  ASSERT_TRUE(battle_decided());
  const TeamSlots started = battle().player_team_copy;
  const TeamSlots old_enemy = battle().enemy_team_copy;
  started[1]->set_team_slot(6);
  started[1]->position = {0, 0};
  const UnitRef summoned(battle().spawn_unit(std::string("verdling"), 0, 5));
  const UnitRef enemy_summon(battle().spawn_unit(std::string("kindlet"), 1, 5));
  ASSERT_TRUE(run_until([this] { return run().battles_fought == 2; }, 60));
  EXPECT_EQ(run().money(), 30 + 15);
  run_for(0.3);
  EXPECT_EQ(battle().player_team, started);
  for (int slot = 0; slot < 6; ++slot) {
    const UnitRef& unit = started[static_cast<std::size_t>(slot)];
    if (!unit) continue;
    EXPECT_EQ(unit->team_slot(), slot + 1);
    EXPECT_DOUBLE_EQ(unit->cur_hp, unit->max_hp());
    EXPECT_EQ(unit->position, BattleScene::battle_positions[0][static_cast<std::size_t>(slot)]);
  }
  for (const UnitRef& gone : old_enemy) EXPECT_FALSE(gone);
  EXPECT_FALSE(summoned);
  EXPECT_FALSE(enemy_summon);
  EXPECT_FALSE(battle().side_wiped(2));
}

// The streak shows the battle hint from its first formation through every battle and every
// formation between them.
TEST_F(StreakTest, TheBattleHintStaysUpThroughTwoBattlesAndTheFormationBetween) {
  open_streak({champion()}, {1}, true);
  const auto hint = [this] { return menus().hud()->hint_label()->text; };
  const auto start_battle = [this] {
    tap(Action::up);  // from the first row round to the start entry
    ASSERT_TRUE(run_until(
        [this] { return formation().menu_state() == BattleMenuState::battle_options; }, 1));
    tap(Action::Accept);
    ASSERT_TRUE(run_until([this] { return battle().current_act_unit.get() != nullptr; }, 5));
  };
  for (const int battle_number : {1, 2}) {
    SCOPED_TRACE(battle_number);
    ASSERT_TRUE(formation_opens(60));
    EXPECT_EQ(hint(), Hud::battle_hint) << "formation";
    start_battle();
    EXPECT_EQ(hint(), Hud::battle_hint) << "battle";
    ASSERT_TRUE(run_until([&] { return run().battles_won == battle_number; }, 600));
    EXPECT_EQ(hint(), Hud::battle_hint) << "result";
  }
}

// With the formation on, Cancel held as the next enemy appears starts the battle at once; with
// it off, Cancel held during the countdown opens the formation.
TEST_F(StreakTest, HeldCancelSkipsTheFormationOrOpensItFromTheCountdown) {
  for (const bool formation_on : {true, false}) {
    SCOPED_TRACE(formation_on);
    relaunch_to_menu();
    open_streak({champion()}, {1}, false);
    ASSERT_TRUE(battle_decided());
    globals().pre_battle_formation = formation_on;
    ASSERT_TRUE(run_until([this] { return run().battles_fought == 2; }, 60));
    input.press(Action::Cancel);
    run_for(2.5);
    input.release(Action::Cancel);
    tree->step();
    if (formation_on) {
      // The battle took its copy of the new enemy side when it started.
      EXPECT_EQ(formation().menu_state(), BattleMenuState::off);
      EXPECT_TRUE(std::any_of(battle().enemy_team_copy.begin(), battle().enemy_team_copy.end(),
                              [](const UnitRef& unit) { return unit.get() != nullptr; }));
    } else {
      EXPECT_TRUE(formation_opens(1));
    }
  }
}

// Both shops open from the streak's column and give it the input back when they close.
TEST_F(StreakTest, TheShopsOpenFromTheStreaksColumnAndCloseBackToIt) {
  open_streak({unit("verdling")}, {1}, true);
  ASSERT_TRUE(formation_opens());
  open_streak_column();
  taps(Action::up, 2);
  EXPECT_EQ(formation().battle_options_index(), 0);
  for (const UiState shop : {UiState::card_shop, UiState::item_shop}) {
    tap(Action::Accept);
    ASSERT_TRUE(run_until([this, shop] { return menus().state == shop; }, 5));
    EXPECT_EQ(formation().menu_state(), BattleMenuState::off);
    tap(Action::Cancel);
    ASSERT_TRUE(
        run_until([this] { return formation().menu_state() == BattleMenuState::sv_options; }, 3));
    EXPECT_EQ(menus().state, UiState::off);
    tap(Action::down);
  }
}

TEST_F(StreakTest, TheQuitBoxOpensOnNoAndYesGivesUpTheRunForTheTitle) {
  open_streak({unit("verdling")}, {1}, true);
  ASSERT_TRUE(formation_opens());
  open_streak_column();
  EXPECT_EQ(formation().battle_options_index(), 2);
  tap(Action::Accept);
  run_for(0.3);
  EXPECT_EQ(formation().menu_state(), BattleMenuState::off);
  tap(Action::Accept);  // No
  ASSERT_TRUE(
      run_until([this] { return formation().menu_state() == BattleMenuState::sv_options; }, 1));
  EXPECT_EQ(scene_name(), "BattleSelvane");

  tap(Action::Accept);
  run_for(0.3);
  tap(Action::left);
  tap(Action::Accept);  // Yes
  EXPECT_TRUE(run_to_scene("TitleScene", 2));
}

// A side no party can stand against wins all thirty: the prize grows with the stage, each new
// stage and the clear add BP, the marker walks the path one cell a battle, and the clear is
// shown as VICTORY and saved.
TEST_F(StreakTest, ThirtyWinsClearTheStreakWithItsPrizesBpMapAndSave) {
  const int bp_before = globals().player_bp;
  open_streak({champion(), champion("kindlet"), champion("brinnow")}, {0, 1, 2}, false);
  const std::filesystem::path save = std::filesystem::path(data.path()) / "vesling_tarnwick.save";
  const auto written_before = std::filesystem::last_write_time(save);
  std::map<int, int> prize_after;  // battle -> prize paid after it
  int fought = run().battles_fought;
  int money = run().money();
  while (!menus().results_screen()->is_visible()) {
    ASSERT_TRUE(run_until(
        [&] { return run().battles_fought != fought || menus().results_screen()->is_visible(); },
        400))
        << "after battle " << fought;
    if (run().battles_fought == fought) break;
    prize_after[fought] = run().money() - money;
    fought = run().battles_fought;
    money = run().money();
    run_for(2.3);  // the marker's walk and its stop
    EXPECT_EQ(marker_at(), cell_at(BattleStreak::sv_path[static_cast<std::size_t>(fought - 1)]))
        << "battle " << fought;
  }
  run_for(1.5);
  EXPECT_EQ(fought, 30);
  EXPECT_EQ(run().battles_won, 30);
  EXPECT_EQ(prize_after[1], 15);
  EXPECT_EQ(prize_after[10], 30);
  EXPECT_EQ(prize_after[20], 45);
  EXPECT_EQ(menus().results_screen()->result_label()->text, "VICTORY");
  EXPECT_EQ(globals().player_bp, bp_before + 6);
  EXPECT_NE(std::filesystem::last_write_time(save), written_before);
  tap(Action::Accept);
  EXPECT_TRUE(run_to_scene("TitleScene", 5));
}

}  // namespace
}  // namespace game::test
