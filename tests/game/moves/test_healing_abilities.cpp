/*
 * These tests cover the healing, burning and burn-curing abilities, mostly by running one effect
 * on a small scene and comparing HP, PP, burns and banners. Tables of cases pin down who is
 * healed, by how much and at which limits, while single tests handle rules that fit no table. Some
 * abilities are fired through the battle's filing instead, to check that a record leads to the
 * right effect. Units start with 5 PP and, unless a test changes it, 100 HP, so the expected
 * numbers are counted from there.
 */
#include "game/moves/abilities/healing_abilities.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/battle/turn_loop.h"
#include "game/moves/effect_fixture.h"
#include "game/moves/move_catalogue.h"
#include "runtime/render/label.h"

namespace game::test {
namespace {

using ::testing::Contains;
using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::IsSupersetOf;
using ::testing::Not;
using ::testing::UnorderedElementsAre;

// Turns a row's label into its test name, for every parameter type here that has a label member.
// GoogleTest needs the names to be unique within a suite.
template <class Case>
std::string case_label(const ::testing::TestParamInfo<Case>& info) {
  return info.param.label;
}

// A player unit's HP and max HP.
struct Hp {
  int slot;
  double cur;
  double max;
};

// Adds ways to set up wounded units and to fire an ability through its record; the tests that call
// run_effect skip that record.
class HealingAbilityTest : public EffectTest {
 protected:
  void set_hp(const std::vector<Hp>& hps) {
    for (const Hp& hp : hps) {
      // The maximum is set first, so the current HP written afterwards is what stands when the
      // test begins.
      P(hp.slot).set_max_hp(hp.max);
      P(hp.slot).cur_hp = hp.cur;
    }
  }
  // Fires the unit's ability as the battle does: the record's effect filed under its trigger.
  double fire(const std::string& key, UnitScene& owner) {
    // An unknown key throws here, so a misspelt name fails the test instead of silently firing
    // nothing.
    const AbilityRecord& ability = game.moves.passive.at(key);
    // Each call files the effect once more, and the trigger below runs whatever is filed for this
    // owner in that phase. Firing the same unit twice would leave two filings.
    battle->effects_in_play.add(ability.trigger, &owner, ability.effect);
    return run_task(battle->trigger_effects(&owner, ability.trigger));
  }
  std::string burn_label(UnitScene& unit) {
    return unit.burn_badge()->find_as<rt::Label>("Label")->text;
  }
};

// ---------------------------------------------------------------- self heals
struct SelfHealCase {
  const char* label;
  Effect effect;
  std::string banner;
  int pp;             // needed and paid
  double acts_at;     // HP of 100 at which it fires
  double healed_to;   // HP it ends with
  double refuses_at;  // HP of 100 at which it does nothing
};

// P1 is the owner; P2 is blue (rain dish), P1 is the acting unit and its target E1 is rare
// (triumph).
class SelfHealTest : public HealingAbilityTest, public ::testing::WithParamInterface<SelfHealCase> {
 protected:
  // One scene meets the side conditions of every row at once, so HP and PP alone decide whether an
  // ability acts.
  void SetUp() override {
    field({1, 2}, {1});
    P(2).color = Colour::blue;
    battle->current_act_unit = &P(1);
    E(1).rarity = 3;
    aim({&E(1)});
  }
};

// With exactly the needed PP the owner ends at 0. Leftovers starts at 96 and ends at 100, which
// shows that its heal of 10 stops at the maximum.
TEST_P(SelfHealTest, HealsAndPaysWithExactlyItsPp) {
  const SelfHealCase& c = GetParam();
  P(1).cur_hp = c.acts_at;
  P(1).pp = c.pp;
  forget_events();
  run_effect(c.effect, P(1));
  run_for(1);
  EXPECT_EQ(P(1).cur_hp, c.healed_to);
  EXPECT_EQ(P(1).pp, 0);
  EXPECT_THAT(trace("name"), ElementsAre("name P1 " + c.banner));
}

// Two refusals are tried apart from each other: too much HP with all 5 PP, then the right HP with
// one PP too few. Each one therefore has a single possible cause.
TEST_P(SelfHealTest, DoesNothingAboveItsThresholdOrShortOfPp) {
  const SelfHealCase& c = GetParam();
  P(1).cur_hp = c.refuses_at;
  forget_events();
  EXPECT_EQ(run_effect(c.effect, P(1)), 0);
  EXPECT_EQ(P(1).pp, 5);
  P(1).cur_hp = c.acts_at;
  P(1).pp = c.pp - 1;
  forget_events();
  EXPECT_EQ(run_effect(c.effect, P(1)), 0);
  // The wait gives a heal or banner that starts late the time to show up before the checks.
  run_for(1);
  EXPECT_EQ(P(1).cur_hp, c.acts_at);
  EXPECT_EQ(P(1).pp, c.pp - 1);
  EXPECT_THAT(trace("name"), IsEmpty());
}

// Several rows sit right on their limit: recover acts at 50 HP but not at 51, roost at 70 but not
// at 71, moonlight at 60 but not at 61. Recover adds 40 and triumph 30, while rest fills the owner
// up.
INSTANTIATE_TEST_SUITE_P(
    SelfHeals, SelfHealTest,
    ::testing::Values(SelfHealCase{"regenerator", abilities::regenerator, "Regenerator", 1, 40, 50,
                                   100},
                      SelfHealCase{"leftovers", abilities::leftovers, "Leftovers", 1, 96, 100, 100},
                      SelfHealCase{"rain_dish", abilities::rain_dish, "Rain Dish", 1, 40, 50, 100},
                      SelfHealCase{"recover", abilities::recover, "Recover", 3, 50, 90, 51},
                      SelfHealCase{"roost", abilities::roost, "Roost", 2, 70, 100, 71},
                      SelfHealCase{"moonlight", abilities::moonlight, "Moonlight", 4, 60, 100, 61},
                      SelfHealCase{"rest", abilities::rest, "Rest", 3, 50, 100, 51},
                      SelfHealCase{"triumph", abilities::triumph, "Triumph", 1, 40, 70, 100}),
    case_label<SelfHealCase>);

// Only 4 HP fit under the maximum, yet the number shown is the full 10, so the label cannot be
// used to tell what was really gained.
TEST_F(HealingAbilityTest, LeftoversShowsTenWhateverItAdds) {
  field({1}, {1});
  P(1).cur_hp = 96;
  run_effect(abilities::leftovers, P(1));
  EXPECT_EQ(P(1).cur_hp, 100);
  EXPECT_EQ(P(1).dmg_label()->text, "10");
}

// This goes through the record, which leads to the leftovers effect. The banner therefore reads
// Leftovers, and 1 PP is enough although the record lists a cost of 2.
TEST_F(HealingAbilityTest, IceBodyFiresAsLeftoversAndPaysItsOnePp) {
  field({1}, {1});
  P(1).cur_hp = 50;
  P(1).pp = 1;
  forget_events();
  fire("ice_body", P(1));
  EXPECT_EQ(P(1).cur_hp, 60);
  EXPECT_EQ(P(1).pp, 0);
  EXPECT_THAT(trace("name"), ElementsAre("name P1 Leftovers"));
  EXPECT_EQ(game.moves.passive.at("ice_body").cost, 2);
}

// There are two blue units, but P5 is only diagonal to the owner and E1 is on the other side, so
// neither counts.
TEST_F(HealingAbilityTest, RainDishWantsABlueUnitInAnAdjacentSlot) {
  field({1, 5}, {1});
  P(1).cur_hp = 40;
  P(5).color = Colour::blue;  // on a diagonal
  E(1).color = Colour::blue;
  EXPECT_EQ(run_effect(abilities::rain_dish, P(1)), 0);
  EXPECT_EQ(P(1).cur_hp, 40);
}

TEST_F(HealingAbilityTest, RestSkipsTheOwnersTurn) {
  field({1}, {1});
  P(1).cur_hp = 50;
  forget_events();
  // Filed under the turn start so that the turn itself fires it, as skipping the turn can only be
  // seen from within a running turn.
  battle->effects_in_play.add(Phase::on_turn_start, &P(1), abilities::rest);
  // The turn is started in the background and moved on by run_for. A skipped turn must still be
  // marked as played.
  rt::start(battle, battle->turns().start_unit_turn(&P(1)));
  run_for(4);
  EXPECT_THAT(trace("heal"), Contains("heal P1 50"));
  EXPECT_THAT(trace("name"), Contains("name P1 Turn Skipped"));
  EXPECT_TRUE(P(1).played_turn);
  EXPECT_EQ(P(1).ap, 5);
}

// Triumph only counts the owner's own action, and looks at every target for a rare one.
TEST_F(HealingAbilityTest, TriumphNeedsItsOwnActionAgainstARareTarget) {
  field({1, 2}, {1, 2});
  P(1).cur_hp = 40;
  // The rare unit is second in the list, so the first refusal comes from the acting unit and not
  // from a lack of rare targets.
  E(2).rarity = 3;
  aim({&E(1), &E(2)});
  battle->current_act_unit = &P(2);  // a counter-strike kill during another's turn
  EXPECT_EQ(run_effect(abilities::triumph, P(1)), 0);
  battle->current_act_unit = &P(1);
  // Rarity 2 is not enough. With the right unit acting now, this refusal comes from the targets.
  E(2).rarity = 2;
  EXPECT_EQ(run_effect(abilities::triumph, P(1)), 0);
  EXPECT_EQ(P(1).cur_hp, 40);
  E(1).rarity = 3;
  // A target with 0 HP still counts, which matters because the unit just defeated is the one that
  // earns the heal.
  E(1).cur_hp = 0;  // the rare unit that fell
  run_effect(abilities::triumph, P(1));
  EXPECT_EQ(P(1).cur_hp, 70);
}

// Three enemies lose 5 HP each and the owner gains all 15, from 95 to 110, with no stop at 100.
// The unit that is away is drained too, so its dodges give no protection here.
TEST_F(HealingAbilityTest, LeechSeedDrainsTheWholeOtherSidePastMaxHp) {
  field({1}, {1, 2, 5});
  E(5).recorded_data.dodges = 99.0;  // away on a two-turn move
  P(1).cur_hp = 95;
  forget_events();
  run_effect(abilities::leech_seed, P(1));
  EXPECT_EQ(P(1).cur_hp, 110);
  EXPECT_EQ(P(1).pp, 3);
  EXPECT_THAT(trace("damage"), UnorderedElementsAre("damage E1 5", "damage E2 5", "damage E5 5"));
}

TEST_F(HealingAbilityTest, LeechSeedWaitsOnlyWhenTheOwnerIsWounded) {
  field({1}, {1});
  // At full HP the ability refuses, even though a heal that does start may pass the maximum. The
  // second refusal has a wounded owner with 1 PP, one less than the price of 2.
  EXPECT_EQ(run_effect(abilities::leech_seed, P(1)), 0);
  P(1).cur_hp = 50;
  P(1).pp = 1;
  EXPECT_EQ(run_effect(abilities::leech_seed, P(1)), 0);
  EXPECT_EQ(E(1).cur_hp, 100);
}

// ---------------------------------------------------------------- heals of one chosen unit
struct ChosenCase {
  const char* label;
  Effect effect;
  int pp;               // the owner's, P2's
  std::vector<Hp> hps;  // every other unit at 100 of 100 HP
  int healed_slot;      // 0: nobody
  // Ignored when healed_slot is 0, as every unit is then compared with its earlier HP.
  double healed_to;
  int paid;
};

class ChosenHealTest : public HealingAbilityTest,
                       public ::testing::WithParamInterface<ChosenCase> {};

// All five units are compared, so a heal that reached the wrong unit as well would be noticed.
TEST_P(ChosenHealTest, HealsThePickOnly) {
  const ChosenCase& c = GetParam();
  field({1, 2, 3, 4, 5}, {1});
  set_hp(c.hps);
  P(2).pp = c.pp;
  std::map<int, double> before;
  for (int slot : {1, 2, 3, 4, 5}) before[slot] = P(slot).cur_hp;
  forget_events();
  run_effect(c.effect, P(2));
  for (int slot : {1, 2, 3, 4, 5})
    EXPECT_EQ(P(slot).cur_hp, slot == c.healed_slot ? c.healed_to : before[slot]) << slot;
  EXPECT_EQ(P(2).pp, c.pp - c.paid);
  // A banner must appear exactly when somebody is healed.
  EXPECT_EQ(trace("name").empty(), c.healed_slot == 0);
}

// Morning sun looks at raw HP: a full P1 with 40 is picked before P3 with 60 of 80, so nobody is
// healed, while P3 with 30 rises by 24 to 54. Healing touch goes by share: P5 with 60 of 200 is at
// 30 % and beats the owner at 50 %, although its raw HP is higher. P4 is diagonal to the owner and
// is passed over even with 10 HP.
INSTANTIATE_TEST_SUITE_P(
    Picks, ChosenHealTest,
    ::testing::Values(
        ChosenCase{"MorningSunKeepsAFullFirstUnit",
                   abilities::morning_sun,
                   5,
                   {{1, 40, 40}, {3, 60, 80}},
                   0,
                   0,
                   0},
        ChosenCase{"MorningSunHealsTheLowestWounded",
                   abilities::morning_sun,
                   5,
                   {{1, 40, 40}, {3, 30, 80}},
                   3,
                   54,
                   2},
        ChosenCase{
            "RelNeedsTwoAndPaysOne", abilities::rel, 2, {{1, 40, 40}, {3, 30, 80}}, 3, 54, 1},
        ChosenCase{"RelWithOnePp", abilities::rel, 1, {{3, 30, 80}}, 0, 0, 0},
        ChosenCase{"MilkDrinkLooksNextToTheOwner",
                   abilities::milk_drink,
                   3,
                   {{4, 10, 100}, {3, 60, 100}},
                   3,
                   90,
                   3},
        ChosenCase{"MilkDrinkHealsTheOwner", abilities::milk_drink, 3, {{2, 50, 100}}, 2, 80, 3},
        ChosenCase{"MilkDrinkWithTwoPp", abilities::milk_drink, 2, {{2, 50, 100}}, 0, 0, 0},
        ChosenCase{"HealingTouchTakesTheLaterOfEqualNeighbours",
                   abilities::healing_touch,
                   2,
                   {{2, 60, 100}, {1, 50, 100}, {3, 50, 100}},
                   3,
                   75,
                   2},
        ChosenCase{"HealingTouchSparesNeighboursHealthierThanTheOwner",
                   abilities::healing_touch,
                   2,
                   {{2, 40, 100}, {1, 50, 100}, {3, 50, 100}},
                   0,
                   0,
                   0},
        ChosenCase{"HealingTouchJudgesByShare",
                   abilities::healing_touch,
                   2,
                   {{2, 50, 100}, {5, 60, 200}, {4, 10, 100}},
                   5,
                   85,
                   2}),
    case_label<ChosenCase>);

// ---------------------------------------------------------------- group heals
struct GroupCase {
  const char* label;
  Effect effect;
  std::map<int, double> healed_to;  // every other unit keeps its 50 HP
  int paid;
};

// P2 (blue) owns the ability; around it P1 (white, 200 max HP), P3 (red) and P5 (green); P4
// (green) stands on a diagonal. Everyone is at 50 HP.
class GroupHealTest : public HealingAbilityTest, public ::testing::WithParamInterface<GroupCase> {
 protected:
  void SetUp() override {
    field({1, 2, 3, 4, 5}, {1});
    const std::map<int, Colour> colours = {{1, Colour::white},
                                           {2, Colour::blue},
                                           {3, Colour::red},
                                           {4, Colour::green},
                                           {5, Colour::green}};
    for (const auto& [slot, colour] : colours) {
      P(slot).color = colour;
      P(slot).cur_hp = 50;
    }
    // P1 has the same 50 HP as the others but twice the maximum, which tells heals by share from
    // fixed heals.
    P(1).set_max_hp(200);
  }
};

// A unit without an entry must still have its 50 HP. P4 has no entry in any row, so each row also
// checks that the diagonal slot is out of reach.
TEST_P(GroupHealTest, HealsEveryWoundedUnitInReach) {
  const GroupCase& c = GetParam();
  forget_events();
  run_effect(c.effect, P(2));
  for (int slot : {1, 2, 3, 4, 5}) {
    auto it = c.healed_to.find(slot);
    EXPECT_EQ(P(slot).cur_hp, it == c.healed_to.end() ? 50 : it->second) << slot;
  }
  EXPECT_EQ(P(2).pp, 5 - c.paid);
}

TEST_P(GroupHealTest, DoesNothingWhenNobodyInReachIsWounded) {
  // P4 is left at 50 HP on purpose: a wounded unit exists, but not within reach, and the ability
  // must neither act nor pay.
  for (int slot : {1, 2, 3, 5}) P(slot).cur_hp = P(slot).max_hp();
  forget_events();
  EXPECT_EQ(run_effect(GetParam().effect, P(2)), 0);
  EXPECT_EQ(P(4).cur_hp, 50);
  EXPECT_EQ(P(2).pp, 5);
  EXPECT_THAT(trace("name"), IsEmpty());
}

// The first three heal a fifth of the maximum, 20 for most units and 40 for P1, which goes from 50
// to 90. Life dew adds a flat 20, so P1 reaches only 70, and it leaves out its owner. The first
// three also choose by colour; aqua ring, for example, reaches the white and the blue unit.
INSTANTIATE_TEST_SUITE_P(
    Groups, GroupHealTest,
    ::testing::Values(GroupCase{"aqua_ring", abilities::aqua_ring, {{1, 90}, {2, 70}}, 2},
                      GroupCase{"warmth", abilities::warmth, {{3, 70}, {5, 70}}, 2},
                      GroupCase{"synthesis", abilities::synthesis, {{1, 90}, {5, 70}}, 2},
                      GroupCase{"life_dew", abilities::life_dew, {{1, 70}, {3, 70}, {5, 70}}, 3}),
    case_label<GroupCase>);

// The price is 3 but 2 is enough to act, so 2 PP becomes -1. P2 is still wounded at 70 HP for the
// second try, so that refusal comes from the PP.
TEST_F(HealingAbilityTest, LifeDewActsOnTwoPpAndLeavesTheOwnerBelowZero) {
  field({1, 2}, {1});
  P(2).cur_hp = 50;
  P(1).pp = 2;
  run_effect(abilities::life_dew, P(1));
  EXPECT_EQ(P(2).cur_hp, 70);
  EXPECT_EQ(P(1).pp, -1);
  P(1).pp = 1;
  EXPECT_EQ(run_effect(abilities::life_dew, P(1)), 0);
}

// The limit is a share of the maximum and is strict: 150 of 200 is exactly 75 % and refuses, while
// 140 is 70 % and acts. The heal of 60 fills P3 up, and the owner at full HP shows no number.
TEST_F(HealingAbilityTest, MendraWaitsForAUnitBelowThreeQuarters) {
  field({1, 2, 3}, {1});
  P(3).set_max_hp(200);
  P(3).cur_hp = 150;  // exactly 75 %
  EXPECT_EQ(run_effect(abilities::mendra, P(1)), 0);
  P(3).cur_hp = 140;
  run_effect(abilities::mendra, P(1));
  EXPECT_EQ(P(3).cur_hp, 200);
  EXPECT_EQ(P(1).cur_hp, 100);
  EXPECT_EQ(P(2).cur_hp, 100);
  EXPECT_EQ(P(1).pp, 3);
  EXPECT_EQ(P(1).dmg_label()->text, "");
  EXPECT_EQ(P(3).dmg_label()->text, "60");
}

TEST_F(HealingAbilityTest, LunarBlessingCuresAndHealsTheWholeSide) {
  field({1, 2, 3}, {1});
  // Nobody is burned or wounded yet, so there is nothing to do and the ability refuses.
  EXPECT_EQ(run_effect(abilities::lunar_blessing, P(2)), 0);
  run_task(battle->apply_burn({&P(1), &E(1)}, 20));
  // Marks the burn as lasting, so the test can tell that the cure removes the mark along with the
  // burn amount and the badge.
  P(1).recorded_data.perma_burned = true;
  P(3).cur_hp = 60;
  forget_events();
  run_effect(abilities::lunar_blessing, P(2));
  EXPECT_EQ(P(1).burn_amount, 0);
  EXPECT_FALSE(P(1).recorded_data.perma_burned);
  EXPECT_FALSE(P(1).burn_badge()->is_visible());
  EXPECT_EQ(P(1).cur_hp, 100);
  EXPECT_EQ(P(3).cur_hp, 75);
  EXPECT_EQ(E(1).burn_amount, 20);
  EXPECT_EQ(P(2).pp, 2);
  EXPECT_THAT(trace("name"), Contains("name P1 Burn Healed"));
  // No name banner may be left showing on any unit of the side once the ability has finished.
  for (int slot : {1, 2, 3})
    EXPECT_FALSE(P(slot).find_as<rt::Node2D>("ActionNamePopUp")->is_visible());
}

// ---------------------------------------------------------------- burn givers
TEST_F(HealingAbilityTest, PoisonPowderBurnsTheFrontRowOrElseTheBackRow) {
  field({1}, {1, 4});
  run_effect(abilities::poison_powder, P(1));
  EXPECT_EQ(E(1).burn_amount, 15);
  EXPECT_EQ(E(4).burn_amount, 0);
  EXPECT_EQ(P(1).pp, 3);
}

// Each back-row unit has a different standing: E4 is open, E5 holds a dodge and E6 is immune to
// burns. Only E4 burns, and the price is still the full 2 PP.
TEST_F(HealingAbilityTest, PoisonPowderOnAnEmptyFrontRowBurnsTheBackRowButDodges) {
  field({1}, {4, 5, 6});
  E(5).recorded_data.dodges = 1.0;
  E(6).recorded_data.burn_immunity = true;
  forget_events();
  run_effect(abilities::poison_powder, P(1));
  EXPECT_THAT(trace("burn"), ElementsAre("burn E4 15"));
  EXPECT_EQ(P(1).pp, 3);
  P(1).pp = 1;
  EXPECT_EQ(run_effect(abilities::poison_powder, P(1)), 0);
}

TEST_F(HealingAbilityTest, WillOWispBurnsOnlyTheFirstTargetAndKeepsTheList) {
  field({1}, {1, 2});
  aim({&E(1), &E(2)});
  // Keeps the battle's target list from before the effect. Comparing it afterwards, along with its
  // size, shows that burning one target did not narrow the list for whatever uses it next.
  const TargetList list = battle->current_target_unit();
  run_effect(abilities::will_o_wisp, P(1));
  EXPECT_EQ(E(1).burn_amount, 15);
  EXPECT_EQ(E(2).burn_amount, 0);
  EXPECT_EQ(battle->current_target_unit(), list);
  EXPECT_EQ(list->size(), 2u);
  EXPECT_EQ(P(1).pp, 2);
}

// When the first target cannot be hit, the burn does not pass on to the second, and the 3 PP are
// spent all the same.
TEST_F(HealingAbilityTest, WillOWispPaysWhenItsFirstTargetDodged) {
  field({1}, {1, 2});
  E(1).unit_immune = true;
  aim({&E(1), &E(2)});
  run_effect(abilities::will_o_wisp, P(1));
  EXPECT_EQ(E(1).burn_amount, 0);
  EXPECT_EQ(E(2).burn_amount, 0);
  EXPECT_EQ(P(1).pp, 2);
  E(2).unit_immune = true;
  EXPECT_EQ(run_effect(abilities::will_o_wisp, P(1)), 0);
  EXPECT_EQ(P(1).pp, 2);
}

TEST_F(HealingAbilityTest, PoisonPointBurnsTheUnitActingInItsTurn) {
  field({1}, {1});
  // The ability answers whoever is acting, so the burn lands on E1 although the target list names
  // only the owner.
  battle->current_act_unit = &E(1);
  aim({&P(1)});
  run_effect(abilities::poison_point, P(1));
  EXPECT_EQ(E(1).burn_amount, 15);
  EXPECT_EQ(P(1).pp, 3);
}

TEST_F(HealingAbilityTest, PoisonPointIgnoresRoundEndStrikesAndDodgedHits) {
  field({1}, {1});
  battle->current_delayed_actor = &E(1);  // a round-end strike: nobody acts
  aim({&P(1)});
  EXPECT_EQ(run_effect(abilities::poison_point, P(1)), 0);
  battle->current_act_unit = &E(1);
  // An attacker is acting now, so this second refusal comes from the owner not having been hit.
  P(1).unit_immune = true;
  EXPECT_EQ(run_effect(abilities::poison_point, P(1)), 0);
  EXPECT_EQ(E(1).burn_amount, 0);
  EXPECT_EQ(P(1).pp, 5);
}

// Both enemy rows are reached, the immune unit is skipped and the owner's side stays clear, all
// for one payment of 3 PP.
TEST_F(HealingAbilityTest, ToxicSpikesBurnsTheWholeOtherSide) {
  field({1}, {1, 2, 4});
  E(2).recorded_data.burn_immunity = true;
  run_effect(abilities::toxic_spikes, P(1));
  run_for(1);
  EXPECT_EQ(E(1).burn_amount, 10);
  EXPECT_EQ(E(2).burn_amount, 0);
  EXPECT_EQ(E(4).burn_amount, 10);
  EXPECT_EQ(P(1).burn_amount, 0);
  EXPECT_EQ(P(1).pp, 2);
}

TEST_F(HealingAbilityTest, EternalPunishmentKeepsABurnUntilACure) {
  field({1}, {1, 2, 3});
  aim({&E(1), &E(2), &E(3)});
  EXPECT_EQ(run_effect(abilities::eternal_punishment, P(1)), 0);  // nobody burned yet
  run_task(battle->apply_burn({&E(1), &E(2)}, 20));
  // Immunity is given after the burn, so E2 is burned and immune at once. E3 is not burned at all,
  // which leaves E1 as the one unit that can be marked.
  E(2).recorded_data.burn_immunity = true;
  forget_events();
  run_effect(abilities::eternal_punishment, P(1));
  EXPECT_THAT(trace("name"), ElementsAre("name P1 Eternal Punishment", "name E1 Perma Burned"));
  EXPECT_TRUE(E(1).recorded_data.perma_burned);
  EXPECT_FALSE(E(2).recorded_data.perma_burned);
  EXPECT_EQ(P(1).pp, 1);

  // The tick costs E1 20 HP, from 100 to 80, but the burn stays at 20 because it is marked as
  // lasting.
  run_task(battle->suffer_burn(&E(1)));
  EXPECT_EQ(E(1).burn_amount, 20);
  EXPECT_EQ(E(1).cur_hp, 80);
  run_effect(abilities::aromatherapy, E(2));
  EXPECT_EQ(E(1).burn_amount, 0);
  // A new burn after the cure is used up by its first tick, which proves that the cure removed the
  // mark as well as the amount.
  run_task(battle->apply_burn({&E(1)}, 10));
  run_task(battle->suffer_burn(&E(1)));
  EXPECT_EQ(E(1).burn_amount, 0);
}

// Without a burn on its side the ability refuses. With two burned allies it pays 2 PP once, and
// the enemy's burn of 15 stays.
TEST_F(HealingAbilityTest, AromatherapyCuresTheOwnersSideOnly) {
  field({1, 2}, {1});
  EXPECT_EQ(run_effect(abilities::aromatherapy, P(1)), 0);
  run_task(battle->apply_burn({&P(1), &P(2), &E(1)}, 15));
  forget_events();
  run_effect(abilities::aromatherapy, P(1));
  EXPECT_EQ(P(1).burn_amount, 0);
  EXPECT_EQ(P(2).burn_amount, 0);
  EXPECT_EQ(E(1).burn_amount, 15);
  EXPECT_EQ(P(1).pp, 3);
  EXPECT_THAT(trace("name"),
              IsSupersetOf({"name P1 Aromatherapy", "name P1 Burn Healed", "name P2 Burn Healed"}));
  EXPECT_THAT(trace("name"), Not(Contains("name E1 Burn Healed")));
}

// ---------------------------------------------------------------- battle-start flags
struct FlagCase {
  const char* label;  // the ability key
  // The flag that the row's ability must raise, read from the unit through this member pointer.
  bool RecordedData::*flag;
};

class FlagTest : public HealingAbilityTest, public ::testing::WithParamInterface<FlagCase> {};

// Goes through fire, so the record's own trigger and effect are used. The flag is set without a
// banner or any PP.
TEST_P(FlagTest, SetsItsFlagSilentlyAtBattleStart) {
  field({1}, {1});
  forget_events();
  EXPECT_EQ(fire(GetParam().label, P(1)), 0);
  EXPECT_TRUE(P(1).recorded_data.*GetParam().flag);
  EXPECT_EQ(P(1).pp, 5);
  EXPECT_THAT(trace("name"), IsEmpty());
}

// Four different keys raise the same immunity flag, while flame body has a flag of its own and
// leaves the unit able to burn.
INSTANTIATE_TEST_SUITE_P(Flags, FlagTest,
                         ::testing::Values(FlagCase{"water_veil", &RecordedData::burn_immunity},
                                           FlagCase{"marvel_scale", &RecordedData::burn_immunity},
                                           FlagCase{"magic_guard", &RecordedData::burn_immunity},
                                           FlagCase{"leaf_guard", &RecordedData::burn_immunity},
                                           FlagCase{"flame_body", &RecordedData::flame_body}),
                         case_label<FlagCase>);

// The unit still takes the burn of 20, but the tick raises it from 50 to 62 HP instead of hurting
// it.
TEST_F(HealingAbilityTest, FlameBodyTurnsTheBurnTickIntoAHeal) {
  field({1}, {1});
  run_effect(abilities::flame_body, P(1));
  P(1).cur_hp = 50;
  run_task(battle->apply_burn({&P(1)}, 20));
  forget_events();
  run_task(battle->suffer_burn(&P(1)));
  EXPECT_EQ(P(1).cur_hp, 62);
  EXPECT_THAT(trace("name"), Each("name P1 Flame Body"));
}

}  // namespace
}  // namespace game::test
