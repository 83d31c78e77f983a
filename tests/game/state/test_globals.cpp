/*
 * Exercises Globals from its starting values through saving and restoring to the making, evolving
 * and removing of units. The plain tests need only a headless game; the evolution tests use a run
 * scene, because those calls rewrite the box and party of the registered run state. Random results
 * are repeatable because the fixture seeds the service, and one test replays the same seed to
 * check the order of draws.
 */
#include "game/state/globals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "state_fixture.h"

namespace game {
namespace {

using GlobalsTest = test::GameTest;

TEST_F(GlobalsTest, DefaultsBeforeAnySave) {
  EXPECT_TRUE(globals.test_mode);
  EXPECT_TRUE(globals.auto_battle);
  EXPECT_TRUE(globals.pre_battle_formation);
  for (bool flag : {globals.normal_mode, globals.in_cutscene, globals.kqv, globals.booster_due,
                    globals.versus_kalvoth, globals.kalvoth_mode, globals.LC_mode, globals.sv_mode,
                    globals.versus_mode, globals.resuming_game})
    EXPECT_FALSE(flag);
  // keys() is compared as a list, so the order of the options counts as well as their names.
  EXPECT_EQ(globals.options.keys(),
            (std::vector<std::string>{"bgm_volume", "se_volume", "v-sync", "fullscreen"}));
  EXPECT_EQ(globals.options.get("bgm_volume"), 1.0);
  EXPECT_EQ(globals.options.get("v-sync"), 1.0);
  EXPECT_EQ(globals.options.get("fullscreen"), 0.0);
  EXPECT_EQ(globals.event_flags.keys(),
            (std::vector<std::string>{"hazen", "mordane", "varkul", "kalvoth_unlocked",
                                      "kalvoth_cleared"}));
  for (const auto& [key, set] : globals.event_flags) EXPECT_FALSE(set) << key;
  EXPECT_EQ(globals.player_bp, 0);
  EXPECT_TRUE(globals.suspended_game.is_dict());
  EXPECT_EQ(globals.suspended_game.size(), 0u);
  EXPECT_TRUE(globals.sv_box->empty());
  for (const Unit& slot : *globals.sv_party) EXPECT_FALSE(slot);
  EXPECT_FALSE(globals.ui);
  EXPECT_FALSE(globals.player_data);
}

// A registry field must not keep its node alive or dangle after it. queue_free takes effect when
// the frame ends, so the field is still set before the step and null after it, while the other
// field is untouched.
TEST_F(GlobalsTest, RegistryFieldsReadNullOnceTheirNodeIsFreed) {
  auto* battle = tree.root()->make_child<test::FakeBattle>();
  auto* cutscenes = tree.root()->make_child<test::FakeCutscenes>();
  tree.step();
  ASSERT_EQ(globals.battle.get(), battle);
  ASSERT_EQ(globals.cutscenes.get(), cutscenes);
  battle->queue_free();
  EXPECT_TRUE(globals.battle) << "a freed node stays until the end of the frame";
  tree.step();
  EXPECT_FALSE(globals.battle);
  EXPECT_EQ(globals.cutscenes.get(), cutscenes);
}

TEST_F(GlobalsTest, RunFlagsAndSelectionsComeBackByName) {
  globals.normal_mode = true;
  globals.LC_mode = true;
  globals.auto_battle = false;
  globals.booster_due = true;
  globals.lc_selected = "Pimlo";
  globals.LC_character = "Pimlo";
  rt::Value data = globals.global_data();
  EXPECT_EQ(data.size(), 12u);
  data["resuming_game"] = true;  // not a field a suspended run carries

  // Restoring into a second game with its own tree and seed shows that the values come from the
  // saved data and not from shared state.
  rt::SceneTree other_tree;
  rt::RandomService other_random(1);
  Game other(other_tree, other_random, platform);
  Globals& fresh = other.globals;
  ASSERT_TRUE(fresh.restore_global_data(data));
  EXPECT_EQ(fresh.global_data(), globals.global_data());
  EXPECT_FALSE(fresh.resuming_game);

  rt::Value bad = data;
  // An int where a bool belongs makes the whole restore fail.
  bad["sv_mode"] = 1;
  // These two values differ from the saved ones, so a restore that assigned some fields before
  // finding the bad one would show up. Nothing may change on failure.
  fresh.lc_selected = "Garrow";
  fresh.normal_mode = false;
  EXPECT_FALSE(fresh.restore_global_data(bad));
  EXPECT_EQ(fresh.lc_selected, "Garrow");
  EXPECT_FALSE(fresh.normal_mode);
}

struct ExpCase {
  const char* species;  // its rarity decides the base
  int level;
  double max_exp;
};

// Rarity 2 gives a base of 100 * 1.2 = 120, so level 1 needs 120 * 1.5 = 180 and level 2 needs 180
// * 1.5 = 270. The doubles are compared exactly, so the order of the multiplications matters.
TEST_F(GlobalsTest, MaxExpIsOneAndAHalfTimesPerLevel) {
  ASSERT_EQ(game.vslg.rix("kindlewolf").rarity, 2);
  ASSERT_EQ(game.vslg.rix("hexling").rarity, 0);
  ASSERT_EQ(game.vslg.rix("verdling").rarity, 1);
  const ExpCase cases[] = {
      {"kindlewolf", 1, 180.0},
      {"kindlewolf", 2, 270.0},
      {"hexling", 1, 150.0},
      // Computed in this order, 1.1 is not exact: a hair above 165.
      {"verdling", 1, 100.0 * 1.1 * 1.5},
  };
  for (const ExpCase& c : cases) {
    const Unit unit = globals.generate_vesling(c.species, c.level);
    EXPECT_EQ(unit->max_exp, c.max_exp) << c.species << " lv" << c.level;
  }
  EXPECT_GT(globals.generate_vesling("verdling", 1)->max_exp, 165.0);
}

// At level 9 the given exp is replaced by the maximum. Levels 8 and 10 keep the 40 passed in, and
// exp is 0 when none is given.
TEST_F(GlobalsTest, ExpIsFullAtLevelNineOnly) {
  const UnitParams params{.exp = 40};
  const Unit nine = globals.generate_vesling("verdling", 9, params);
  EXPECT_EQ(nine->exp, nine->max_exp);
  EXPECT_EQ(globals.generate_vesling("verdling", 10, params)->exp, 40);
  EXPECT_EQ(globals.generate_vesling("verdling", 8, params)->exp, 40);
  EXPECT_EQ(globals.generate_vesling("verdling", 8)->exp, 0);
}

TEST_F(GlobalsTest, ParamsSetSlotsAndBonuses) {
  const Unit unit = globals.generate_vesling(
      "verdling", 3,
      {.slot1 = 1, .slot2 = 2, .bonus_ap = -1, .bonus_health = 40, .bonus_speed = -50});
  EXPECT_EQ(unit->species, "verdling");
  EXPECT_EQ(unit->lv, 3);
  EXPECT_EQ(unit->slot1_selected, 1);
  EXPECT_EQ(unit->slot2_selected, 2);
  EXPECT_EQ(unit->slot3_selected, 0);
  EXPECT_EQ(unit->bonus_ap, -1);
  EXPECT_EQ(unit->bonus_pp, 0);
  EXPECT_EQ(unit->bonus_health, 40);
  EXPECT_EQ(unit->bonus_power, 0);
  EXPECT_EQ(unit->bonus_speed, -50);
  EXPECT_EQ(unit->rix, game.vslg.rix("verdling"));
  // The unit owns a copy of its species data, so changing it must leave the catalogue entry alone.
  unit->rix.slot1[0] = "splash";
  EXPECT_NE(game.vslg.rix("verdling").slot1[0], "splash");
}

TEST_F(GlobalsTest, PriceOffsetIsDrawnBeforeTheId) {
  // Starts from the fixture's seed, so it yields the same numbers as the game's own stream.
  // Swapping the two draws, or adding one before them, breaks both checks below.
  rt::RandomService twin(test::kSeed);
  const Unit unit = globals.generate_vesling("kindlewolf", 3);
  const int offset = static_cast<int>(twin.game.range(-4, 4));
  // Rarity 2 at level 3 comes to 100 + 15 - 20 = 95 before the offset.
  EXPECT_EQ(unit->cost, 2 * 50 + 3 * 5 + offset - 20);
  EXPECT_EQ(unit->id, static_cast<std::int64_t>(twin.game.next_u32()));
}

struct CostCase {
  const char* species;
  int level;
  int base;  // before the random offset
};

TEST_F(GlobalsTest, CostSpreadsFourEitherSideOfItsBase) {
  ASSERT_EQ(game.vslg.rix("lavarch").rarity, 5);
  // The bases are rarity * 50 + level * 5 - 20: 50 + 5 - 20 = 35, 250 + 45 - 20 = 275 and 0 + 5 -
  // 20 = -15. The last shows that a cost may be negative and is not clamped.
  const CostCase cases[] = {{"verdling", 1, 35}, {"lavarch", 9, 275}, {"hexling", 1, -15}};
  for (const CostCase& c : cases) {
    std::set<int> seen;
    for (int i = 0; i < 400; ++i) seen.insert(globals.generate_vesling(c.species, c.level)->cost);
    EXPECT_EQ(*seen.begin(), c.base - 4) << c.species;
    EXPECT_EQ(*seen.rbegin(), c.base + 4) << c.species;
    // Nine distinct values between base - 4 and base + 4 mean that each whole offset, both ends
    // included, was drawn.
    EXPECT_EQ(seen.size(), 9u) << c.species;
  }
}

TEST_F(GlobalsTest, EveryUnitIsNewAndUnequal) {
  std::set<std::int64_t> ids;
  for (int i = 0; i < 200; ++i) {
    const Unit a = globals.generate_vesling("verdling", 2);
    const Unit b = globals.generate_vesling("verdling", 2);
    // Same species and level do not make two units the same.
    EXPECT_FALSE(same_unit(a, b));
    ids.insert(a->id);
    ids.insert(b->id);
  }
  EXPECT_EQ(ids.size(), 400u);
}

struct ScaleCase {
  int stat;
  int level1, level5, level9;
};

// The share grows by 5 points per level: 35 gives 21 at level 1 (60%), 28 at level 5 (80%) and 35
// at level 9. Fractions are dropped, so a stat of 1 stays 0 through level 8, where it would be
// 0.95.
TEST(LevelScale, SixtyPercentAtOneAllOfItAtNine) {
  const ScaleCase cases[] = {
      {35, 21, 28, 35}, {45, 27, 36, 45}, {100, 60, 80, 100}, {5, 3, 4, 5}, {1, 0, 0, 1},
  };
  for (const ScaleCase& c : cases) {
    EXPECT_EQ(Globals::level_scale(c.stat, 1), c.level1) << c.stat;
    EXPECT_EQ(Globals::level_scale(c.stat, 5), c.level5) << c.stat;
    EXPECT_EQ(Globals::level_scale(c.stat, 9), c.level9) << c.stat;
  }
  for (int level = 1; level < 9; ++level) EXPECT_EQ(Globals::level_scale(1, level), 0);
  // A large stat must come back whole at level 9, with nothing lost to rounding.
  EXPECT_EQ(Globals::level_scale(5500, 9), 5500);
}

// Needs the run scene, since evolving and removing a unit edit the player's box and party.
class EvolutionTest : public test::RunTest {};

// Bonuses, level and exp carry over. The id is new, max_exp is worked out for the new species, and
// the slot selections return to 0 because the unit's species data has changed. The new unit takes
// over box index 1 and party slot 4, so no other entry moves.
TEST_F(EvolutionTest, PlacedUnitEvolvesInItsBoxEntryAndPartySlot) {
  ASSERT_EQ(game.vslg.rix("verdling").evolve, (Evolve{"verdik", 3}));
  give("kindlet", 2);
  const Unit unit = give("verdling", 3,
                         {.slot1 = 1,
                          .slot3 = 2,
                          .bonus_ap = 1,
                          .bonus_pp = -1,
                          .bonus_health = 5,
                          .bonus_power = 6,
                          .bonus_speed = 7,
                          .exp = 33});
  (*run->player_party)[4] = unit;
  const Unit evolved = globals.get_evolution(unit);
  ASSERT_TRUE(evolved);
  EXPECT_EQ(evolved->species, "verdik");
  EXPECT_EQ(evolved->lv, 3);
  EXPECT_EQ(evolved->rix, game.vslg.rix("verdik"));
  EXPECT_NE(evolved->id, unit->id);
  EXPECT_EQ(evolved->exp, 33);
  EXPECT_EQ(evolved->max_exp, globals.generate_vesling("verdik", 3)->max_exp);
  EXPECT_EQ(std::make_tuple(evolved->bonus_ap, evolved->bonus_pp, evolved->bonus_health,
                            evolved->bonus_power, evolved->bonus_speed),
            std::make_tuple(1, -1, 5, 6, 7));
  EXPECT_EQ(std::make_tuple(evolved->slot1_selected, evolved->slot3_selected),
            std::make_tuple(0, 0));
  ASSERT_EQ(run->player_box->size(), 2u);
  EXPECT_EQ((*run->player_box)[1], evolved);
  EXPECT_EQ((*run->player_party)[4], evolved);
}

// The unit evolves in the box only; the whole party is compared with a copy taken beforehand.
TEST_F(EvolutionTest, BenchedUnitLeavesThePartyAlone) {
  const Unit placed = give("kindlet", 2);
  const Unit benched = give("verdling", 5);
  (*run->player_party)[1] = placed;
  const Party before = *run->player_party;
  const Unit evolved = globals.get_evolution(benched);
  EXPECT_EQ(*run->player_party, before);
  EXPECT_EQ((*run->player_box)[1], evolved);
  EXPECT_EQ((*run->player_box)[0], placed);
}

TEST_F(EvolutionTest, BranchingSpeciesBecomesALevelFourBranch) {
  struct Line {
    const char* species;
    size_t branches;
  };
  // Covers lines with 6, 3 and 5 branches. Each round gives a new level 6 unit, which must come
  // out at level 4 with its bonus and exp kept.
  for (const Line& line : {Line{"tufkin", 6}, Line{"brakk", 3}, Line{"zappik", 5}}) {
    const auto* branches = game.vslg.branches(game.vslg.rix(line.species).name);
    ASSERT_TRUE(branches) << line.species;
    ASSERT_EQ(branches->size(), line.branches);
    std::set<std::string> drawn;
    // Sixty rounds leave room for each branch to turn up, and the fixed seed makes the outcome the
    // same on each run.
    for (int i = 0; i < 60; ++i) {
      const Unit unit = give(line.species, 6, {.bonus_power = 3, .exp = 9});
      const Unit evolved = globals.get_evolution(unit);
      EXPECT_EQ(evolved->lv, 4);
      EXPECT_EQ(evolved->rix.rarity, 2);
      EXPECT_EQ(evolved->bonus_power, 3);
      EXPECT_EQ(evolved->exp, 9);
      EXPECT_NE(std::find(branches->begin(), branches->end(), evolved->species), branches->end());
      // The unit was just pushed to the end of the box, so its replacement must be the last entry.
      EXPECT_EQ(run->player_box->back(), evolved);
      drawn.insert(evolved->species);
    }
    EXPECT_EQ(drawn.size(), line.branches) << line.species << ": every branch can be drawn";
  }
}

// With no further stage the call hands back the very unit it was given, and the box keeps it.
TEST_F(EvolutionTest, FinalStageComesBackUnchanged) {
  const Unit unit = give("verdikaiser", 9);
  EXPECT_EQ(globals.get_evolution(unit), unit);
  EXPECT_EQ(run->player_box->front(), unit);
}

// The party keeps its positions: slot 0 becomes empty and the unit in slot 3 does not shift down.
TEST_F(EvolutionTest, RemovingAPlacedUnitEmptiesItsSlot) {
  const Unit first = give("kindlet", 2);
  const Unit second = give("verdling", 2);
  (*run->player_party)[0] = second;
  (*run->player_party)[3] = first;
  // Found by content: a copy of the record removes the box's own entry.
  globals.remove_vesling(std::make_shared<UnitRecord>(*second));
  // Stops the test here on a wrong size, because front() on an empty box would be undefined.
  ASSERT_EQ(run->player_box->size(), 1u);
  EXPECT_EQ(run->player_box->front(), first);
  EXPECT_FALSE((*run->player_party)[0]);
  EXPECT_EQ((*run->player_party)[3], first);
}

}  // namespace
}  // namespace game
