/*
 * Checks the abilities that take AP or PP from opponents or hand a unit an AP, each paid for from
 * the owner's PP. A test builds two teams with field(), names the hit's targets with aim() or sets
 * the acting unit on the battle, then runs the effect and reads the pools and the name log. Units
 * in these scenes start with 5 AP and 5 PP unless a test sets them otherwise. A run_for(1) before
 * a check gives work that may outlast run_effect time to finish.
 */
#include "game/moves/abilities/point_abilities.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/battle/point_unit.h"
#include "game/moves/effect_fixture.h"
#include "game/moves/move_catalogue.h"
#include "runtime/render/color_rect.h"

namespace game::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;
using namespace game::abilities;

// A kind other than "ap" reads PP, so a misspelt kind in a case would test the wrong pool without
// an error.
int points(const UnitScene& unit, const std::string& kind) {
  return kind == "ap" ? unit.ap : unit.pp;
}

using PointTest = EffectTest;

TEST_F(PointTest, EveryRecordFilesItsFunctionUnderItsPhase) {
  // The last number is what the owner pays, not the PP it must hold: torment is filed with 3 and
  // stench with 1, yet both fire from 2 PP.
  expect_filed(game.moves, {{"hypnosis", hypnosis, Phase::after_attacking, 3},
                            {"sing", sing, Phase::after_attacking, 3},
                            {"lovely_kiss", lovely_kiss, Phase::after_attacking, 3},
                            {"sleep_powder", sleep_powder, Phase::after_attacking, 3},
                            {"spore", spore, Phase::after_attacking, 2},
                            {"disable", disable, Phase::after_attacking, 2},
                            {"glare", glare, Phase::after_attacking, 2},
                            {"torment", torment, Phase::after_attacking, 3},
                            {"core_enforcer", core_enforcer, Phase::after_attacking, 5},
                            {"stench", stench, Phase::before_attacked, 1},
                            {"pressure", pressure, Phase::on_battle_start, 4},
                            {"dark_void", dark_void, Phase::on_turn_start, 4},
                            {"pay_day", pay_day, Phase::on_turn_end, 3},
                            {"energy_gift", energy_gift, Phase::on_turn_end, 2},
                            {"present", present, Phase::on_turn_end, 2}});
}

// ------------------------------------------------------------------ first-target drains

struct DrainCase {
  const char* label;
  Effect effect;
  const char* name;
  std::string kind;
  // The threshold and the price are separate because they differ for Torment: it fires with 2 PP
  // and takes 3, leaving the owner at -1.
  int needs, pays;
  bool takes_all;
  bool tests_first_target_health;  // else only that some target was reached alive
};

const DrainCase kDrains[] = {
    {"hypnosis", hypnosis, "Hypnosis", "ap", 3, 3, false, true},
    {"sing", sing, "Sing", "ap", 3, 3, false, true},
    {"lovely_kiss", lovely_kiss, "Lovely Kiss", "ap", 3, 3, false, true},
    {"sleep_powder", sleep_powder, "Sleep Powder", "ap", 3, 3, false, true},
    {"spore", spore, "Spore", "ap", 2, 2, false, true},
    {"disable", disable, "Disable", "pp", 2, 2, false, false},
    {"glare", glare, "Glare", "pp", 2, 2, false, false},
    {"torment", torment, "Torment", "pp", 2, 3, false, false},
    {"core_enforcer", core_enforcer, "Core Enforcer", "pp", 5, 5, true, true},
};

class DrainTest : public PointTest, public ::testing::WithParamInterface<DrainCase> {
 protected:
  std::string down() const { return GetParam().kind == "ap" ? "AP Down" : "PP Down"; }
};

TEST_P(DrainTest, OnlyTheFirstTargetLosesPoints) {
  const DrainCase& c = GetParam();
  field({1}, {1, 2, 3});
  E(1).ap = E(1).pp = 4;
  aim({&E(1), &E(2), &E(3)});
  run_effect(c.effect, P(1));
  run_for(1);
  EXPECT_EQ(points(E(1), c.kind), c.takes_all ? 0 : 3);
  for (UnitScene* other : {&E(2), &E(3)}) EXPECT_EQ(points(*other, c.kind), 5);
  EXPECT_EQ(P(1).pp, 5 - c.pays);
  EXPECT_THAT(trace("name"), ElementsAre("name P1 " + std::string(c.name), "name E1 " + down()));
}

