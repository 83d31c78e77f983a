/*
 * Puts battles into the scene tree and checks where units stand, which setups stop before a fight,
 * and what is left after a unit or the whole battle is freed. Team specs are indexed from 0 while
 * at(team, slot) counts from 1, so player[4] is looked up as at(1, 5). Units appear only after the
 * tree has stepped, and a removed unit is gone only after a step too, so the tests advance the
 * tree before they look.
 */
#include <gtest/gtest.h>

#include "game/boot.h"
#include "runtime/core/scene_registry.h"
#include "support/battle_fixture.h"

namespace game::test {
namespace {

using SceneTest = BattleTest;

// Indices 0 to 2 are the row nearer the other side and 3 to 5 the row behind it, both at heights
// 340, 470 and 600. Slot n and slot n + 3 therefore share a height.
TEST_F(SceneTest, HomePointsStandInTwoRowsOfThreeASide) {
  const auto& points = BattleScene::battle_positions;
  const std::array<rt::Vec2, 6> player = {
      {{920, 340}, {960, 470}, {1000, 600}, {1080, 340}, {1120, 470}, {1160, 600}}};
  const std::array<rt::Vec2, 6> enemy = {
      {{620, 340}, {580, 470}, {540, 600}, {420, 340}, {380, 470}, {340, 600}}};
  EXPECT_EQ(points[0], player);
  EXPECT_EQ(points[1], enemy);
}

TEST_F(SceneTest, TheSidesAreBuiltOneHundredthOfASecondAfterReady) {
  // The three ways to fill a slot: a finished unit record, a species with its level, and a bare
  // species name, which comes out at level 1.
  TeamSpec player, enemy;
  Unit kept = custom(60, 50, 40, 5);
  player[0] = kept;
  player[4] = SpeciesEntry{"verdling", 7, {}};
  enemy[2] = std::string("verdling");
  auto owned = std::make_unique<BattleScene>();
  // The teams are set while the scene is still outside the tree, because the battle reads them
  // once it has been added.
  owned->player_team_ref = player;
  owned->enemy_team_ref = enemy;
  battle = tree.root()->add_child(std::move(owned));
  EXPECT_TRUE(battle->units_in_play.empty());
  EXPECT_FALSE(globals.battle);
  tree.step();
  EXPECT_EQ(globals.battle.get(), battle);
  // Stops the test here on a wrong count, since the lookups below are dereferenced without a null
  // check.
  ASSERT_EQ(battle->units_in_play.size(), 3u);

  UnitScene* first = at(1, 1);
  EXPECT_EQ(first->unit_dict, kept);
  EXPECT_EQ(first->team_slot(), 1);
  EXPECT_EQ(first->position, BattleScene::battle_positions[0][0]);
  EXPECT_EQ(first->home_coords, first->position);
  EXPECT_EQ(at(1, 5)->level, 7);
  UnitScene* foe = at(2, 3);
  EXPECT_EQ(foe->team, 2);
  EXPECT_EQ(foe->level, 1);
  EXPECT_EQ(foe->position, BattleScene::battle_positions[1][2]);
  EXPECT_EQ(foe->sprite_holder()->scale.x, -1);
  EXPECT_EQ(foe->card()->scale.x, -1);
  for (int slot : {2, 3, 4, 6}) EXPECT_EQ(at(1, slot), nullptr) << slot;
  EXPECT_EQ(first->parent(), battle->unit_field());
}

TEST_F(SceneTest, WithoutPlayerUnitsATestBattleStopsAfterTheEntry) {
  TeamSpec enemy;
  enemy[1] = custom(60, 50, 40, 5);
  // Only the player's side is empty; the enemy in slot 2 still enters and stays visible for the 20
  // seconds.
  start(TeamSpec{}, enemy);
  run_for(20);
  EXPECT_TRUE(battle->battle_result.empty());
  EXPECT_TRUE(all_events().empty());
  EXPECT_FALSE(battle->current_act_unit);
  EXPECT_TRUE(at(2, 2)->is_visible());
}

TEST_F(SceneTest, DisplayModeStopsAfterTheEntry) {
  TeamSpec player, enemy;
  player[1] = custom(60, 50, 40, 5);
  enemy[1] = custom(60, 50, 40, 5);
  field(player, enemy);
  run_for(20);
  EXPECT_TRUE(all_events().empty());
  EXPECT_EQ(battle->player_hp, 0);
}

TEST_F(SceneTest, AFieldUnitIsTakenOffByItsRecordsId) {
  TeamSpec player, enemy;
  player[0] = custom(60, 50, 40, 5);
  player[1] = custom(60, 50, 40, 5);
  enemy[0] = custom(60, 50, 40, 5);
  field(player, enemy);
  battle->player_team_copy = battle->player_team;
  // A Ref turns false when its unit is freed, which a raw pointer could not show.
  const rt::Ref<UnitScene> gone(at(1, 2));
  battle->remove_field_unit(gone->unit_dict->id);
  EXPECT_EQ(battle->player_team[1].get(), nullptr);
  EXPECT_EQ(battle->player_team_copy[1].get(), nullptr);
  EXPECT_EQ(battle->units_in_play.size(), 2u);
  tree.step();
  EXPECT_FALSE(gone);
  // An enemy's id takes nobody off.
  battle->remove_field_unit(at(2, 1)->unit_dict->id);
  EXPECT_NE(at(2, 1), nullptr);
}

TEST_F(SceneTest, TheBattleIsAPrefab) {
  rt::SceneRegistry scenes;
  register_scenes(scenes);
  EXPECT_NE(scenes.instantiate_as<BattleScene>(battle_scene_path), nullptr);
  EXPECT_NE(scenes.instantiate_as<UnitScene>(unit_scene_path), nullptr);
}

// The battle and its units own every task they start: freeing them mid-battle stops those tasks
// without resuming them.
TEST_F(SceneTest, TasksDieWithTheBattle) {
  TeamSpec player, enemy;
  for (int i = 0; i < 3; ++i) {
    // The third argument is the speed, so the six units get six different ones: 40 to 42 against
    // 30 to 32.
    player[i] = custom(60, 50, 40 + i, 5);
    enemy[i] = custom(60, 50, 30 + i, 5);
  }
  // Counted before the battle exists, so the count at the end must come back to exactly this
  // number.
  const std::size_t before = tree.scheduler().root_count();
  start(player, enemy);
  run_until([this] { return trace("damage").size() >= 3; }, 60);
  // Without running tasks at this point the final comparison would pass for nothing.
  ASSERT_GT(tree.scheduler().root_count(), before);
  const rt::Ref<UnitScene> unit(at(2, 1));
  unit->queue_free();
  run_for(3);
  battle->queue_free();
  tree.step();
  EXPECT_FALSE(globals.battle);
  EXPECT_EQ(tree.scheduler().root_count(), before);
  // Runs on after the battle is gone, so that a task wrongly resumed later would still leave its
  // error in the scheduler.
  run_for(10);
  EXPECT_TRUE(tree.scheduler().errors().empty());
}

TEST_F(SceneTest, AUnitFreedMidBattleLeavesTheRestFighting) {
  TeamSpec player, enemy;
  player[0] = custom(60, 50, 40, 5);
  enemy[0] = custom(60, 50, 30, 5);
  // The second enemy keeps its side standing when the first is freed, so there is still a fight to
  // finish.
  enemy[1] = custom(60, 50, 20, 5);
  start(player, enemy);
  run_until([this] { return !trace("damage").empty(); }, 60);
  at(2, 1)->queue_free();
  ASSERT_TRUE(run_to_end());
}

}  // namespace
}  // namespace game::test
