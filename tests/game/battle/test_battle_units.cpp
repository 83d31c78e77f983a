/*
 * Checks how a unit record becomes a live unit on the field. setup_unit fills a node with level,
 * stats, moves and labels; unit_post_setup then files its ability in the effect registry and adds
 * its HP to its side's total; spawn_unit places a summon and leaves that second step to the
 * caller. Registry and totals belong to the battle and add up over calls, so the order and number
 * of registrations matter. The enemy level bonus is read from global switches, the hub's stage and
 * the count of battles fought.
 */
#include <gtest/gtest.h>

#include "runtime/core/scene_tree.h"

#include "game/battle/hub_fakes.h"
#include "game/battle/point_unit.h"
#include "game/moves/move_catalogue.h"
#include "runtime/render/color_rect.h"
#include "runtime/render/icon_row.h"
#include "runtime/render/label.h"
#include "support/battle_fixture.h"

namespace game::test {
namespace {

class UnitSetupTest : public BattleTest {
 protected:
  void SetUp() override {
    TeamSpec player, enemy;
    player[0] = custom(60, 50, 40, 5);
    enemy[0] = custom(60, 50, 30, 5);
    field(player, enemy);
  }
  // A fresh unit node on the player's field, set up from `entry`.
  UnitScene& make(UnitSpec entry, int team = 1) {
    auto* unit = battle->unit_field()->make_child<UnitScene>();
    // The side is set before the set-up because the level depends on it: enemy units receive the
    // level bonus.
    unit->team = team;
    battle->setup_unit(*unit, std::move(entry));
    return *unit;
  }
};

TEST_F(UnitSetupTest, LiveStatsComeFromTheRecordAndItsSpeciesCopy) {
  UnitParams params;
  // Every bonus has a different value, so two stats swapped by mistake would not pass unnoticed.
  params.bonus_ap = 1;
  params.bonus_pp = 2;
  params.bonus_health = 3;
  params.bonus_power = 4;
  params.bonus_speed = 5;
  params.slot1 = 1;
  Unit record = globals.generate_vesling("verdling", 5, params);
  const SpeciesRecord& rix = record->rix;
  UnitScene& unit = make(record);
  EXPECT_EQ(unit.unit_dict, record);
  EXPECT_EQ(unit.unit_name, rix.name);
  EXPECT_EQ(unit.unit_id, record->id);
  EXPECT_EQ(unit.sprite, rix.sprite);
  EXPECT_EQ(unit.sprite_2d()->frame, rix.sprite);
  EXPECT_EQ(unit.level, 5);
  EXPECT_EQ(unit.ap, rix.ap + 1);
  EXPECT_EQ(unit.max_ap, unit.ap);
  EXPECT_EQ(unit.pp, rix.pp + 2);
  // Health, power and speed are scaled by level first and get their bonus afterwards, so the bonus
  // itself is not scaled. AP and PP take theirs without any scaling.
  EXPECT_EQ(unit.health, Globals::level_scale(rix.health, 5) + 3);
  EXPECT_EQ(unit.power(), Globals::level_scale(rix.power, 5) + 4);
  EXPECT_EQ(unit.original_power, unit.power());
  EXPECT_EQ(unit.speed, Globals::level_scale(rix.speed, 5) + 5);
  // slot1 was set to 1 and picks the second move of its pair; slot3 was left at its default and
  // picks the first.
  EXPECT_EQ(unit.atk1, rix.slot1[1]);
  EXPECT_EQ(unit.atk2, rix.slot3[0]);
  EXPECT_EQ(unit.selected_attack, unit.atk1);
  EXPECT_EQ(unit.max_hp(), std::floor(std::sqrt(unit.health * 5.0) * 10));
  EXPECT_EQ(unit.cur_hp, unit.max_hp());
  EXPECT_EQ(
      unit.recorded_data.keys(),
      (std::vector<std::string>{"dodges", "protect", "AI_protected", "burn_immunity",
                                "perma_burned", "flame_body", "extra_turn", "taunted", "rollout"}));
  EXPECT_FALSE(unit.is_visible());
  EXPECT_EQ(unit.find_as<rt::Label>("UnitUI/LvLabel")->text, "lv5");
  EXPECT_EQ(unit.find_as<rt::Label>("UnitUI/HPLabel")->text,
            std::to_string(static_cast<int>(unit.max_hp())));
}

TEST_F(UnitSetupTest, MaxHpFollowsHealth) {
  // Max HP is ten times the root of five times health, rounded down: 60 gives sqrt(300) * 10 =
  // 173.2, so 173. Health 1 and 0 both end at 1, where the formula alone would give 22 and 0.
  const std::vector<std::pair<int, double>> cases = {{60, 173}, {20, 100}, {1, 1}, {0, 1}};
  for (const auto& [health, max_hp] : cases)
    EXPECT_EQ(make(custom(health, 50, 40, 5)).max_hp(), max_hp) << health;
}

// A bare species name means level 1, and a requested level of 10 is held at 9. Option 2 replaces a
// move with "struggle" and an ability with "none".
TEST_F(UnitSetupTest, EntryFormsAndSwitchedOffSlots) {
  EXPECT_EQ(make(std::string("verdling")).level, 1);
  SpeciesEntry entry{"verdling", 10, {}};
  entry.params.slot1 = entry.params.slot2 = entry.params.slot3 = 2;
  UnitScene& off = make(entry);
  EXPECT_EQ(off.level, 9);
  EXPECT_EQ(off.atk1, "struggle");
  EXPECT_EQ(off.passive, "none");
  EXPECT_EQ(off.atk2, "struggle");
  // A resetting set-up leaves the node as visible as it was.
  off.show();
  battle->setup_unit(off, off.unit_dict, true);
  EXPECT_TRUE(off.is_visible());
}

// Test mode must be off here, since it forces the bonus to 0, as the last line confirms.
TEST_F(UnitSetupTest, TheEnemyLevelBonusFollowsStageAndBattleCount) {
  auto* hub = tree.root()->make_child<FakeHub>();
  auto* run = tree.root()->make_child<PlayerData>();
  tree.step();
  globals.test_mode = false;
  struct Case {
    bool streak;
    int stage, fought, bonus;
  };
  // Each row is streak mode, stage, battles fought and expected bonus. The bonus climbs in steps
  // and drops back at certain counts: in streak mode 8 battles give 1, 9 give -2, and 20 give -3.
  const std::vector<Case> cases = {
      {false, 0, 3, 0},  {false, 0, 4, 1},   {false, 0, 5, 1},   {false, 0, 6, 2},
      {false, 1, 7, -1}, {false, 1, 9, 0},   {false, 1, 10, 1},  {false, 1, 11, 1},
      {false, 1, 12, 2}, {false, 2, 13, -1}, {false, 2, 14, -1}, {false, 2, 16, 1},
      {false, 2, 17, 1}, {false, 2, 18, 0},  {false, 3, 20, 0},  {true, 0, 6, 0},
      {true, 0, 7, 1},   {true, 0, 8, 1},    {true, 0, 9, -2},   {true, 0, 10, -2},
      {true, 0, 11, -1}, {true, 0, 12, -1},  {true, 0, 17, 1},   {true, 0, 19, 1},
      {true, 0, 20, -3}, {true, 0, 21, -2},  {true, 0, 22, -1},  {true, 0, 23, -1},
      {true, 0, 28, 0},  {true, 0, 29, 1},   {true, 0, 30, 1},
  };
  for (const Case& c : cases) {
    globals.sv_mode = c.streak;
    hub->stage = c.stage;
    run->battles_fought = c.fought;
    EXPECT_EQ(battle->enemy_level_bonus(), c.bonus) << c.streak << c.stage << c.fought;
  }
  globals.sv_mode = false;
  hub->stage = 0;
  // Six battles at stage 0 give a bonus of 2: level 9 would become 11 but is held at 9, level 4
  // becomes 6, and a player unit stays at 4. Further down, a bonus of -3 cannot take level 1 below
  // 1.
  run->battles_fought = 6;
  EXPECT_EQ(make(globals.generate_vesling("verdling", 9), 2).level, 9);
  EXPECT_EQ(make(globals.generate_vesling("verdling", 4), 2).level, 6);
  EXPECT_EQ(make(globals.generate_vesling("verdling", 4), 1).level, 4);
  globals.sv_mode = true;
  run->battles_fought = 20;
  EXPECT_EQ(make(globals.generate_vesling("verdling", 1), 2).level, 1);
  globals.test_mode = true;
  EXPECT_EQ(battle->enemy_level_bonus(), 0);
}

// The key of the table's first ability filed under `phase`.
std::string first_ability_of(const MoveCatalogue& moves, Phase phase) {
  for (const auto& [key, record] : moves.passive)
    if (record.trigger == phase) return key;
  // ADD_FAILURE marks the test as failed without leaving the function, so a key still has to be
  // returned.
  ADD_FAILURE() << "no ability is filed under " << phase_name(phase);
  return "none";
}

TEST_F(UnitSetupTest, RegisteringFilesTheAbilityAndCountsTheSide) {
  const std::string turn_end = first_ability_of(game.moves, Phase::on_turn_end);
  const AbilityRecord& wall_record = game.moves.passive.at("wall");
  const Effect wall = wall_record.effect;
  const Effect probe = game.moves.passive.at(turn_end).effect;
  // The wall ability must be found under its own trigger and under before_attacked. If the two
  // were the same phase, the separate counts below would prove nothing.
  ASSERT_NE(wall_record.trigger, Phase::before_attacked);
  UnitScene& walled = *at(1, 1);
  UnitScene& other = *at(2, 1);
  // The abilities are assigned before unit_post_setup, which files whatever `passive` holds at
  // that moment.
  walled.passive = "wall";
  other.passive = turn_end;
  battle->unit_post_setup(walled);
  battle->unit_post_setup(other);
  EffectRegistry& registry = battle->effects_in_play;
  EXPECT_EQ(registry.count(wall_record.trigger, &walled, wall), 1);
  EXPECT_EQ(registry.count(Phase::before_attacked, &walled, wall), 1);
  EXPECT_EQ(registry.count(Phase::on_turn_end, &other, probe), 1);
  EXPECT_EQ(registry.count(Phase::before_attacked, &other, probe), 0);
  EXPECT_EQ(battle->player_hp, walled.max_hp());
  EXPECT_EQ(battle->enemy_hp, other.max_hp());
  EXPECT_TRUE(walled.auto_battle);
  EXPECT_EQ(walled.original_team_slot, 1);
  // Every registration counts again: a unit set up twice fires twice.
  battle->unit_post_setup(other);
  EXPECT_EQ(registry.count(Phase::on_turn_end, &other, probe), 2);
  EXPECT_EQ(battle->enemy_hp, 2 * other.max_hp());
}

TEST_F(UnitSetupTest, DividersMarkEveryTwentyFourHpPastSeventyFive) {
  // The first divider comes at 75 + 24 = 99 and the eighth at 75 + 8 * 24 = 267, which is also the
  // limit: 900 still gives 8. The closing case of 1 HP follows it on the same unit, so old
  // dividers have to be cleared on every call.
  const std::vector<std::pair<double, int>> cases = {{98, 0},  {99, 1},  {122, 1}, {123, 2},
                                                     {266, 7}, {267, 8}, {900, 8}, {1, 0}};
  UnitScene& unit = *at(1, 1);
  auto* row = unit.find_as<rt::Node>("UnitUI/HealthBar/Dividers/HBoxContainer");
  for (const auto& [max_hp, dividers] : cases) {
    unit.set_max_hp(max_hp);
    battle->setup_hp_dividers(unit);
    EXPECT_EQ(static_cast<int>(row->child_count()), dividers) << max_hp;
  }
}

// max_ap moves from the 5 of the set-up to the current 3, and a negative PP value gives an empty
// row.
TEST_F(UnitSetupTest, ThePipRowsFollowThePoints) {
  UnitScene& unit = *at(1, 1);
  unit.ap = 3;
  unit.pp = -1;
  battle->update_unit_ap(unit);
  battle->update_unit_pp(unit);
  ASSERT_EQ(unit.ap_box()->child_count(), 3u);
  EXPECT_EQ(unit.max_ap, 3);
  EXPECT_EQ(unit.pp_box()->child_count(), 0u);
  auto* pip = dynamic_cast<PointUnit*>(unit.ap_box()->child(0));
  ASSERT_NE(pip, nullptr);
  EXPECT_EQ(pip->point_color()->color,
            rt::Color::hex(game.vesl_types.point_color(PointKind::ap).c_str()));
}

// spawn_unit counts side and slot from 0, so (1, 4) is slot 5 of team 2. The slot and the turn
// list hold the summon at once, while its HP joins the enemy total when unit_post_setup runs.
TEST_F(UnitSetupTest, ASummonTakesItsSlotAtOnceAndIsRegisteredByItsCaller) {
  register_units();
  const double enemy_total = battle->enemy_hp;
  UnitScene* summon = battle->spawn_unit(custom(20, 50, 40, 5), 1, 4);
  EXPECT_EQ(at(2, 5), summon);
  EXPECT_EQ(battle->units_in_play.back().get(), summon);
  EXPECT_EQ(summon->team, 2);
  EXPECT_EQ(summon->team_slot(), 5);
  EXPECT_EQ(summon->home_coords, (rt::Vec2{380, 470}));
  EXPECT_EQ(summon->sprite_holder()->scale.x, -1);
  EXPECT_EQ(summon->card_sprite()->position, (rt::Vec2{160, 14}));
  EXPECT_EQ(battle->enemy_hp, enemy_total);
  EXPECT_TRUE(battle->effects_in_play[Phase::on_turn_start].size() == 2u);
  // One second is enough for the card to slide from x = 160 to its resting place at 0 and for the
  // animation to stop.
  run_for(1);
  EXPECT_TRUE(summon->is_visible());
  EXPECT_EQ(summon->card_sprite()->position, (rt::Vec2{0, 14}));
  EXPECT_FALSE(summon->player()->is_playing());
  battle->unit_post_setup(*summon);
  EXPECT_EQ(battle->enemy_hp, enemy_total + summon->max_hp());
}

TEST_F(UnitSetupTest, ASummonGetsNoLevelBonus) {
  tree.root()->make_child<FakeHub>();
  auto* run = tree.root()->make_child<PlayerData>();
  tree.step();
  globals.test_mode = false;
  run->battles_fought = 6;
  // Makes sure a bonus of 2 is really in force; otherwise the unchanged level 3 below would prove
  // nothing.
  ASSERT_EQ(battle->enemy_level_bonus(), 2);
  UnitScene* summon = battle->spawn_unit(globals.generate_vesling("verdling", 3), 1, 2);
  EXPECT_EQ(summon->level, 3);
}

}  // namespace
}  // namespace game::test