TEST_P(DrainTest, NeedsItsPpAndPaysWhatItPaysEvenBelowZero) {
  const DrainCase& c = GetParam();
  field({1}, {1});
  aim({&E(1)});
  P(1).pp = c.needs - 1;
  run_effect(c.effect, P(1));
  EXPECT_EQ(points(E(1), c.kind), 5);
  EXPECT_EQ(P(1).pp, c.needs - 1);
  EXPECT_THAT(trace("name"), IsEmpty());
  P(1).pp = c.needs;
  run_effect(c.effect, P(1));
  // Less than 5 covers both a single point and the whole pool. No run_for comes before it, so the
  // loss must have begun by the time the effect returns.
  EXPECT_LT(points(E(1), c.kind), 5);
  EXPECT_EQ(P(1).pp, c.needs - c.pays);
}

TEST_P(DrainTest, FiresOnlyAfterTheHitItAnswers) {
  const DrainCase& c = GetParam();
  struct Scene {
    const char* label;
    void (*arrange)(UnitScene& first, UnitScene& second);
    bool fires_by_own_health, fires_by_any_target;
  };
  // In the first scene the Disable group still fires because of the second target, yet the point
  // comes off the felled first one: E1 goes from 5 to 4 and E2 stays at 5.
  const Scene scenes[] = {
      {"first target felled, second alive", [](UnitScene& f, UnitScene&) { f.cur_hp = 0; }, false,
       true},
      // Only the Disable group asks whether the hit reached someone unprotected.
      {"every target dodged",
       [](UnitScene& f, UnitScene& s) { f.unit_immune = s.unit_immune = true; }, true, false},
      {"first target without points", [](UnitScene& f, UnitScene&) { f.ap = f.pp = 0; }, false,
       false},
  };
  for (const Scene& scene : scenes) {
    field({1}, {1, 2});
    scene.arrange(E(1), E(2));
    // Read after arrange(), since the last scene empties the pools; there both before and the
    // expected value are 0.
    const int before = points(E(1), c.kind);
    aim({&E(1), &E(2)});
    run_effect(c.effect, P(1));
    run_for(1);
    const bool fires =
        c.tests_first_target_health ? scene.fires_by_own_health : scene.fires_by_any_target;
    EXPECT_EQ(P(1).pp, fires ? 5 - c.pays : 5) << scene.label;
    EXPECT_EQ(points(E(1), c.kind), fires ? (c.takes_all ? 0 : before - 1) : before) << scene.label;
    EXPECT_EQ(points(E(2), c.kind), 5) << scene.label;
    battle->queue_free();
    tree.step();
  }
  field({1}, {1});
  aim({});
  run_effect(c.effect, P(1));
  EXPECT_EQ(P(1).pp, 5) << "no target";
}

INSTANTIATE_TEST_SUITE_P(Drains, DrainTest, ::testing::ValuesIn(kDrains),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(PointTest, CoreEnforcerWaitsForTheWholeSpend) {
  field({1}, {1});
  E(1).pp = 4;
  aim({&E(1)});
  // No run_for may be added between this call and the checks: it would let a payment that is still
  // running finish and hide an early return.
  run_effect(core_enforcer, P(1));
  // It returns only once both payments are over: every point gone, both pip boxes put away.
  EXPECT_EQ(P(1).pp, 5 - game.moves.passive.at("core_enforcer").cost);
  EXPECT_EQ(E(1).pp, 0);
  EXPECT_FALSE(P(1).pp_box()->is_visible());
  EXPECT_FALSE(E(1).pp_box()->is_visible());
}

// ------------------------------------------------------------------ stench

TEST_F(PointTest, StenchDrainsTheAttackerAndNeedsTwoPpToPayOne) {
  field({1}, {1, 2});
  // Stench takes no aimed target: it drains whoever is acting, here E2, and E1 must stay
  // untouched.
  battle->current_act_unit = &E(2);
  // The price is 1, but holding just 1 is not enough; with 2 it fires and leaves 1.
  P(1).pp = 1;
  run_effect(stench, P(1));
  EXPECT_EQ(E(2).pp, 5);
  EXPECT_EQ(P(1).pp, 1);
  P(1).pp = 2;
  run_effect(stench, P(1));
  EXPECT_EQ(P(1).pp, 1);
  run_for(1);
  EXPECT_EQ(E(2).pp, 4);
  EXPECT_EQ(E(1).pp, 5);
  EXPECT_THAT(trace("name"), ElementsAre("name P1 Stench", "name E2 PP Down"));
}

TEST_F(PointTest, StenchFindsAnAttackerActingOutOfTurnAndTakesNothingItLacks) {
  field({1}, {1});
  // With no unit taking a regular turn, the attacker has to be found through
  // current_delayed_actor.
  battle->current_act_unit = nullptr;
  battle->current_delayed_actor = &E(1);
  // An empty pool stays at 0 rather than going to -1, but the owner still pays its 1 PP and the
  // text still appears.
  E(1).pp = 0;
  run_effect(stench, P(1));
  run_for(1);
  EXPECT_EQ(E(1).pp, 0);
  EXPECT_EQ(P(1).pp, 4);
  EXPECT_THAT(trace("name"), Contains("name E1 PP Down"));
}

// ------------------------------------------------------------------ team drains

struct TeamDrainCase {
  const char* label;
  Effect effect;
  const char* name;
};

class TeamDrainTest : public PointTest, public ::testing::WithParamInterface<TeamDrainCase> {};

TEST_P(TeamDrainTest, EveryEnemyLosesAnApEachTimeWhileFourPpLast) {
  const TeamDrainCase& c = GetParam();
  field({1, 2}, {1, 2, 4});
  E(2).ap = 0;
  // At 4 PP a firing, 9 goes to 5 and then 1, so the third call finds too little and does nothing.
  // E1 and E4 thus lose two AP, 5 to 3.
  P(1).pp = 9;
  for (int firing = 0; firing < 3; ++firing) run_effect(c.effect, P(1));
  run_for(1);
  EXPECT_THAT(trace("name"), Contains("name P1 " + std::string(c.name)));
  EXPECT_EQ(P(1).pp, 1);
  EXPECT_EQ(E(1).ap, 3);
  EXPECT_EQ(E(2).ap, 0);  // shown the text, loses nothing
  EXPECT_EQ(E(4).ap, 3);
  EXPECT_EQ(P(2).ap, 5);
  EXPECT_THAT(trace("name"), Contains("name E2 AP Down"));
}

INSTANTIATE_TEST_SUITE_P(TeamDrains, TeamDrainTest,
                         ::testing::Values(TeamDrainCase{"pressure", pressure, "Pressure"},
                                           TeamDrainCase{"dark_void", dark_void, "Dark Void"}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(PointTest, PressureDrainsTheEnemiesBeforeTheFirstTurn) {
  Unit owner = custom(60, 30, 50, 3);
  owner->rix.slot2 = {"pressure", "pressure"};
  owner->slot2_selected = 0;
  // Pressure costs 4 PP at battle start, so the owner is given 5 extra to be able to pay for it at
  // once.
  owner->bonus_pp = 5;
  start({owner}, {custom(60, 30, 10, 3), custom(60, 30, 10, 3)});
  ASSERT_TRUE(run_to_end());
  const std::vector<std::string> seen = all_events();
  const auto first_move = std::find(seen.begin(), seen.end(), "name P1 Tackle");
  // Without a Tackle in the log the slice below would run to the end of the battle and prove
  // nothing about order, so the test stops here.
  ASSERT_NE(first_move, seen.end());
  const std::vector<std::string> before(seen.begin(), first_move);
  EXPECT_THAT(before, Contains("name P1 Pressure"));
  EXPECT_THAT(before, Contains("ap E1 1"));
  EXPECT_THAT(before, Contains("ap E2 1"));
}

// ------------------------------------------------------------------ gifts

struct GiftCase {
  const char* label;
  Effect effect;
  int owner_slot, owner_rarity;
  std::vector<std::pair<int, int>> allies;  // slot, rarity
  int receiver_slot;                        // 0: nobody
  int pays;
};

class GiftTest : public PointTest, public ::testing::WithParamInterface<GiftCase> {};

// Allies less rare than the owner do not qualify. With an owner of rarity 2 in slot 5, allies of
// rarity 4, 3 and 2 in slots 4, 2 and 6 all do, and the AP goes to slot 4.
TEST_P(GiftTest, TheRarestAdjacentAllyAtLeastAsRareAsTheOwnerGetsAnAp) {
  const GiftCase& c = GetParam();
  std::vector<int> slots = {c.owner_slot};
  for (const auto& [slot, rarity] : c.allies) slots.push_back(slot);
  field(slots, {1});
  P(c.owner_slot).rarity = c.owner_rarity;
  for (const auto& [slot, rarity] : c.allies) P(slot).rarity = rarity;

  run_effect(c.effect, P(c.owner_slot));
  // A gift that finds nobody costs nothing, which is why the present_to_nobody case pays 0.
  EXPECT_EQ(P(c.owner_slot).pp, 5 - c.pays);
  for (int slot : slots) {
    UnitScene& unit = P(slot);
    const int expected = slot == c.receiver_slot ? 6 : 5;
    EXPECT_EQ(unit.ap, expected) << "slot " << slot;
    if (slot != c.receiver_slot) continue;
    // The gift raises the maximum as well as the current AP, so the row needs a sixth pip, found
    // at index 5.
    EXPECT_EQ(unit.max_ap, 6);
    // The new pip ends lit, after its blinks.
    rt::Node2D* row = unit.ap_box();
    ASSERT_EQ(row->child_count(), 6u);
    auto* last = dynamic_cast<PointUnit*>(row->child(5));
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->point_color()->color,
              rt::Color::hex(game.vesl_types.point_color("ap").c_str()));
    EXPECT_FALSE(row->is_visible());
  }
  run_for(1);
  if (c.receiver_slot) {
    EXPECT_THAT(trace("name"), Contains("name P" + std::to_string(c.receiver_slot) + " AP Up"));
  } else {
    EXPECT_THAT(trace("name"), IsEmpty());
  }
}

// With no qualifying ally, pay_day and energy_gift fall back to the owner, while present gives
// nothing and keeps its PP. The first three cases share one line-up to show that difference.
INSTANTIATE_TEST_SUITE_P(
    Gifts, GiftTest,
    ::testing::Values(GiftCase{"pay_day_to_itself", pay_day, 1, 3, {{2, 1}, {4, 2}}, 1, 3},
                      GiftCase{"energy_gift_to_itself", energy_gift, 1, 3, {{2, 1}, {4, 2}}, 1, 2},
                      GiftCase{"present_to_nobody", present, 1, 3, {{2, 1}, {4, 2}}, 0, 0},
                      // Equal rarity: the later slot wins.
                      GiftCase{"present_later_slot", present, 4, 2, {{1, 3}, {5, 3}}, 5, 2},
                      GiftCase{"pay_day_rarest", pay_day, 5, 2, {{4, 4}, {2, 3}, {6, 2}}, 4, 3},
                      // A diagonal neighbour is not adjacent.
                      GiftCase{"energy_gift_not_diagonal", energy_gift, 1, 1, {{5, 4}}, 1, 2}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(PointTest, AGiftNeedsItsPpAndHasNoUpperBound) {
  field({1, 2}, {1});
  // Equal rarity is enough for the ally to be preferred to the owner.
  P(1).rarity = P(2).rarity = 2;
  P(1).pp = 1;
  run_effect(energy_gift, P(1));
  EXPECT_EQ(P(2).ap, 5);
  P(1).pp = 5;
  P(2).ap = 0;  // spent every AP
  // Each gift adds one point and costs 2 PP: P2 goes 0, 1, 2 while P1 goes 5, 3, 1.
  run_effect(energy_gift, P(1));
  run_effect(energy_gift, P(1));
  EXPECT_EQ(P(2).ap, 2);
  EXPECT_EQ(P(1).pp, 1);
}

}  // namespace
}  // namespace game::test
